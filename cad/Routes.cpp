#include "cad/Routes.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "cad/CadApplications.h"
#include "cad/ScriptTrust.h"
#include "cad/VariantPoint.h"
#include "cad/WindowCalls.h"
#include "drawing/BlockCheck.h"
#include "drawing/BlockDxf.h"
#include "drawing/BlockName.h"
#include "drawing/BlockScript.h"
#include "drawing/HatchGroups.h"
#include "drawing/LineFile.h"
#include "drawing/ModuleSquare.h"
#include "drawing/ScaleText.h"
#include "platform/AnsiText.h"
#include "platform/FolderAccess.h"
#include "platform/UserFolder.h"
#include "qrcode/JapaneseEncoder.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/SymbolRequest.h"
#include "text/TextCodec.h"

namespace {

// A character as the window's messages name it: as the command line shows
// it, a tab as it is (the window names it: {character!}).
std::string NamedCharacter(char32_t C) { return C == U'\t' ? std::string("\t") : ShownCharacter(C); }

// The version the list shows or the user typed (full-width digits too).
// Raises EBadVersion for anything but 1 to 40.
std::int32_t VersionNumber(const std::u16string& Text) {
  const std::optional<std::int32_t> Version = TypedVersion(Text);
  if (!Version) throw EBadVersion();
  return *Version;
}

// The symbol at the version shown, with the progress display prepared.
std::unique_ptr<TQRCodeSymbol> RebuildSymbol(TRouteWindow& Window) {
  TSymbolRequest Request;
  Request.Version = VersionNumber(Window.VersionText());
  // Forced before the level is checked: a route the level stops leaves the
  // version shown forced, as one that goes on does.
  ForcedVersionNumber = Request.Version;
  const int Level = Window.LevelIndex();
  // A level list without a selection has no level to encode with.
  if (Level < ecoL || Level > ecoH) throw ENoLevel();
  Request.Text = Window.Data();
  Request.Level = static_cast<TErrorCorrectionOrdinal>(Level);
  Request.Encoding = Window.Encoding();
  Request.Writes = TSymbolWrites::TextThenLevel;
  std::unique_ptr<TQRCodeSymbol> Symbol;
  try {
    Symbol = MakeSymbol(Request);
  } catch (const EQRMatrixTooLarge&) {
    // The library's own words are English and say nothing more.
    throw ETooLong();
  }
  Window.PrepareProgress(Symbol->Columns());
  return Symbol;
}

// A blank text would replace a block of the same name by an empty one.
void RefuseBlankText(TRouteWindow& Window) {
  if (IsBlankText(Window.Data())) throw ENoText();
}

TColumnHook ProgressOf(TRouteWindow& Window) {
  return [&Window](std::int32_t Column, std::int32_t Columns) { Window.ColumnDone(Column, Columns); };
}

bool FileExists(const std::filesystem::path& Path) {
  std::error_code Error;
  return std::filesystem::exists(Path, Error);
}

void RemoveFile(const std::filesystem::path& Path) {
  std::error_code Ignored;
  std::filesystem::remove(Path, Ignored);
}

// Runs Step; an automation or window failure ends it silently.
// The routes' waits, in milliseconds: for the CAD application to take a
// step before the next, where it gives no sign of being done.
constexpr std::int32_t WaitAfterRestore = 500;      // a minimised window restored
constexpr std::int32_t WaitForKeyPress = 5;         // between a key's press and its release
constexpr std::int32_t WaitAfterEscape = 200;       // a running command cancelled
constexpr std::int32_t WaitAfterScript = 500;       // the script written, before it is loaded
constexpr std::int32_t WaitAfterDxf = 200;          // the DXF file written, before it is inserted
constexpr std::int32_t WaitAfterSolidInsert = 200;  // the built block inserted, before the hand-over

template <typename TStep>
void Silently(TStep Step) {
  try {
    Step();
  } catch (const std::exception&) {
    // Once the application is reached, failures are not reported.
  }
}

TVariant Point(double X, double Y) { return Point3DToVariant({X, Y, 0}); }

// Whether the symbol holds every character of the text, or the window
// confirms that it may go without some.
bool KeepsTheTextOrConfirmed(TRouteWindow& Window, const TQRCodeSymbol& Symbol) {
  const auto Total = static_cast<std::int32_t>(CodePointCount(Window.Data()));
  const auto Kept = static_cast<std::int32_t>(CodePointCount(Symbol.FilteredData()));
  return Kept >= Total || Window.ConfirmDroppedCharacters(Kept, Total);
}

// The shared middle of the file routes: the symbol rebuilt, the file written
// with the progress display running, the wait, the bar back at 0, the
// symbol freed. Whether the file is there afterwards is the answer.
template <typename TEmit>
bool WriteBlockFile(TRouteWindow& Window, TWindowCalls& Calls, const std::filesystem::path& Path, std::int32_t Wait,
                    const TBlockStyle& Style, TEmit Emit) {
  {
    const std::unique_ptr<TQRCodeSymbol> Symbol = RebuildSymbol(Window);
    if (!KeepsTheTextOrConfirmed(Window, *Symbol)) {
      Window.ResetProgress();
      return false;
    }
    CheckBlockBeforeWriting(*Symbol, Style);
    WriteLineFile(Path, [&](const TTextSink& Sink) { Emit(*Symbol, Sink, ProgressOf(Window)); });
    Calls.Sleep(Wait);
    Window.ResetProgress();
  }
  return FileExists(Path);
}

}  // namespace

