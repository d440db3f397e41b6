#include "app/Form77.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/DrawingCodes.h"
#include "app/FilePlaces.h"
#include "app/LosslessUtf8.h"
#include "app/Profile.h"
#include "app/Settings.h"
#include "app/SymbolPicture.h"
#include "app/Targets.h"
#include "app/words/Catalogue.h"
#include "app/words/Language.h"
#include "drawing/BlockName.h"
#include "drawing/BlockScript.h"
#include "drawing/DrawingReader.h"
#include "drawing/ScaleText.h"
#include "qrcode/EncoderRegistry.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/ReadingText.h"
#include "qrcode/SymbolGeometry.h"
#include "qrcode/SymbolRequest.h"
#include "text/TextCodec.h"

std::u16string TargetProgId;

namespace {

constexpr int ClientWidth = FormDesign.ClientWidth;
constexpr int ClientHeight = FormDesign.ClientHeight;
constexpr int VersionCount = 40;

std::u16string Number(int Value) {
  const std::string Text = std::to_string(Value);
  return std::u16string(Text.begin(), Text.end());
}

// The side of a symbol of the version at list index Index, quiet zone included.
int SideForIndex(int Index) { return SideOfVersion(Index + 1) + 2 * StandardQuietZone; }

// At most this many applications of the settings file's own are listed.
constexpr std::size_t MostUserTargets = 32;

// The first line break of Text (CR LF, LF or CR); CR LF when it has none.
std::u16string FirstLineBreak(const std::u16string& Text) {
  const std::size_t At = Text.find_first_of(u"\r\n");
  if (At == std::u16string::npos) return u"\r\n";
  if (Text[At] == u'\n') return u"\n";
  return At + 1 < Text.size() && Text[At + 1] == u'\n' ? u"\r\n" : u"\r";
}

}  // namespace

class TForm77::TRouteView : public TRouteWindow {
 public:
  explicit TRouteView(TForm77& Form) : F(Form) {}
  std::filesystem::path ExecutableDirectory() override { return F.FExecutablePath.parent_path(); }
  std::u16string BlockName() override { return F.Edit2->Text(); }
  std::u16string ScaleText() override { return F.Edit3->Text(); }
  char16_t DecimalSeparator() override { return F.FBackend->DecimalSeparator(); }
  std::u16string VersionText() override { return F.ComboBox1->Text(); }
  int LevelIndex() override { return F.ComboBox2->ItemIndex(); }
  std::u16string Data() override { return F.SymbolText(); }
  std::u16string TargetProgId() override { return ::TargetProgId; }
  TBlockStyle BlockStyle() override { return F.FBlockStyle; }
  std::int32_t Encoding() override { return F.FEncoding; }
  void Preview() override { F.Button1Click(&F); }
  void PrepareProgress(std::int32_t Columns) override {
    F.ProgressBar1->SetMax(Columns);
    F.ProgressBar1->SetStep(1);
    F.ProgressBar1->SetPosition(0);
  }
  void ColumnDone(std::int32_t Column, std::int32_t Columns) override {
    F.ProgressBar1->StepIt();
    F.ProgressBar1->Repaint();
    F.FBackend->ProcessMessages();
    F.ProgressBar1->Repaint();
    F.Label5->SetCaption(Number(Column + 1) + u"\u3000/\u3000" + Number(Columns));
  }
  void ResetProgress() override { F.ProgressBar1->SetPosition(0); }
  bool AskYesNo(const TSaid& Question) override { return F.FBackend->AskYesNo(Say(Question)); }
  std::u16string Words(const TSaid& Said) override { return SayWide(Said); }
  void SwitchTarget(const TCadApplication& Target) override { F.ChooseAnyTarget(Target); }
  const TCadApplication* ListChoice() override { return F.FOtherTarget ? F.FOtherTarget : F.FLastListed; }
  void Inform(const TSaid& Note) override { F.FBackend->Inform(Say(Note)); }
  void LoadByHand(const std::filesystem::path& Script, THandLoad Why) override {
    const std::u8string Path = Script.u8string();
    const std::string Where(Path.begin(), Path.end());
    if (Why == THandLoad::SystemWithout) {
      // The load line to paste into the command line, the quickest of the three.
      const std::u16string Command = LoadLine(Script.u16string());
      const bool Copied = F.FBackend->CopyToClipboard(Command);
      F.FBackend->Inform(
          Say(TWord::ScriptToLoadWithoutAutomation, {{"copied", Copied ? Say(TWord::CopiedToClipboard) : std::string()},
                                                     {"command", UTF16ToUTF8(Command)},
                                                     {"path", Where}}));
      return;
    }
    const std::string Name = F.FOtherTarget ? std::string(F.FOtherTarget->Name) : Say(TWord::ThisApplication);
    const bool Copied = F.FBackend->CopyToClipboard(Script.u16string());
    F.FBackend->Inform(
        Say(TWord::ScriptToLoadByHand, {{"application", Name},
                                        {"path", Where},
                                        {"copied", Copied ? Say(TWord::PathCopiedToClipboard) : std::string()}}));
  }
  bool ConfirmDroppedCharacters(std::int32_t Kept, std::int32_t Total) override {
    return F.FBackend->AskYesNo(Say(TWord::DroppedCharactersQuestion, {{"encoding", std::to_string(F.FEncoding)},
                                                                       {"total", std::to_string(Total)},
                                                                       {"dropped", std::to_string(Total - Kept)}}));
  }

