#pragma once
// The three insertion routes: the AutoLISP script (the visible button), the
// DXF file and the solid drawing (hidden buttons). They read the window
// through TRouteWindow, reach the CAD application through the automation
// lookup and the window calls handed in (TCadServices), and write beside
// the executable.
//
// Failures: a blank text raises ENoText, and a name the CAD application
// would refuse EBadBlockName, before anything is written or sent; a symbol
// whose encoding drops characters is inserted only when the window
// confirms it (ConfirmDroppedCharacters), else nothing is written or sent;
// building the symbol (no level: ENoLevel; a text too long: ETooLong) or
// writing a file (EFileWriteError) raises to the caller (the window's error report),
// as does an application that cannot be reached (for the script route the
// message adds where the script lies and the command to load it by hand);
// every automation or window failure once the application is reached ends
// the route silently.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "cad/Automation.h"
#include "cad/CadApplications.h"
#include "cad/CadServices.h"
#include "drawing/BlockStyle.h"
#include "text/Words.h"

// Why a script is left for the user to load: the chosen application has
// no automation, or this system has none for any application.
enum class THandLoad { TargetWithout, SystemWithout };

// What the routes read from and show in the window.
class TRouteWindow {
 public:
  virtual ~TRouteWindow() = default;
  virtual std::filesystem::path ExecutableDirectory() = 0;
  virtual std::u16string BlockName() = 0;    // the block-name box
  virtual std::u16string ScaleText() = 0;    // the scale box
  virtual char16_t DecimalSeparator() = 0;   // the user's
  virtual std::u16string VersionText() = 0;  // the version list's text
  virtual int LevelIndex() = 0;              // the level list's index
  virtual std::u16string Data() = 0;         // the memo's text
  virtual std::u16string TargetProgId() = 0;
  // How the block is drawn (the settings' background and geometry).
  virtual TBlockStyle BlockStyle() { return {}; }
  // The encoding index of the symbol (the settings' Encoding; 0 automatic).
  virtual std::int32_t Encoding() { return 0; }
  virtual void Preview() = 0;  // the preview handler
  // The progress bar: maximum, step 1, position 0.
  virtual void PrepareProgress(std::int32_t Columns) = 0;
  // One column done: the bar steps and repaints, pending messages are
  // handled once, and the counter shows "Column　/　Columns" (1-based).
  virtual void ColumnDone(std::int32_t Column, std::int32_t Columns) = 0;
  virtual void ResetProgress() = 0;
  // The symbol's encoding keeps only Kept of the text's Total characters:
  // whether to insert it all the same. Asked before anything is written.
  virtual bool ConfirmDroppedCharacters(std::int32_t Kept, std::int32_t Total) {
    (void)Kept, (void)Total;
    return true;
  }
  // The script is written for a target without automation (TargetProgId
  // empty: AutoCAD LT), or on a system where no program drives another
  // (TAutomationLookup::ReachesApplications false: Linux): the window tells
  // the user how to load it by hand, as a note, not an error, and the
  // insertion is done.
  virtual void LoadByHand(const std::filesystem::path& Script, THandLoad Why) { (void)Script, (void)Why; }
  // A question and a note from the route to the user, as kinds the window
  // words in its language; without a user, no and nothing.
  virtual bool AskYesNo(const TSaid& Question) {
    (void)Question;
    return false;
  }
  virtual void Inform(const TSaid& Note) { (void)Note; }
  // A kind in the window's language, for what the route shows elsewhere
  // (the CAD application's command line).
  virtual std::u16string Words(const TSaid& Said) = 0;
  // The application last chosen in the window's list of further
  // applications, if any: of two that share an identifier (IJCAD and
  // GstarCAD), the one the user means.
  virtual const TCadApplication* ListChoice() { return nullptr; }
  // The user agreed to insert into Target instead of the chosen application
  // (which does not run): the window makes it the target.
  virtual void SwitchTarget(const TCadApplication& Target) { (void)Target; }
};

// An insertion while the application still waits for the user to place
// the block of the last one (THandOver): nothing is written or sent.
class EHandOverBusy : public ESaid {
 public:
  using ESaid::ESaid;
};

// A blank text (only characters below code 33): no route writes or sends
// anything for it.
class ENoText : public ESaid {
 public:
  ENoText() : ESaid(TWord::NoText) {}
};

// A block name the CAD application would refuse, or one the script could
// only write with a character replaced: no route writes or sends anything
// for it. The message names the character. A blank block name
// (TWord::NoBlockName): the script and DXF routes write and send nothing.
class EBadBlockName : public ESaid {
 public:
  using ESaid::ESaid;
};
// A version the list does not have, typed or stored: nothing is written.
class EBadVersion : public ESaid {
 public:
  EBadVersion() : ESaid(TWord::BadVersion) {}
};

// Raises EBadBlockName for a name holding a character block names may not
// hold (ForbiddenNameCharacter) or, with InScript, one the system's code
// page lacks.
void RefuseBadBlockName(const std::u16string& Name, bool InScript);
// A level list without a selection: nothing is written.
class ENoLevel : public ESaid {
 public:
  ENoLevel() : ESaid(TWord::NoLevel) {}
};
// A text too long for the version and level chosen: nothing is written.
class ETooLong : public ESaid {
 public:
  ETooLong() : ESaid(TWord::TooLong) {}
};

// Restores the application's main window if minimised (then waits 500 ms),
// brings it forward, and if it is then in front presses Escape (down, 5 ms,
// up, 200 ms).
void ActivateCadWindow(IAcadApplication& Application, TWindowCalls& Calls);
// "copybase 0,0 last", "erase last" and "pasteclip": the new block reference
// to the clipboard and onto the cursor.
void HandOverCommands(IAcadDocument& Document);

// Each route reaches the application and the windows through Cad, which
// the caller keeps alive while the route runs.
void RunScriptRoute(TRouteWindow& Window, const TCadServices& Cad);
void RunDxfRoute(TRouteWindow& Window, const TCadServices& Cad);
void RunSolidRoute(TRouteWindow& Window, const TCadServices& Cad);