void ActivateCadWindow(IAcadApplication& Application, TWindowCalls& Calls) {
  const std::intptr_t Window = Application.HWND();
  if (Calls.IsIconic(Window)) {
    Calls.OpenIcon(Window);
    Calls.Sleep(WaitAfterRestore);
  }
  Calls.SetForegroundWindow(Window);
  if (Calls.GetForegroundWindow() == Window) {
    Calls.EscapeKey(true);
    Calls.Sleep(WaitForKeyPress);
    Calls.EscapeKey(false);
    Calls.Sleep(WaitAfterEscape);
  }
}

void HandOverCommands(IAcadDocument& Document) {
  Document.SendCommand(u"copybase 0,0 last\r\r");
  Document.SendCommand(u"erase last\r\r");
  Document.SendCommand(u"pasteclip\r");
}

void RefuseBadBlockName(const std::u16string& Name, bool InScript) {
  const TBlockNameFaults Faults = BlockNameFaults(Name, InScript);
  if (Faults.Forbidden)
    throw EBadBlockName(TSaid{TWord::ForbiddenBlockNameCharacter, {{"character", NamedCharacter(*Faults.Forbidden)}}});
  if (Faults.Lacking.empty()) return;
  // One value of the characters, the window's list form between them.
  std::string Shown;
  for (const char32_t C : Faults.Lacking) Shown += (Shown.empty() ? "" : "\x1f") + NamedCharacter(C);
  throw EBadBlockName(TSaid{
      Faults.Lacking.size() > 1 ? TWord::BlockNameCharactersNotInCodePage : TWord::BlockNameCharacterNotInCodePage,
      {{"characters", Shown}}});
}