 private:
  TForm77& F;
};

TForm77::TForm77(std::unique_ptr<TFormBackend> Backend, std::filesystem::path ExecutablePath, TCadServices Cad,
                 const std::string& SystemLanguage)
    : FBackend(std::move(Backend)),
      FExecutablePath(std::move(ExecutablePath)),
      FCad(std::move(Cad)),
      FRouteView(std::make_unique<TRouteView>(*this)) {
  // The captions are the language's from the first: it is chosen before
  // the controls are made.
  const TProfile Profile(ReadPath(SettingsPath()));
  SetSpokenLanguage(ChosenLanguage(LanguageNamed(Profile.ReadString("Language", "UI", "")), SystemLanguage));
  CreateControls();
  BindEvents();
  FBackend->RunGuarded([this] { FormCreate(this); });
}

TForm77::~TForm77() {
  FBackend->RunGuarded([this] { FormDestroy(this); });
}

void TForm77::Show() {
  FBackend->Show();
  Memo1->SetFocus();
}

std::filesystem::path TForm77::SettingsPath() const {
  std::filesystem::path Path = FExecutablePath;
  return Path.replace_extension(".ini");
}

std::filesystem::path TForm77::TextFilePath() const { return FExecutablePath.parent_path() / TextFileName; }

void TForm77::CreateControls() {
  TFormBackend& B = *FBackend;
  const auto Spec = [](const char* Name, TBounds Bounds, std::uint8_t Anchors, int FontHeight, int Tab,
                       bool Visible = true) { return TControlSpec{Name, Bounds, Anchors, FontHeight, Tab, Visible}; };
  B.SetCaption(u"QRCODE 1.21");
  Button1 = B.CreateButton(Spec("Button1", {80, 151, 187, 25}, akRight | akBottom, 12, 0), SayWide(TWord::ShowButton));
  Image1 = B.CreateImage(Spec("Image1", {39, 292, 200, 200}, akLeft | akBottom, 0, -1));
  Button2 = B.CreateButton(Spec("Button2", {3, 473, 165, 25}, akRight | akBottom, 12, 1, false),
                           SayWide(TWord::InsertIntoCadButton));
  Label2 = B.CreateLabel(Spec("Label2", {2, 186, 174, 14}, akLeft | akBottom, 12, -1), SayWide(TWord::BlockNameLabel));
  Edit2 = B.CreateEdit(Spec("Edit2", {4, 206, 263, 24}, akLeft | akRight | akBottom, 13, 2), u"", 255, false, true);
  Label3 = B.CreateLabel(Spec("Label3", {181, 182, 33, 14}, akRight | akBottom, 12, -1), SayWide(TWord::ScaleLabel));
  Edit3 = B.CreateEdit(Spec("Edit3", {219, 178, 48, 24}, akRight | akBottom, 13, 3), u"1.0", 0, true, false);
  ProgressBar1 =
      B.CreateProgressBar(Spec("ProgressBar1", {0, ClientHeight - 4, ClientWidth, 4}, akLeft | akBottom, 0, 4));
  Label4 =
      B.CreateLabel(Spec("Label4", {31, 268, 213, 14}, akLeft | akBottom, 12, -1), SayWide(TWord::RecreatedNotice));
  Label5 = B.CreateLabel(Spec("Label5", {8, 236, 36, 14}, akLeft | akBottom, 12, -1), SayWide(TWord::MadeLabel));
  Memo1 = B.CreateMemo(Spec("Memo1", {3, 24, 265, 79}, akLeft | akTop | akRight | akBottom, 13, 5),
                       u"QRCODE Ver.1.20\r\nfor BricsCAD\r\n");
  const std::vector<std::u16string> Levels = {u"L ~7% ", u"M ~15%", u"Q ~25%", u"H ~30%"};
  ComboBox2 =
      B.CreateComboBox(Spec("ComboBox2", {184, 127, 83, 24}, akRight | akBottom, 13, 6), Levels, u"M ~15% correction");
  Label7 = B.CreateLabel(Spec("Label7", {105, 131, 73, 14}, akRight | akBottom, 12, -1), SayWide(TWord::LevelLabel));
  ComboBox1 = B.CreateComboBox(Spec("ComboBox1", {184, 105, 83, 24}, akRight | akBottom, 13, 7), Levels, u"1");
  Label6 = B.CreateLabel(Spec("Label6", {133, 109, 45, 14}, akRight | akBottom, 12, -1), SayWide(TWord::VersionLabel));
  Label8 = B.CreateLabel(Spec("Label8", {8, 109, 29, 14}, akLeft | akBottom, 12, -1), SayWide(TWord::SizeLabel));
  Button3 = B.CreateButton(Spec("Button3", {174, 473, 93, 25}, akLeft | akTop, 13, 8, false),
                           SayWide(TWord::InsertByDxfButton));
  // Anchored as its neighbours are, so that it never lies over the memo.
  Button4 =
      B.CreateButton(Spec("Button4", {80, 232, 187, 25}, akRight | akBottom, 13, 9), TargetButtonCaption(BricsCAD));
  CheckBox1 = B.CreateCheckBox(Spec("CheckBox1", {62, 1, 68, 17}, akLeft | akTop, 0, 10), u"BricsCAD", true);
  CheckBox2 = B.CreateCheckBox(Spec("CheckBox2", {136, 1, 51, 17}, akLeft | akTop, 0, 11), u"ARES", false);
  CheckBox3 = B.CreateCheckBox(Spec("CheckBox3", {193, 1, 74, 17}, akLeft | akTop, 0, 12), u"DraftSight", false);
  Label1 = B.CreateLabel(Spec("Label1", {4, 2, 48, 13}, akLeft | akTop, 0, -1), SayWide(TWord::TextLabel));
  // Beside the display button, in the space the design leaves at its left.
  Button5 =
      B.CreateButton(Spec("Button5", {3, 151, 74, 25}, akLeft | akBottom, 12, 13), SayWide(TWord::DrawingCodesButton));
  // Every target, in the space the design leaves left of the level list.
  std::vector<std::u16string> Targets;
  for (const TCadApplication& Target : CadApplications) Targets.emplace_back(Target.Name.begin(), Target.Name.end());
  ComboBox3 = B.CreateComboBox(Spec("ComboBox3", {4, 127, 98, 24}, akLeft | akBottom, 13, 14), Targets, u"BricsCAD");
}

