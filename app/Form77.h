#pragma once
// The tool's one window: the text to encode, version and level, the preview,
// the block name and scale, the target CAD application and the insertion
// button. TForm77 holds only handlers; each reads controls, calls a unit that
// knows nothing of the window and writes controls.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/TextFile.h"
#include "cad/CadApplications.h"
#include "app/controls/Controls.h"
#include "cad/DrawingWalk.h"
#include "cad/Routes.h"
#include "platform/UserLanguage.h"

// The window as designed: its client area in pixels at 96 pixels per inch,
// and its font height in pixels.
struct TFormDesign {
  int ClientWidth, ClientHeight, FontHeight;
};
inline constexpr TFormDesign FormDesign{270, 506, 11};

// The COM program identifier of the chosen CAD application.
extern std::u16string TargetProgId;

class TForm77 : public TObject {
 public:
  // Creates the controls on Backend, binds their events and runs FormCreate
  // (its errors are reported; the window opens all the same). The settings
  // file is ExecutablePath with ".ini"; the text file lies beside it. The
  // routes and the reading of the drawing reach the CAD application
  // through Cad. The window speaks the language the settings' [Language]
  // UI names ("ja" or "en"), else Japanese where SystemLanguage (the
  // user's, platform/UserLanguage.h) is "ja", else English.
  TForm77(std::unique_ptr<TFormBackend> Backend, std::filesystem::path ExecutablePath,
          TCadServices Cad = PlatformCadServices(), const std::string& SystemLanguage = UserInterfaceLanguage());
  // Runs FormDestroy (its errors are reported), then frees the controls.
  ~TForm77() override;
  TForm77(const TForm77&) = delete;
  TForm77& operator=(const TForm77&) = delete;