namespace {

// Where the application would ask before loading a script from Folder, or
// refuse it (SECURELOAD 1 or 2 and Folder not among TRUSTEDPATHS): says so
// and offers to add Folder; where the application does not take it, says
// where the user can. SECURELOAD is never lowered. False where the load
// command would be refused (SECURELOAD 2 and Folder still untrusted): the
// user is told how to load the script once the folder is trusted, and
// nothing is sent.
bool OfferToTrust(TRouteWindow& Window, IAcadDocument& Document, const std::filesystem::path& Script) {
  const std::filesystem::path Folder = Script.parent_path();
  std::optional<TScriptTrust> Trust;
  try {
    Trust = ReadScriptTrust(Document, Folder);
  } catch (const EOleError&) {
    return true;  // an application that does not say goes on as always
  }
  if (!Trust || Trust->Trusted) return true;
  const TCadApplication* Known = CadApplicationOfProgId(Window.TargetProgId());
  // Each part said by the window in its language, inside the whole.
  const TSaid Application =
      Known ? TSaid{TWord::AsGiven, {{"text", std::string(Known->Name)}}} : TSaid{TWord::AnyCadApplication, {}};
  const std::u8string Shown = Folder.u8string();
  const std::string Where(Shown.begin(), Shown.end());
  const TSaid ByHand{TWord::TrustFolderByHand, {{"folder", Where}}};
  const bool Refuses = Trust->SecureLoad >= 2;
  const TSaid What = Refuses ? TSaid{TWord::TrustRefusedLoads, {{"level", std::to_string(Trust->SecureLoad)}}}
                             : TSaid{TWord::TrustAskedLoads, {}};
  const bool Yes = Window.AskYesNo(
      {TWord::TrustQuestion, {{"folder", Where}}, {{"application", Application}, {"what", What}, {"byhand", ByHand}}});
  if (Yes && TrustFolder(Document, *Trust, Folder)) return true;
  if (!Refuses) {
    if (Yes) Window.Inform({TWord::TrustNotTaken, {}, {{"application", Application}, {"byhand", ByHand}}});
    return true;
  }
  const std::u16string Command = LoadLine(Script.u16string());
  Window.Inform({TWord::TrustCommandNotSent,
                 {{"command", UTF16ToUTF8(Command)}},
                 {{"application", Application}, {"byhand", ByHand}}});
  return false;
}

// Whether the target's SendCommand waits for the user (it then gets the
// command from THandOver's thread). Raises EHandOverBusy while its last
// hand-over still waits for the block to be placed.
bool WaitsForTheUser(TRouteWindow& Window, const TCadServices& Cad) {
  const TCadApplication* Target = CadApplicationOfProgId(Window.TargetProgId());
  if (!Target || !Target->CommandWaits) return false;
  if (Cad.HandOver->Busy())
    throw EHandOverBusy(TSaid{TWord::HandOverBusy, {{"application", std::string(Target->Name)}}});
  return true;
}

// The chosen application; where it cannot be reached but another of the
// table runs, that one if the user agrees (asked once, default no), which
// the window then makes the target. Raises the chosen one's failure.
std::shared_ptr<IAcadApplication> ChosenOrRunning(TRouteWindow& Window, const TCadServices& Cad) {
  const std::u16string ProgId = Window.TargetProgId();
  try {
    return GetCadApplication(*Cad.Lookup, ProgId);
  } catch (const EOleError&) {
    const TCadApplication* Chosen = CadApplicationOfProgId(ProgId);
    const TCadApplication* Listed = Window.ListChoice();
    std::vector<std::u16string_view> Asked;
    for (const TCadApplication& Entry : CadApplications) {
      // Not the chosen one again under a name that shares its identifier,
      // nor one identifier twice.
      if (Entry.ProgId.empty() || SameProgId(Entry.ProgId, ProgId)) continue;
      if (std::any_of(Asked.begin(), Asked.end(), [&](std::u16string_view Id) { return SameProgId(Id, Entry.ProgId); }))
        continue;
      Asked.push_back(Entry.ProgId);
      const std::shared_ptr<IAcadApplication> Running =
          RunningCadApplication(*Cad.Lookup, std::u16string(Entry.ProgId));
      if (!Running) continue;
      // What runs under an identifier two share is the one the user chose
      // in the list, if either.
      const TCadApplication& Other = Listed && SameProgId(Listed->ProgId, Entry.ProgId) ? *Listed : Entry;
      const std::string Name = Chosen ? std::string(Chosen->Name) : UTF16ToUTF8(ProgId), OtherName(Other.Name);
      if (!Window.AskYesNo({TWord::SwitchToRunningQuestion, {{"application", Name}, {"other", OtherName}}})) break;
      Window.SwitchTarget(Other);
      return Running;
    }
    throw;
  }
}

}  // namespace