void TForm77::BindEvents() {
  Button1->SetOnClick([this](TObject* S) { Button1Click(S); });
  Memo1->SetOnChange([this](TObject* S) { Memo1Change(S); });
  ComboBox1->SetOnChange([this](TObject* S) { ComboBox2Change(S); });
  ComboBox1->SetOnExit([this](TObject* S) { ComboBox1Exit(S); });
  Edit2->SetOnChange([this](TObject* S) { Edit2Change(S); });
  ComboBox2->SetOnChange([this](TObject* S) { ComboBox2Change(S); });
  CheckBox1->SetOnClick(ClickHandlerOf(*CheckBox1));
  CheckBox2->SetOnClick(ClickHandlerOf(*CheckBox2));
  CheckBox3->SetOnClick(ClickHandlerOf(*CheckBox3));
  Button4->SetOnClick([this](TObject* S) { Button4Click(S); });
  Button2->SetOnClick([this](TObject* S) { Button2Click(S); });
  Button3->SetOnClick([this](TObject* S) { Button3Click(S); });
  Button5->SetOnClick([this](TObject* S) { Button5Click(S); });
  ComboBox3->SetOnChange([this](TObject* S) { ComboBox3Change(S); });
  // What was typed and not chosen gives way to the target's name.
  ComboBox3->SetOnExit([this](TObject*) { ShowTarget(FOtherTarget ? *FOtherTarget : TargetForProgId(TargetProgId)); });
}

TEventHandler TForm77::ClickHandlerOf(const TCheckBox& Box) {
  if (&Box == CheckBox1.get()) return [this](TObject* S) { CheckBox1Click(S); };
  if (&Box == CheckBox2.get()) return [this](TObject* S) { CheckBox2Click(S); };
  return [this](TObject* S) { CheckBox3Click(S); };
}