  TFormBackend& Backend() { return *FBackend; }
  // Shows the window with the focus in the memo, so the user can type at once.
  void Show();
  std::filesystem::path SettingsPath() const;
  std::filesystem::path TextFilePath() const;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Memo1Change(TObject* Sender);
  void ComboBox2Change(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  // Beyond the design: lists the QR codes of the drawing open in the
  // target CAD application; the one chosen is loaded for an update (its
  // version, level and text, then its block name), so that the next
  // insertion redefines that block and every placement of it. The loaded
  // name stays through edits of the text until the user changes the name
  // box, loads another code or clears the text; the text keeps the line
  // breaks the code had. Where no program drives the CAD application
  // (Linux), the codes are those of a drawing file the user opens (DXF),
  // the box starting in the folder last opened from.
  void Button5Click(TObject* Sender);
  // Beyond the design: typing into the version list is the user's; when the
  // focus leaves it, a typed version the text outgrew becomes the version
  // the preview grew to, as growth selects it for a chosen one.
  void ComboBox1Exit(TObject* Sender);
  // Beyond the design: the user's own block name ends a loaded one.
  void Edit2Change(TObject* Sender);
  // Beyond the design: the list of every target CAD application
  // (cad/CadApplications.h). One of the three boxes' checks its box; any
  // other clears the three boxes and becomes the target; a typed name that
  // is none of them leaves the target as it was.
  void ComboBox3Change(TObject* Sender);
  // The text the symbol is made of: the memo's, with the line breaks of a
  // code loaded from the drawing (the memo shows every break as CR LF).
  std::u16string SymbolText() const;

 private:
  std::unique_ptr<TFormBackend> FBackend;
  std::filesystem::path FExecutablePath;
  TCadServices FCad;
  // How the text file was read (its text is filled in when it is saved).
  TTextFileContent FTextFile;
  // The memo's text at the start when the text file was too large to read:
  // the file is replaced at the close only by a text other than this.
  std::optional<std::u16string> FKeptFileText;
  // How the routes draw the block: the settings' Background and Geometry.
  TBlockStyle FBlockStyle;
  // Whether the settings file held those keys at the start.
  bool FStyleStored = false;
  // The symbol's encoding index: the settings' Encoding (0 automatic, 6
  // Japanese smallest), and whether the file held it.
  std::int32_t FEncoding = 0;
  bool FEncodingStored = false;
  // A target the three boxes do not offer, chosen from the list (null while
  // a box is checked), and the target the start restored: the settings'
  // key is written only when the target changed, so that a name this run
  // does not list stays as written.
  const TCadApplication* FOtherTarget = nullptr;
  // The application last chosen in the list, kept when a box is ticked
  // after it: of two that share an identifier, the one the user means.
  const TCadApplication* FLastListed = nullptr;
  const TCadApplication* FStartTarget = nullptr;
  std::u16string FStartProgId;
  bool FApplicationStored = false;  // whether the settings file held the key
  // The list's targets: the table's, then those the settings file adds in
  // [CADApplications] (name=program identifier), which live here.
  struct TUserApplication {
    std::string Name;
    std::u16string ProgId;
    TCadApplication Entry;
  };
  std::deque<TUserApplication> FUserTargets;
  std::vector<const TCadApplication*> FTargets;
  void ListTargets(const std::vector<std::pair<std::string, std::string>>& Added);
  // The last level the level list held (typed letters select one; anything
  // else typed keeps this one), and the last version index the version list
  // held or was typed: what is stored at the end.
  int FLastLevel = 1;
  int FLastVersionIndex = 3;
  // The version the last preview showed (0: none).
  std::int32_t FShownVersion = 0;
  // A code loaded from the drawing for an update: its block name (kept
  // until the user's own name, another code or a cleared text), its text
  // as read, the memo's form of it, and its line break.
  struct TLoadedCode {
    std::u16string BlockName, Text, Shown, LineBreak;
    bool NameKept = true;
  };
  std::optional<TLoadedCode> FLoaded;
  // The folder the last drawing file was opened from (none yet: the user's home).
  std::filesystem::path FDrawingFolder;
  // The drawing's codes listed; the one chosen loaded for an update.
  void ChooseDrawingCode(const TOpenDrawing& Drawing);
  // Reads the drawing file the user opens, for Button5Click.
  void ReadDrawingFile();
  // Whether the preview proposes the block name: not while a loaded code
  // keeps its own.
  bool ProposesNames() const;
  void EndLoadedName();
  // What the insertion routes read from and show in this window.
  class TRouteView;
  std::unique_ptr<TRouteView> FRouteView;

 public:
  // The controls, in their designed declaration order.
  std::unique_ptr<TButton> Button1;
  std::unique_ptr<TImage> Image1;
  std::unique_ptr<TButton> Button2;
  std::unique_ptr<TLabel> Label2;
  std::unique_ptr<TEdit> Edit2;
  std::unique_ptr<TLabel> Label3;
  std::unique_ptr<TEdit> Edit3;
  std::unique_ptr<TProgressBar> ProgressBar1;
  std::unique_ptr<TLabel> Label4;
  std::unique_ptr<TLabel> Label5;
  std::unique_ptr<TMemo> Memo1;
  std::unique_ptr<TComboBox> ComboBox2;
  std::unique_ptr<TLabel> Label7;
  std::unique_ptr<TComboBox> ComboBox1;
  std::unique_ptr<TLabel> Label6;
  std::unique_ptr<TLabel> Label8;
  std::unique_ptr<TButton> Button3;
  std::unique_ptr<TButton> Button4;
  std::unique_ptr<TCheckBox> CheckBox1;
  std::unique_ptr<TCheckBox> CheckBox2;
  std::unique_ptr<TCheckBox> CheckBox3;
  std::unique_ptr<TLabel> Label1;
  // Beyond the design.
  std::unique_ptr<TButton> Button5;
  std::unique_ptr<TComboBox> ComboBox3;

 private:
  void CreateControls();
  void BindEvents();
  // The shared steps of the three check-box handlers.
  void ChooseTarget(TCheckBox& Chosen, TCheckBox& Other1, TCheckBox& Other2);
  // A target of the list that no box offers: the three boxes cleared.
  void ChooseOtherTarget(const TCadApplication& Target);
  // Any target of the list: a box's as if its box were clicked.
  void ChooseAnyTarget(const TCadApplication& Target);
  // The window's caption, the insertion button and the list for Target.
  void ShowTarget(const TCadApplication& Target);
  // The version list's index, or that of the number typed into it (1 to 40,
  // full-width digits too); -1 for anything else.
  int VersionIndex() const;
  // A level typed into the level list: L, M, Q or H (either case, full
  // width too) selects it; anything else the last level it held.
  void TakeTypedLevel();
  // Runs an insertion route; when it fails the counter says it did not finish.
  void RunRoute(void (*Route)(TRouteWindow&, const TCadServices&));
  TEventHandler ClickHandlerOf(const TCheckBox& Box);
};