void RunScriptRoute(TRouteWindow& Window, const TCadServices& Cad) {
  RefuseBlankText(Window);
  // One insertion at a time into an application that waits for the user.
  WaitsForTheUser(Window, Cad);
  std::filesystem::path Path = ScriptPath(FilesFolder(Window.ExecutableDirectory()));
  const std::u16string BlockName = Window.BlockName();
  if (IsBlankText(BlockName)) throw EBadBlockName(TWord::NoBlockName);
  RefuseBadBlockName(BlockName, true);
  const double Scale = InsertionScale(Window.ScaleText(), Window.DecimalSeparator());
  const TBlockStyle Style = Window.BlockStyle();
  const std::u16string NotMade = Window.Words({TWord::ScriptNotMade, {}});
  const auto Write = [&](const std::filesystem::path& To) {
    return WriteBlockFile(Window, *Cad.Calls, To, WaitAfterScript, Style,
                          [&](const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TColumnHook& Hook) {
                            EmitBlockScript(Symbol, BlockName, Scale, Sink, Hook, Style, NotMade);
                          });
  };
  bool Written = false;
  try {
    Written = Write(Path);
  } catch (const EFileWriteError& Beside) {
    // The folder beside the executable cannot hold the script: the user's
    // own folder can; the load command and any message name where it is.
    const std::optional<std::filesystem::path> Own = UserFolder();
    if (!Own) throw;
    std::error_code Ignored;
    std::filesystem::create_directories(*Own, Ignored);
    try {
      Written = Write(ScriptPath(*Own));
    } catch (const EFileWriteError& Again) {
      // Both places and both reasons: the first is where the user looks,
      // the last (a full disk, say) the one to mend.
      throw EFileWriteError(TSaid{TWord::TwoPlacesFailed, {}, {{"first", Beside.Said()}, {"second", Again.Said()}}});
    }
    Path = ScriptPath(*Own);
  }
  if (!Written) return;
  if (Window.TargetProgId().empty()) {
    Window.LoadByHand(Path, THandLoad::TargetWithout);
    return;
  }
  if (!Cad.Lookup->ReachesApplications()) {
    Window.LoadByHand(Path, THandLoad::SystemWithout);
    return;
  }
  std::shared_ptr<IAcadApplication> Application;
  try {
    Application = ChosenOrRunning(Window, Cad);
  } catch (const EOleError& Error) {
    const std::u8string Name = Path.u8string();
    throw EOleError(
        TSaid{TWord::ScriptSavedLoadByHand,
              {{"path", std::string(Name.begin(), Name.end())}, {"command", UTF16ToUTF8(LoadLine(Path.u16string()))}},
              {{"why", Error.Said()}}});
  }
  // Asked again: the target may have changed to one that waits.
  const bool Waits = WaitsForTheUser(Window, Cad);
  Silently([&] {
    // The drawing first: a question about trusting the script's folder is
    // asked while this window is still in front.
    const std::shared_ptr<IAcadDocument> Document = Application->ActiveDocument();
    if (!OfferToTrust(Window, *Document, Path)) return;
    ActivateCadWindow(*Application, *Cad.Calls);
    if (Waits)
      Cad.HandOver->Send(Cad.Lookup, Window.TargetProgId(), LoadCommand(Path.u16string()));
    else
      Document->SendCommand(LoadCommand(Path.u16string()));
  });
}

void RunDxfRoute(TRouteWindow& Window, const TCadServices& Cad) {
  RefuseBlankText(Window);
  if (IsBlankText(Window.BlockName())) throw EBadBlockName(TWord::NoBlockName);
  VersionNumber(Window.VersionText());
  RefuseBadBlockName(Window.BlockName(), false);
  const std::filesystem::path Path = DxfPath(FilesFolder(Window.ExecutableDirectory()), Window.BlockName());
  Window.Preview();
  const TVariant Origin = Point(0, 0);
  const double Scale = InsertionScale(Window.ScaleText(), Window.DecimalSeparator());
  const TBlockStyle Style = Window.BlockStyle();
  const bool Written = WriteBlockFile(Window, *Cad.Calls, Path, WaitAfterDxf, Style,
                                      [&](const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TColumnHook& Hook) {
                                        EmitBlockDxf(Symbol, Sink, Hook, Style);
                                      });
  if (!Written) return;
  const std::shared_ptr<IAcadApplication> Application = ChosenOrRunning(Window, Cad);
  Silently([&] {
    ActivateCadWindow(*Application, *Cad.Calls);
    const std::shared_ptr<IAcadDocument> Document = Application->ActiveDocument();
    const std::shared_ptr<IAcadModelSpace> ModelSpace = Document->ModelSpace();
    const std::int32_t Before = ModelSpace->Count();
    ModelSpace->InsertBlock(Origin, Path.u16string(), Scale, Scale, Scale, 0);
    if (ModelSpace->Count() > Before) {
      HandOverCommands(*Document);
      Cad.Calls->SetForegroundWindow(Application->HWND());
    }
  });
}

namespace {

// The symbol as one black hatch in Block: a temporary closed polyline per
// outline appended as a loop (the outer boundaries first, as automation
// wants them) and deleted again, then the fill evaluated.
void AddHatch(IAcadBlock& Block, const std::shared_ptr<IAcadColor>& Color, const TQRCodeSymbol& Symbol,
              const TColumnHook& Progress) {
  const std::shared_ptr<IAcadEntity> Hatch = Block.AddHatch(0, u"SOLID", true);
  const std::vector<TOutline> Outlines = SymbolOutlines(Symbol);
  const auto Columns = Symbol.Columns();
  std::size_t Done = 0;
  for (const bool Holes : {false, true}) {
    for (const TOutline& Loop : Outlines) {
      if (Loop.Hole != Holes) continue;
      if (Progress)
        Progress(static_cast<std::int32_t>(Done++ * static_cast<std::size_t>(Columns) / Outlines.size()), Columns);
      TVariant::TArray Vertices;
      for (const TOutlineCorner& C : Loop.Corners) {
        Vertices.emplace_back(static_cast<double>(C.Column));
        Vertices.emplace_back(static_cast<double>(-C.Row));
      }
      const std::shared_ptr<IAcadEntity> Polyline = Block.AddLightWeightPolyline(TVariant(std::move(Vertices)));
      Polyline->SetClosed(true);
      if (Holes)
        Hatch->AppendInnerLoop({Polyline});
      else
        Hatch->AppendOuterLoop({Polyline});
      Polyline->Delete();
    }
  }
  Hatch->Evaluate();
  Color->SetRGB(0, 0, 0);
  Hatch->SetTrueColor(Color);
}

}  // namespace