void TForm77::FormCreate(TObject*) {
  TargetProgId = BricsCAD.ProgId;
  RemoveStaleSaves({SettingsPath(), TextFilePath(), ScriptPath(FExecutablePath.parent_path())});
  std::vector<std::u16string> Versions;
  for (int V = 1; V <= VersionCount; ++V) Versions.push_back(Number(V));
  ComboBox1->SetItems(Versions);

  {
    // Settings values are bytes; whatever is not UTF-8 comes back unchanged.
    const TProfile Profile(ReadPath(SettingsPath()));
    const TStoredSettings Stored = ReadSettings(Profile);
    ListTargets(Profile.ReadSection("CADApplications", MostUserTargets));
    ComboBox1->SetItemIndex(Stored.Version);
    ComboBox2->SetItemIndex(Stored.ErrorLevel);
    if (ComboBox2->ItemIndex() >= 0) FLastLevel = ComboBox2->ItemIndex();
    Edit3->SetText(BytesToText(Stored.Scale));
    TargetProgId = BytesToText(Stored.ProgId);
    CheckBox1->SetChecked(Stored.Brics);
    CheckBox2->SetChecked(Stored.Ares);
    CheckBox3->SetChecked(Stored.Draft);
    // How the block is drawn; missing or unreadable, as it always was.
    FBlockStyle.Background = Stored.Background.value_or(1) != 0;
    // 0 modules, 1 rectangles, 2 one hatch; anything else as always.
    const std::int32_t Geometry = Stored.Geometry.value_or(0);
    FBlockStyle.Geometry = Geometry == 1   ? TBlockGeometry::Rectangles
                           : Geometry == 2 ? TBlockGeometry::Hatch
                                           : TBlockGeometry::Modules;
    FStyleStored = Stored.Background || Stored.Geometry;
    // Missing, unreadable or unknown: 0, the automatic choice.
    const std::int32_t Encoding = Stored.Encoding.value_or(0);
    FEncoding = Encoding >= enAutomatic && Encoding <= LastEncoding ? Encoding : enAutomatic;
    FEncodingStored = Stored.Encoding.has_value();
    if (CheckBox1->Checked())
      CheckBox1Click(CheckBox1.get());
    else if (CheckBox2->Checked())
      CheckBox2Click(CheckBox2.get());
    else if (CheckBox3->Checked())
      CheckBox3Click(CheckBox3.get());
    // A target chosen from the list comes back over the boxes.
    for (const TCadApplication* Other : FTargets)
      if (SameApplicationName(Other->Name, Stored.Application.value_or("")) && Other != &BricsCAD && Other != &ARES &&
          Other != &DraftSight)
        ChooseOtherTarget(*Other);
    FStartTarget = FOtherTarget;
    FStartProgId = TargetProgId;
    FApplicationStored = Stored.Application.has_value();
  }
  if (ComboBox1->ItemIndex() < 0) ComboBox1->SetItemIndex(3);
  FLastVersionIndex = ComboBox1->ItemIndex();
  const int N = SideForIndex(ComboBox1->ItemIndex());
  Label8->SetCaption(Number(N) + u" * " + Number(N));

  try {
    if (const auto Loaded = LoadTextFile(ReadPath(TextFilePath()))) {
      FTextFile.Encoding = Loaded->Encoding;
      FTextFile.Tail = Loaded->Tail;
      Memo1->SetText(Loaded->Text);
    }
  } catch (const ETextFileTooLarge& TooLarge) {
    FKeptFileText = Memo1->Text();
    FBackend->Inform(Explained(TooLarge));
  } catch (...) {
    // A text file that cannot be read leaves the memo as it is.
  }
  Button1Click(this);
}

