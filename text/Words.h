#pragma once
// What the program shows or says to its user, as a kind with its values.
// The rooms below the window and the command line say what happened this
// way, never as a sentence; the catalogue of each language (app/words/)
// holds each kind's words once, the values named in them as {name}.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

enum class TWord : std::uint16_t {
  // The window's captions.
  ShowButton,
  InsertIntoCadButton,
  InsertByDxfButton,
  InsertIntoTargetButton,  // {application}
  DrawingCodesButton,
  TextLabel,
  BlockNameLabel,
  ScaleLabel,
  MadeLabel,
  LevelLabel,
  VersionLabel,
  SizeLabel,
  RecreatedNotice,
  UpdateNotice,
  NoVersionSize,
  TooLongSize,
  GrownSize,     // {version}
  NotDoneCount,  // the insertion count after a failure
  // The window's boxes.
  LoadButton,
  CancelButton,
  CancellingText,        // on a line of its own
  CancellingAfterCount,  // after the count, on its line
  OpenDrawingTitle,
  DrawingFileFilter,
  ReadingDrawingProgress,
  DrawingCodesTitle,
  DrawingCodesPrompt,     // {drawing}
  NoCodesInDrawing,       // {drawing}
  DrawingUnreadable,      // {reason}
  DrawingFileUnreadable,  // {path} {reason}
  FileCannotBeOpened,
  BlockUnreadable,                // {problem}
  DrawingCodeLine,                // {name} {version} {level} {side} {placements} {text}
  DrawingPartLine,                // {name} {version} {level} {side} {placements} {part} {parts} {text}
  DrawingProblemLine,             // {problem}
  ThisApplication,                // what an application without a name is called
  CodesNeedAutomation,            // {application}
  ScriptToLoadWithoutAutomation,  // {command} {copied} {path}
  CopiedToClipboard,              // the {copied} of the note above
  ScriptToLoadByHand,             // {application} {path} {copied}
  PathCopiedToClipboard,          // the {copied} of the note above
  DroppedCharactersQuestion,      // {encoding} {total} {dropped}
  SettingsMoved,                  // {folder} {place}
  TextFileTooLarge,               // {path} {bytes}
  // What the insertion routes refuse, ask and tell.
  NoText,
  NoBlockName,
  BadVersion,
  NoLevel,
  TooLong,
  BadScale,
  TabCharacter,                      // a tab, as a message names it
  ForbiddenBlockNameCharacter,       // {character!}
  BlockNameCharacterNotInCodePage,   // {characters*}: one
  BlockNameCharactersNotInCodePage,  // {characters*}: more than one
  QuotedCharacter,                   // {character}, one of a list of characters
  ListSeparator,                     // between the quoted characters of a list
  HandOverBusy,                      // {application}
  SwitchToRunningQuestion,           // {application} {other}
  AnyCadApplication,                 // an application the table does not know
  TrustFolderByHand,                 // {folder}
  TrustRefusedLoads,                 // {level}
  TrustAskedLoads,
  TrustQuestion,        // {application} {what} {folder} {byhand}
  TrustNotTaken,        // {application} {byhand}
  TrustCommandNotSent,  // {application} {byhand} {command}
  BuildingPrompt,       // on the CAD command line while the block is built
  // Files that could not be written, and the system's reasons.
  CannotWrite,          // {path} {reason}
  TwoPlacesFailed,      // {first} {second}
  ReasonAccessDenied,   // {system}: the system's own words, each reason
  ReasonDiskFull,       // {system}
  ReasonQuotaExceeded,  // {system}
  ReasonReadOnly,       // {system}
  ReasonFileTooLarge,   // {system}
  ReasonFolderMissing,  // {system}
  ReasonFolderOfName,   // {system}
  ReasonNameTaken,      // {system}
  ReasonInputOutput,    // {system}
  ReasonSystem,         // {system}: a failure we have no words of our own for
  // The check before a block is written: a fault of ours.
  BlockCheckFailed,  // {why}
  BlockCheckOffGrid,
  BlockCheckPainted,     // {row} {column} {times}
  BlockCheckUnreadable,  // {reason}: the grid reader's words
  BlockCheckDifferent,
  ListIndexOutOfRange,  // {index}: the encoder registry's, for a negative encoding
  // Reaching the CAD application through automation.
  AsGiven,                // {text}: the system's or the application's own words, as given
  CannotConnect,          // {application} {progid} {why}
  ClassStringInvalid,     // where the platform has no words of its own
  OperationUnavailable,   // where the platform has no words of its own
  HiddenFromAutomation,   // {why} {application}
  ComNotRunning,          // {code}
  ComNotInstalledProgId,  // {code}
  ComNotInstalledClass,   // {code}
  ComNotInitialised,      // {code}
  ComBusy,                // {code}
  ComDisconnected,        // {code}
  OleCallFailed,          // {member} {why}
  ScriptSavedLoadByHand,  // {why} {path} {command}
  ScriptNotMade,          // the script's message where the block could not be defined
  BatchBlockNotMade,      // the batch script's, before the block's name
  BatchBlocksMade,        // the batch script's, after the number of blocks made
  Count
};

// A kind with its values: each a name as the kind's words use it and a
// UTF-8 text, or a kind said inside it (a reason inside a failure).
struct TSaid {
  TWord Kind;
  std::vector<std::pair<std::string, std::string>> Values;
  std::vector<std::pair<std::string, TSaid>> Inner = {};
};

// A failure said as a kind: the window and the command line give it in
// their language (Explained, app/words/Catalogue.h); what() is only a tag
// for programmers.
class ESaid : public std::runtime_error {
 public:
  explicit ESaid(TSaid Said) : std::runtime_error(Tag(Said)), FSaid(std::move(Said)) {}
  explicit ESaid(TWord Kind) : ESaid(TSaid{Kind, {}}) {}
  const TSaid& Said() const { return FSaid; }

 private:
  // Words given as they are (AsGiven) are their own tag.
  static std::string Tag(const TSaid& Said) {
    if (Said.Kind == TWord::AsGiven && !Said.Values.empty()) return Said.Values.front().second;
    return "message kind " + std::to_string(static_cast<int>(Said.Kind));
  }
  TSaid FSaid;
};