void RunSolidRoute(TRouteWindow& Window, const TCadServices& Cad) {
  RefuseBlankText(Window);
  const std::filesystem::path Path = DxfPath(FilesFolder(Window.ExecutableDirectory()), Window.BlockName());
  if (!IsCadApplicationRunning(*Cad.Lookup, Window.TargetProgId())) return;
  VersionNumber(Window.VersionText());
  Window.Preview();
  RefuseBadBlockName(Window.BlockName(), false);
  // The squares are checked before the first is sent; a fault of ours is
  // shown, not swallowed with the automation failures below.
  {
    std::unique_ptr<TQRCodeSymbol> Checked;
    try {
      Checked = RebuildSymbol(Window);
    } catch (const std::exception&) {
      // A text that does not fit fails again below, silently, as it always has.
    }
    Window.ResetProgress();
    if (Checked) CheckBlockBeforeWriting(*Checked, Window.BlockStyle());
    if (Checked && !KeepsTheTextOrConfirmed(Window, *Checked)) return;
  }
  const double Scale = InsertionScale(Window.ScaleText(), Window.DecimalSeparator());
  const std::shared_ptr<IAcadApplication> Application = GetCadApplication(*Cad.Lookup, Window.TargetProgId());
  Silently([&] {
    ActivateCadWindow(*Application, *Cad.Calls);
    const std::shared_ptr<IAcadDocument> Document = Application->ActiveDocument();
    Document->Utility()->Prompt(Window.Words({TWord::BuildingPrompt, {}}));
    const std::shared_ptr<IAcadModelSpace> ModelSpace = Document->ModelSpace();
    const TVariant Origin = Point(0, 0);
    const std::u16string BlockName = Window.BlockName();
    const std::shared_ptr<IAcadBlock> Block = Document->Blocks()->Add(Origin, BlockName);
    // The colour object is each application's own; AutoCAD's carries its
    // major version.
    const TCadApplication* Known = CadApplicationOfProgId(Window.TargetProgId());
    const TCadApplication& Target = Known ? *Known : BricsCAD;
    const std::shared_ptr<IAcadColor> Color =
        Application->GetInterfaceObject(ColorObjectOf(Target, [&] { return Application->Version(); }));
    const TBlockStyle Style = Window.BlockStyle();

    bool Inserted = false;
    Silently([&] {
      const std::unique_ptr<TQRCodeSymbol> Symbol = RebuildSymbol(Window);
      const auto AddSquare = [&](const TModuleSquare& Square, std::int32_t Red, std::int32_t Green, std::int32_t Blue) {
        const std::shared_ptr<IAcadEntity> Entity =
            Block->AddSolid(Point3DToVariant(Square.P1), Point3DToVariant(Square.P2), Point3DToVariant(Square.P3),
                            Point3DToVariant(Square.P4));
        Color->SetRGB(Red, Green, Blue);
        Entity->SetTrueColor(Color);
      };
      if (Style.Background) AddSquare(BackgroundSquare(Symbol->Columns(), Symbol->Rows()), 255, 255, 255);
      if (Style.Geometry == TBlockGeometry::Hatch)
        AddHatch(*Block, Color, *Symbol, ProgressOf(Window));
      else
        VisitDarkSquares(*Symbol, Style.Geometry, ProgressOf(Window),
                         [&](const TModuleSquare& Square) { AddSquare(Square, 0, 0, 0); });
      RemoveFile(Path);
      Window.ResetProgress();
      const std::int32_t Before = ModelSpace->Count();
      ModelSpace->InsertBlock(Origin, BlockName, Scale, Scale, Scale, 0);
      Inserted = ModelSpace->Count() > Before;
    });
    if (Inserted) {
      Cad.Calls->Sleep(WaitAfterSolidInsert);
      HandOverCommands(*Document);
      Cad.Calls->SetForegroundWindow(Application->HWND());
    }
  });
}