void TForm77::FormDestroy(TObject*) {
  // The last text is saved even when the settings cannot be; what cannot be
  // saved beside the executable goes to the user's own folder; what failed
  // is shown in one box, where the files went (the first time) in another.
  TSaveReport Saved;
  // The whole file goes wherever the settings are saved (the user's folder
  // too, after a full disk): the window's keys changed, the rest kept.
  const std::filesystem::path SettingsSource = ReadPath(SettingsPath());
  SaveWithFallback(
      SettingsPath(),
      [&](const std::filesystem::path& Path) {
        TStoredSettings Stored;
        // A typed version as if it had been chosen; never an index of nothing.
        const int Version = VersionIndex();
        Stored.Version = Version >= 0 ? Version : FLastVersionIndex;
        Stored.ErrorLevel = ComboBox2->ItemIndex() >= 0 ? ComboBox2->ItemIndex() : FLastLevel;
        Stored.Scale = TextToBytes(Edit3->Text());
        Stored.ProgId = TextToBytes(TargetProgId);
        Stored.Brics = CheckBox1->Checked();
        Stored.Ares = CheckBox2->Checked();
        Stored.Draft = CheckBox3->Checked();
        // Written only where the user has set them.
        if (FStyleStored || FBlockStyle != TBlockStyle{}) {
          Stored.Background = FBlockStyle.Background ? 1 : 0;
          Stored.Geometry = static_cast<std::int32_t>(FBlockStyle.Geometry);
        }
        if (FEncodingStored || FEncoding != enAutomatic) Stored.Encoding = FEncoding;
        if ((FOtherTarget != FStartTarget || TargetProgId != FStartProgId) && (FApplicationStored || FOtherTarget))
          Stored.Application = FOtherTarget ? FOtherTarget->Name : "";
        TProfile Settings(Path, SettingsSource);
        WriteSettings(Settings, Stored);
      },
      Saved);
  FTextFile.Text = Memo1->Text();
  // A file too large to read stays as it was unless a new text was typed.
  if (!FKeptFileText || FTextFile.Text != *FKeptFileText)
    SaveWithFallback(
        TextFilePath(), [&](const std::filesystem::path& Path) { SaveTextFile(Path, FTextFile); }, Saved);
  const std::string Moved = FinishSaves(FExecutablePath.parent_path(), Saved);
  if (!Saved.Failures.empty()) FBackend->ReportError(Saved.Failures);
  if (!Moved.empty()) FBackend->Inform(Moved);
}

int TForm77::VersionIndex() const {
  if (ComboBox1->ItemIndex() >= 0) return ComboBox1->ItemIndex();
  const std::optional<std::int32_t> Typed = TypedVersion(ComboBox1->Text());
  return Typed ? *Typed - 1 : -1;
}

void TForm77::TakeTypedLevel() {
  if (ComboBox2->ItemIndex() >= 0) {
    FLastLevel = ComboBox2->ItemIndex();
    return;
  }
  const std::u16string Text = ComboBox2->Text();
  static constexpr std::u16string_view Letters[4] = {u"LlＬｌ", u"MmＭｍ", u"QqＱｑ", u"HhＨｈ"};
  int Level = FLastLevel;
  // The letter alone (the list's text selected as it was typed over), or
  // the letter put anywhere into the shown level's text (typed after a
  // click into it).
  std::optional<char16_t> Typed;
  if (Text.size() == 1) Typed = Text[0];
  const std::vector<std::u16string> Items = ComboBox2->Items();
  if (FLastLevel >= 0 && static_cast<std::size_t>(FLastLevel) < Items.size()) {
    const std::u16string& Shown = Items[static_cast<std::size_t>(FLastLevel)];
    if (Text.size() == Shown.size() + 1) {
      std::size_t At = 0;
      while (At < Shown.size() && Text[At] == Shown[At]) ++At;
      if (Text.compare(At + 1, std::u16string::npos, Shown, At) == 0) Typed = Text[At];
    }
  }
  for (int L = 0; L < 4; ++L)
    if (Typed && Letters[L].find(*Typed) != std::u16string_view::npos) Level = L;
  ComboBox2->SetItemIndex(Level);
  FLastLevel = Level;
}

void TForm77::RunRoute(void (*Route)(TRouteWindow&, const TCadServices&)) {
  try {
    Route(*FRouteView, FCad);
  } catch (...) {
    Label5->SetCaption(SayWide(TWord::NotDoneCount));
    throw;
  }
}

void TForm77::Button1Click(TObject*) {
  // A number typed into the version list counts as the version chosen.
  const bool Typed = ComboBox1->ItemIndex() < 0;
  const int First = VersionIndex();
  FShownVersion = 0;
  if (First >= 0) FLastVersionIndex = First;
  const int N = SideForIndex(First);
  Label8->SetCaption(Number(N) + u" * " + Number(N));
  TBitmap Picture;
  const int Count = static_cast<int>(ComboBox1->Items().size());
  if (First > Count - 1) return;
  // A level list without a selection has no level to encode with: no symbol.
  const int Level = ComboBox2->ItemIndex();
  if (Level < ecoL || Level > ecoH) {
    Image1->ClearPicture();
    return;
  }
  TSymbolRequest Request;
  Request.Text = SymbolText();
  Request.Level = static_cast<TErrorCorrectionOrdinal>(Level);
  Request.Encoding = FEncoding;
  Request.Version = First + 1;
  Request.LastVersion = Count;
  Request.Writes = TSymbolWrites::TextThenLevel;
  std::int32_t Attempt = 0;
  const auto BeforeAttempt = [&](std::int32_t Version) {
    Attempt = Version;
    // The attempt before this one failed: its picture is gone.
    if (Version > Request.Version) Image1->ClearPicture();
    // What the user typed stays as typed while it is typed (the growth is
    // shown, and taken when the focus leaves the list); growth selects the
    // next one for a chosen version.
    if (!Typed) ComboBox1->SetItemIndex(Version - 1);
  };
  const auto Show = [&](TQRCodeSymbol& Symbol) {
    PaintSymbol(Symbol, Picture);
    std::u16string Size = Number(Symbol.Columns()) + u" x " + Number(Symbol.Rows());
    if (Typed && First < 0)
      Size = SayWide(TWord::NoVersionSize);
    else if (Typed && Attempt > Request.Version)
      Size += SayWide(TWord::GrownSize, {{"version", std::to_string(Attempt)}});
    Label8->SetCaption(Size);
    Image1->SetPicture(Picture);
    FShownVersion = Attempt;
    if (ProposesNames()) Edit2->SetText(ProposedScriptBlockName(Request.Text));
  };
  try {
    MakeSymbol(Request, BeforeAttempt, Show);
  } catch (...) {
    // The text fits no version up to the last of the list: the caption
    // says so, and the name is the one this text proposes, not the last.
    Image1->ClearPicture();
    if (Request.LastVersion == Count && Count > 0) {
      Label8->SetCaption(SayWide(TWord::TooLongSize));
      if (ProposesNames()) Edit2->SetText(ProposedScriptBlockName(Request.Text));
    }
  }
}

void TForm77::Memo1Change(TObject*) {
  if (!IsBlankText(Memo1->Text())) {
    Button1Click(this);
    return;
  }
  Image1->ClearPicture();
  // A cleared text ends the update of a loaded code.
  if (FLoaded) {
    Label4->SetCaption(SayWide(TWord::RecreatedNotice));
    FLoaded.reset();
  }
}

void TForm77::ComboBox1Exit(TObject*) {
  if (ComboBox1->ItemIndex() >= 0) return;
  const std::optional<std::int32_t> Typed = TypedVersion(ComboBox1->Text());
  // Anything but 1 to 40 stays as typed: the size label says so, and the
  // insertion refuses it.
  if (!Typed) return;
  ComboBox1->SetItemIndex(std::max(*Typed, FShownVersion) - 1);
  Button1Click(this);
}

void TForm77::Edit2Change(TObject*) {
  if (FLoaded && FLoaded->NameKept) EndLoadedName();
}

bool TForm77::ProposesNames() const { return !FLoaded || !FLoaded->NameKept; }

void TForm77::EndLoadedName() {
  FLoaded->NameKept = false;
  Label4->SetCaption(SayWide(TWord::RecreatedNotice));
}

std::u16string TForm77::SymbolText() const {
  std::u16string Text = Memo1->Text();
  if (!FLoaded) return Text;
  if (Text == FLoaded->Shown) return FLoaded->Text;
  if (FLoaded->LineBreak == u"\r\n") return Text;
  std::u16string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') {
      Out += FLoaded->LineBreak;
      ++I;
    } else {
      Out.push_back(Text[I]);
    }
  }
  return Out;
}

void TForm77::ComboBox2Change(TObject*) {
  TakeTypedLevel();
  Button1Click(this);
}

void TForm77::ChooseTarget(TCheckBox& Chosen, TCheckBox& Other1, TCheckBox& Other2) {
  // Checking an unchecked box runs its handler once more, nested, first.
  Chosen.SetChecked(true);
  Other1.SetOnClick({});
  Other2.SetOnClick({});
  Other1.SetChecked(!Chosen.Checked());
  Other2.SetChecked(!Chosen.Checked());
  Other1.SetOnClick(ClickHandlerOf(Other1));
  Other2.SetOnClick(ClickHandlerOf(Other2));
  if (CheckBox1->Checked())
    TargetProgId = BricsCAD.ProgId;
  else if (CheckBox2->Checked())
    TargetProgId = ARES.ProgId;
  else if (CheckBox3->Checked())
    TargetProgId = DraftSight.ProgId;
  FOtherTarget = nullptr;
  ShowTarget(TargetForProgId(TargetProgId));
}

void TForm77::ChooseOtherTarget(const TCadApplication& Target) {
  // The boxes' handlers would check a box again: cleared without them.
  for (TCheckBox* Box : {CheckBox1.get(), CheckBox2.get(), CheckBox3.get()}) {
    Box->SetOnClick({});
    Box->SetChecked(false);
    Box->SetOnClick(ClickHandlerOf(*Box));
  }
  FOtherTarget = &Target;
  FLastListed = &Target;
  TargetProgId = Target.ProgId;
  ShowTarget(Target);
}

void TForm77::ShowTarget(const TCadApplication& Target) {
  FBackend->SetCaption(ApplicationTitle + TargetCaptionSuffix(Target));
  Button4->SetCaption(TargetButtonCaption(Target));
  const auto At = std::find(FTargets.begin(), FTargets.end(), &Target);
  ComboBox3->SetItemIndex(At == FTargets.end() ? -1 : static_cast<int>(At - FTargets.begin()));
}

void TForm77::ListTargets(const std::vector<std::pair<std::string, std::string>>& Added) {
  FTargets.clear();
  for (const TCadApplication& Known : CadApplications) FTargets.push_back(&Known);
  for (const auto& Entry : Added) {
    const auto& [Name, ProgId] = Entry;
    const bool Taken = std::any_of(FTargets.begin(), FTargets.end(), [&](const TCadApplication* Target) {
      return SameApplicationName(Target->Name, Entry.first);
    });
    if (Name.empty() || ProgId.empty() || Taken) continue;
    TUserApplication& User = FUserTargets.emplace_back();
    User.Name = Name;
    User.ProgId = BytesToText(ProgId);
    User.Entry.Name = User.Name;
    User.Entry.ProgId = User.ProgId;
    FTargets.push_back(&User.Entry);
  }
  std::vector<std::u16string> Names;
  for (const TCadApplication* Target : FTargets) Names.push_back(BytesToText(std::string(Target->Name)));
  ComboBox3->SetItems(Names);
}

void TForm77::ComboBox3Change(TObject*) {
  const int Index = ComboBox3->ItemIndex();
  if (Index < 0 || Index >= static_cast<int>(FTargets.size())) {
    return;  // typed, not chosen: the list shows the target again once it is left
  }
  ChooseAnyTarget(*FTargets[static_cast<std::size_t>(Index)]);
}

void TForm77::ChooseAnyTarget(const TCadApplication& Target) {
  // One of the boxes' targets as if its box were clicked.
  if (&Target == &BricsCAD)
    CheckBox1Click(CheckBox1.get());
  else if (&Target == &ARES)
    CheckBox2Click(CheckBox2.get());
  else if (&Target == &DraftSight)
    CheckBox3Click(CheckBox3.get());
  else
    ChooseOtherTarget(Target);
}

void TForm77::CheckBox1Click(TObject*) { ChooseTarget(*CheckBox1, *CheckBox2, *CheckBox3); }
void TForm77::CheckBox2Click(TObject*) { ChooseTarget(*CheckBox2, *CheckBox1, *CheckBox3); }
void TForm77::CheckBox3Click(TObject*) { ChooseTarget(*CheckBox3, *CheckBox1, *CheckBox2); }

void TForm77::Button4Click(TObject*) { RunRoute(RunScriptRoute); }
void TForm77::Button2Click(TObject*) { RunRoute(RunSolidRoute); }
void TForm77::Button3Click(TObject*) { RunRoute(RunDxfRoute); }

void TForm77::Button5Click(TObject*) {
  if (!FCad.Lookup->ReachesApplications()) return ReadDrawingFile();
  // A drawing of a building holds thousands of blocks, each a few calls,
  // each slow across processes: the reading runs beside the window, which
  // shows how far it is and can stop it.
  if (TargetProgId.empty()) {
    // No automation (AutoCAD LT): nothing can be asked of it.
    const std::string Name = FOtherTarget ? std::string(FOtherTarget->Name) : Say(TWord::ThisApplication);
    FBackend->Inform(Say(TWord::CodesNeedAutomation, {{"application", Name}}));
    return;
  }
  TOpenDrawing Drawing;
  std::optional<std::string> Failure;
  bool Cancelled = false;
  const std::u16string ProgId = TargetProgId;
  const std::shared_ptr<TAutomationLookup> Lookup = FCad.Lookup;
  FBackend->RunWithProgress(SayWide(TWord::ReadingDrawingProgress), [&](TBackgroundTask& Task) {
    const TAutomationThread Automation;
    try {
      Drawing = ReadOpenDrawing(*GetCadApplication(*Lookup, ProgId)->ActiveDocument(),
                                [&](std::int32_t Done, std::int32_t Total) {
                                  Task.Report(Done, Total, WalkStepsPerBlock);
                                  return !Task.Cancelled();
                                });
    } catch (const EWalkCancelled&) {
      Cancelled = true;
    } catch (const std::exception& Error) {
      Failure = Explained(Error);
    }
  });
  if (Cancelled) return;
  if (Failure) {
    FBackend->ReportError(Say(TWord::DrawingUnreadable, {{"reason", *Failure}}));
    return;
  }
  ChooseDrawingCode(Drawing);
}

void TForm77::ReadDrawingFile() {
  const std::optional<std::filesystem::path> File = FBackend->Dialogs().ChooseDrawingFile(FDrawingFolder);
  if (!File) return;
  FDrawingFolder = File->parent_path();
  TOpenDrawing Drawing;
  Drawing.Name = File->filename().u16string();
  std::optional<std::string> Failure;
  // A drawing file of a whole building runs to hundreds of megabytes: read
  // beside the window, which keeps answering.
  FBackend->RunWithProgress(SayWide(TWord::ReadingDrawingProgress), [&](TBackgroundTask&) {
    try {
      std::ifstream In(*File, std::ios::binary);
      if (!In) {
        Failure = Say(TWord::FileCannotBeOpened);
        return;
      }
      Drawing.Read = ReadDrawing(In);
    } catch (const std::exception& Error) {
      Failure = Explained(Error);
    }
  });
  if (Failure) {
    const std::u8string Path = File->u8string();
    FBackend->ReportError(
        Say(TWord::DrawingFileUnreadable, {{"path", std::string(Path.begin(), Path.end())}, {"reason", *Failure}}));
    return;
  }
  ChooseDrawingCode(Drawing);
}

void TForm77::ChooseDrawingCode(const TOpenDrawing& Drawing) {
  const std::string DrawingName = UTF16ToUTF8(Drawing.Name);
  if (Drawing.Read.Symbols.empty() && Drawing.Read.Problems.empty()) {
    FBackend->ReportError(Say(TWord::NoCodesInDrawing, {{"drawing", DrawingName}}));
    return;
  }
  const std::optional<std::size_t> Chosen =
      FBackend->ChooseOne(Say(TWord::DrawingCodesTitle), Say(TWord::DrawingCodesPrompt, {{"drawing", DrawingName}}),
                          DrawingCodeLines(Drawing));
  if (!Chosen) return;
  if (*Chosen >= Drawing.Read.Symbols.size()) {
    FBackend->ReportError(
        Say(TWord::BlockUnreadable, {{"problem", Drawing.Read.Problems[*Chosen - Drawing.Read.Symbols.size()]}}));
    return;
  }
  const TFoundSymbol& Symbol = Drawing.Read.Symbols[*Chosen];
  // Version and level first: the text's preview starts from them; the
  // name before the text, so that the text's preview keeps it.
  FLastLevel = Symbol.Reading.Level;
  ComboBox2->SetItemIndex(Symbol.Reading.Level);
  ComboBox1->SetItemIndex(Symbol.Reading.Version - 1);
  const std::optional<std::u16string> Name = UTF8ToUTF16(Symbol.BlockName);
  // A part of a message the drawing holds whole loads the whole message.
  const std::u16string Text = ReadingText(Symbol.Message ? *Symbol.Message : Symbol.Reading);
  // A code drawn straight into model space or a layout (a drawing file's)
  // has no block to redefine: its text only, the name proposed as for a
  // typed text.
  const bool Named = Name && !Name->empty() && Name->front() != u'*';
  const auto Load = [&] {
    if (!Named) return FLoaded.reset();
    FLoaded = TLoadedCode{*Name, Text, Memo1->Text(), FirstLineBreak(Text)};
    Edit2->SetText(FLoaded->BlockName);
    Label4->SetCaption(SayWide(TWord::UpdateNotice));
  };
  Load();
  // A new text previews itself as it is set (unless blank); the same text
  // again does not.
  const std::u16string Before = Memo1->Text();
  Memo1->SetText(Text);
  // A code of blanks: its text's change ended the update it begins.
  Load();
  if (Memo1->Text() == Before || IsBlankText(Memo1->Text())) Button1Click(this);
}
