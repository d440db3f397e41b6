/*
 * Stands in for a CAD application so that tests can check which automation and window calls are
 * made, in what order, and what happens when one fails. A lookup leads from a program identifier
 * to a running TFakeCad, whose document hands out blocks, model space and entities. Those are
 * small objects made anew on request; they keep a reference to the application, which holds the
 * state and must outlive them. Calls that draw, insert or command write a line to the log, while
 * reads of a drawn block or entity go through TFakeDrawing::Read and leave none. Applications and
 * window calls given the same TCadLog show their lines in one common order.
 */
#pragma once
// A recording CAD application for the insertion routes: every automation
// and window call lands, in order, in one log; switches make calls fail.

#include <map>
#include <mutex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/Automation.h"
#include "cad/VariantPoint.h"
#include "cad/WindowCalls.h"
#include "drawing/ModuleSquare.h"
#include "text/TextCodec.h"

// Held by shared_ptr, since the mutex makes it uncopyable. Only Add takes the lock: look at Calls
// directly once no other thread can still be adding.
struct TCadLog {
  std::vector<std::string> Calls;
  // A hand-over's thread adds calls too.
  void Add(const std::string& Call) {
    const std::lock_guard Lock(Guard);
    Calls.push_back(Call);
  }
  std::mutex Guard;
};

// Coordinates are cut to whole numbers towards zero, so (2.9, -0.5, 0) is logged as 2,0,0. Points
// less than a unit apart can therefore give the same line.
inline std::string PointText(const TVariant& Point) {
  const TDxfPoint3D P = VariantToPoint3D(Point);
  return std::to_string(static_cast<int>(P.X)) + "," + std::to_string(static_cast<int>(P.Y)) + "," +
         std::to_string(static_cast<int>(P.Z));
}

// The open drawing a fake application serves to a reader.
struct TFakeEntity {
  std::u16string ObjectName;        // "AcDbSolid", "AcDbBlockReference", ...
  std::vector<double> Coordinates;  // a solid's 12 numbers
  std::u16string Name;              // a reference's block
  std::vector<double> Point{0, 0, 0};
  double XScale = 1, YScale = 1;
};
struct TFakeBlock {
  std::u16string Name;
  bool Layout = false, XRef = false;
  std::vector<TFakeEntity> Entities;
};
struct TFakeDrawing {
  std::u16string Name = u"Drawing1.dwg";
  std::vector<TFakeBlock> Blocks;
  std::vector<TFakeEntity> ModelSpace;
  int FailReadAfter = -1;  // this many reads succeed, then every read fails
  int Reads = 0;
  // Runs before each read, on the reading thread (a slow application).
  std::function<void()> BeforeRead;
  void Read() {
    // Runs before the check below, even for a read that will fail, so the hook may itself set
    // FailReadAfter and end the application at this very read.
    if (BeforeRead) BeforeRead();
    // A failed read is not counted, which is what makes the failure lasting. With FailReadAfter =
    // 2 the first two reads bring Reads to 2; the third throws, Reads stays 2, and so does every
    // later one throw. With 0 the first read already fails.
    if (FailReadAfter >= 0 && Reads >= FailReadAfter) throw EOleError("the application ended");
    ++Reads;
  }
};

// Pieces of a fake drawing.
inline TFakeEntity Other(const char16_t* Type) {
  TFakeEntity E;
  E.ObjectName = Type;
  return E;
}

inline TFakeBlock Block(const char16_t* Name, bool Layout, bool XRef, std::vector<TFakeEntity> Entities) {
  TFakeBlock B;
  B.Name = Name;
  B.Layout = Layout;
  B.XRef = XRef;
  B.Entities = std::move(Entities);
  return B;
}

inline TFakeEntity Solid(const TModuleSquare& S, double Scale) {
  TFakeEntity E = Other(u"AcDbSolid");
  // The corners keep the order P1 to P4, three numbers each, which makes the 12. Only X and Y are
  // scaled: a corner (1, 2, 0) at Scale 2.5 becomes 2.5, 5, 0.
  for (const TDxfPoint3D& P : {S.P1, S.P2, S.P3, S.P4})
    for (const double V : {P.X * Scale, P.Y * Scale, P.Z}) E.Coordinates.push_back(V);
  return E;
}

// A block as our routes make it: the background first, then a solid per
// dark module (or rectangle), Scale drawing units per module.
inline TFakeBlock SymbolBlock(const std::u16string& Name, const std::u16string& Text, TErrorCorrectionOrdinal Level,
                              TBlockGeometry Geometry = TBlockGeometry::Modules, double Scale = 1) {
  const TForcedVersionScope Smallest(0);  // whatever a window left there
  TQRCodeSymbol S;
  // Both writes under one lock give a single encoding at EndUpdate, and it must be done before
  // Columns and Rows are asked for below.
  S.BeginUpdate();
  S.SetData(Text);
  S.SetErrorCorrectionOrdinal(Level);
  S.EndUpdate(true);
  TFakeBlock Made;
  Made.Name = Name;
  Made.Entities.push_back(Solid(BackgroundSquare(S.Columns(), S.Rows()), Scale));
  VisitDarkSquares(S, Geometry, {},
                   [&](const TModuleSquare& Square) { Made.Entities.push_back(Solid(Square, Scale)); });
  return Made;
}

// The tie to a block is its name alone and nothing here checks it: a reader finds the block only
// if TFakeDrawing::Blocks has one of that name. The one Scale serves both axes.
inline TFakeEntity Reference(const std::u16string& Name, double X, double Y, double Scale = 1) {
  TFakeEntity E = Other(u"AcDbBlockReference");
  E.Name = Name;
  E.Point = {X, Y, 0};
  E.XScale = E.YScale = Scale;
  return E;
}

class TFakeCad : public IAcadApplication {
 public:
  TFakeDrawing Drawing;
  // The switches of one application.
  std::string Name;
  // The same number as TFakeWindowCalls::Foreground, so by default the application's window is the
  // one found in front; change either to make them differ.
  std::intptr_t Window = 77;
  // When false, InsertBlock still returns normally and is logged, but the model space count does
  // not grow: an insertion that failed without an error.
  bool InsertAddsEntity = true;
  int FailAddSolidAfter = -1;  // this many solids succeed, then AddSolid fails
  bool FailActiveDocument = false;
  // System variables GetVariable knows (none: an application without them)
  // and whether SetVariable changes them.
  std::map<std::u16string, TVariant> Variables;
  bool SetsVariables = true;
  // Runs inside SendCommand: one that waits for the user returns when it does.
  std::function<void()> OnSendCommand;
  // Blocks inserted so far; the model space adds them to the drawing's own entities when it
  // counts.
  int Entities = 0;
  // Counted over all blocks of this application, not per block, and compared with
  // FailAddSolidAfter.
  int Solids = 0;

  TFakeCad(std::string AppName, std::shared_ptr<TCadLog> Log) : Name(std::move(AppName)), FLog(std::move(Log)) {}

  std::intptr_t HWND() override {
    FLog->Add(Name + " HWND");
    return Window;
  }
  // Defined after the fake_cad types, because it creates one of them and they in turn use the
  // members of a complete TFakeCad.
  std::shared_ptr<IAcadDocument> ActiveDocument() override;
  std::shared_ptr<IAcadColor> GetInterfaceObject(const std::u16string& ProgId) override;
  std::u16string AppVersion = u"25.0s (LMS Tech)";
  std::u16string Version() override {
    FLog->Add(Name + " Version");
    return AppVersion;
  }
  TCadLog& Log() { return *FLog; }

 private:
  std::shared_ptr<TCadLog> FLog;
};

namespace fake_cad {

struct TColor : IAcadColor {
  TFakeCad& App;
  explicit TColor(TFakeCad& A) : App(A) {}
  void SetRGB(std::int32_t R, std::int32_t G, std::int32_t B) override {
    App.Log().Add(App.Name + " SetRGB " + std::to_string(R) + "," + std::to_string(G) + "," + std::to_string(B));
  }
};

struct TEntity : IAcadEntity {
  TFakeCad& App;
  // Points into the vectors of TFakeDrawing, so these must not grow or be replaced while an entity
  // read from them is still in use. Null for an entity just added by a route.
  const TFakeEntity* Read = nullptr;  // a drawn entity's values
  explicit TEntity(TFakeCad& A, const TFakeEntity* R = nullptr) : App(A), Read(R) {}
  void SetTrueColor(const std::shared_ptr<IAcadColor>&) override { App.Log().Add(App.Name + " TrueColor"); }
  // Each property asked for costs one read: ObjectName and then Coordinates use up two of
  // FailReadAfter. The read is counted before the null check, so asking a new entity for a value
  // costs one too.
  const TFakeEntity& Drawn() {
    App.Drawing.Read();
    if (!Read) throw EOleError("a new entity has no values here");
    return *Read;
  }
  std::u16string ObjectName() override { return Drawn().ObjectName; }
  std::vector<double> Coordinates() override { return Drawn().Coordinates; }
  std::u16string Name() override { return Drawn().Name; }
  std::vector<double> InsertionPoint() override { return Drawn().Point; }
  double XScaleFactor() override { return Drawn().XScale; }
  double YScaleFactor() override { return Drawn().YScale; }
  // A hatch's loops, each by the vertices of its polylines.
  void AppendOuterLoop(const std::vector<std::shared_ptr<IAcadEntity>>& Loop) override {
    Append("AppendOuterLoop", Loop);
  }
  void AppendInnerLoop(const std::vector<std::shared_ptr<IAcadEntity>>& Loop) override {
    Append("AppendInnerLoop", Loop);
  }
  void Evaluate() override { App.Log().Add(App.Name + " Evaluate"); }
  void Delete() override { App.Log().Add(App.Name + " Delete"); }
  void SetClosed(bool Closed) override { App.Log().Add(App.Name + " Closed " + (Closed ? "true" : "false")); }
  std::string Vertices;  // a polyline's, as it was added
  void Append(const char* Member, const std::vector<std::shared_ptr<IAcadEntity>>& Loop) {
    std::string Line = App.Name + " " + Member;
    // Only a polyline has Vertices; another entity shows as empty brackets. A square loop logs as
    // [0 0 4 0 4 4 0 4]. The cast to a reference throws std::bad_cast for an entity that is not
    // one of these fakes.
    for (const auto& Part : Loop) Line += " [" + dynamic_cast<const TEntity&>(*Part).Vertices + "]";
    App.Log().Add(Line);
  }
};

struct TBlock : IAcadBlock {
  TFakeCad& App;
  const TFakeBlock* Read = nullptr;  // a drawn block
  explicit TBlock(TFakeCad& A, const TFakeBlock* R = nullptr) : App(A), Read(R) {}
  const TFakeBlock& Drawn() {
    App.Drawing.Read();
    if (!Read) throw EOleError("a new block has no values here");
    return *Read;
  }
  std::u16string Name() override { return Drawn().Name; }
  std::int32_t Count() override { return static_cast<std::int32_t>(Drawn().Entities.size()); }
  std::shared_ptr<IAcadEntity> Item(std::int32_t Index) override {
    // One read for the entity itself, before any of its properties. An index out of range,
    // negative ones included since the cast makes them huge, throws std::out_of_range and not
    // EOleError.
    return std::make_shared<TEntity>(App, &Drawn().Entities.at(static_cast<std::size_t>(Index)));
  }
  bool IsLayout() override { return Drawn().Layout; }
  bool IsXRef() override { return Drawn().XRef; }
  std::shared_ptr<IAcadEntity> AddHatch(std::int32_t Type, const std::u16string& Pattern, bool Associative) override {
    App.Log().Add(App.Name + " AddHatch " + std::to_string(Type) + " " + UTF16ToUTF8(Pattern) + " " +
                  (Associative ? "true" : "false"));
    return std::make_shared<TEntity>(App);
  }
  std::shared_ptr<IAcadEntity> AddLightWeightPolyline(const TVariant& Points) override {
    auto Polyline = std::make_shared<TEntity>(App);
    // Points is a flat array of numbers, written in order and cut to whole ones: 0, 0, 2.5, 0
    // becomes "0 0 2 0". The text is kept on the entity so that a hatch loop can name its polyline
    // later.
    for (const TVariant& V : Points.AsArray())
      Polyline->Vertices += (Polyline->Vertices.empty() ? "" : " ") + std::to_string(static_cast<int>(V.AsDouble()));
    App.Log().Add(App.Name + " AddLightWeightPolyline " + Polyline->Vertices);
    return Polyline;
  }
  std::shared_ptr<IAcadEntity> AddSolid(const TVariant& P1, const TVariant& P2, const TVariant& P3,
                                        const TVariant& P4) override {
    // Checked before counting and logging, so a refused solid leaves no line and the count stays
    // put, making later calls fail as well. With FailAddSolidAfter = 1 the first solid is logged
    // and the second throws.
    if (App.FailAddSolidAfter >= 0 && App.Solids >= App.FailAddSolidAfter) throw EOleError("AddSolid failed");
    ++App.Solids;
    App.Log().Add(App.Name + " AddSolid " + PointText(P1) + " " + PointText(P2) + " " + PointText(P3) + " " +
                  PointText(P4));
    return std::make_shared<TEntity>(App);
  }
};

struct TBlocks : IAcadBlocks {
  TFakeCad& App;
  explicit TBlocks(TFakeCad& A) : App(A) {}
  std::shared_ptr<IAcadBlock> Add(const TVariant& Point, const std::u16string& Name) override {
    // The new block is only logged. It does not join Drawing.Blocks, so Count and Item still show
    // the drawing as the test set it up.
    App.Log().Add(App.Name + " Blocks.Add " + PointText(Point) + " " + UTF16ToUTF8(Name));
    return std::make_shared<TBlock>(App);
  }
  std::int32_t Count() override {
    App.Drawing.Read();
    return static_cast<std::int32_t>(App.Drawing.Blocks.size());
  }
  std::shared_ptr<IAcadBlock> Item(std::int32_t Index) override {
    App.Drawing.Read();
    return std::make_shared<TBlock>(App, &App.Drawing.Blocks.at(static_cast<std::size_t>(Index)));
  }
};

struct TModelSpace : IAcadModelSpace {
  TFakeCad& App;
  explicit TModelSpace(TFakeCad& A) : App(A) {}
  std::int32_t Count() override {
    // Logged, and not a read: it neither counts towards FailReadAfter nor fails by it, unlike the
    // count of blocks. Three drawn entities and one insertion give 4.
    App.Log().Add(App.Name + " Count");
    return App.Entities + static_cast<std::int32_t>(App.Drawing.ModelSpace.size());
  }
  void InsertBlock(const TVariant& Point, const std::u16string& Name, double X, double Y, double Z,
                   std::int32_t Rotation) override {
    // The scales are doubles and std::to_string writes six decimals, so a scale of 1 appears as
    // 1.000000, while the rotation is a plain integer.
    App.Log().Add(App.Name + " InsertBlock " + PointText(Point) + " " + UTF16ToUTF8(Name) + " " + std::to_string(X) +
                  " " + std::to_string(Y) + " " + std::to_string(Z) + " " + std::to_string(Rotation));
    if (App.InsertAddsEntity) ++App.Entities;
  }
  std::shared_ptr<IAcadEntity> Item(std::int32_t Index) override {
    App.Drawing.Read();
    // What the routes inserted lies after the drawing's own entities.
    static const TFakeEntity Inserted = [] {
      TFakeEntity E;
      E.ObjectName = u"AcDbBlockReference";
      return E;
    }();
    const auto At = static_cast<std::size_t>(Index);
    // With 3 drawn entities, indexes 0 to 2 give those and 3 or more gives the inserted reference,
    // with no upper check against Count.
    return std::make_shared<TEntity>(App, At < App.Drawing.ModelSpace.size() ? &App.Drawing.ModelSpace[At] : &Inserted);
  }
};

struct TUtility : IAcadUtility {
  TFakeCad& App;
  explicit TUtility(TFakeCad& A) : App(A) {}
  void Prompt(const std::u16string& Message) override { App.Log().Add(App.Name + " Prompt " + UTF16ToUTF8(Message)); }
};

struct TDocument : IAcadDocument {
  TFakeCad& App;
  explicit TDocument(TFakeCad& A) : App(A) {}
  std::u16string Name() override {
    App.Drawing.Read();
    return App.Drawing.Name;
  }
  std::shared_ptr<IAcadUtility> Utility() override { return std::make_shared<TUtility>(App); }
  std::shared_ptr<IAcadModelSpace> ModelSpace() override { return std::make_shared<TModelSpace>(App); }
  std::shared_ptr<IAcadBlocks> Blocks() override { return std::make_shared<TBlocks>(App); }
  void SendCommand(const std::u16string& Command) override {
    // Logged before the hook runs, so whatever the hook causes to be logged comes after the
    // command.
    App.Log().Add(App.Name + " SendCommand " + UTF16ToUTF8(Command));
    if (App.OnSendCommand) App.OnSendCommand();
  }
  TVariant GetVariable(const std::u16string& Name) override {
    App.Log().Add(App.Name + " GetVariable " + UTF16ToUTF8(Name));
    const auto Found = App.Variables.find(Name);
    if (Found == App.Variables.end()) throw EOleError("no such variable");
    return Found->second;
  }
  void SetVariable(const std::u16string& Name, const TVariant& Value) override {
    App.Log().Add(App.Name + " SetVariable " + UTF16ToUTF8(Name));
    // Only a variable the test put into Variables can be set; an unknown one is refused like a
    // locked one. The attempt is already in the log by then, without its value.
    if (!App.SetsVariables || !App.Variables.contains(Name)) throw EOleError("refused");
    App.Variables[Name] = Value;
  }
};

}  // namespace fake_cad

inline std::shared_ptr<IAcadDocument> TFakeCad::ActiveDocument() {
  // Logged before it can fail, so a refused request still shows. Each call gives a new document
  // object, but all of them work on the same Drawing and counters.
  FLog->Add(Name + " ActiveDocument");
  if (FailActiveDocument) throw EOleError("no drawing");
  return std::make_shared<fake_cad::TDocument>(*this);
}

inline std::shared_ptr<IAcadColor> TFakeCad::GetInterfaceObject(const std::u16string& ProgId) {
  // The identifier is recorded but not checked: any ProgId yields a colour object, so a test must
  // compare the log line to verify it.
  FLog->Add(Name + " GetInterfaceObject " + UTF16ToUTF8(ProgId));
  return std::make_shared<fake_cad::TColor>(*this);
}

// Program identifiers registered, and the applications running under them.
class TFakeLookup : public TAutomationLookup {
 public:
  // Keyed by program identifier, without the CLSID: prefix. One that is in Registered but not here
  // is an application installed but not running.
  std::map<std::u16string, std::shared_ptr<TFakeCad>> Running;
  std::vector<std::u16string> Registered = {u"BricscadApp.AcadApplication", u"PCAD_AC_X.AcadApplication",
                                            u"DraftSight_AC_X.AcadApplication"};
  std::optional<std::u16string> ClassIdFromProgId(const std::u16string& ProgId) override {
    for (const auto& Id : Registered)
      if (Id == ProgId) return u"CLSID:" + ProgId;
    return std::nullopt;
  }
  std::shared_ptr<IAcadApplication> ActiveObject(const std::u16string& ClassId) override {
    // Removes the six characters of "CLSID:" that ClassIdFromProgId put in front, so
    // "CLSID:PCAD_AC_X.AcadApplication" finds the key "PCAD_AC_X.AcadApplication". A ClassId
    // shorter than six characters makes substr throw.
    const auto Found = Running.find(ClassId.substr(6));
    return Found == Running.end() ? nullptr : Found->second;
  }
};

// Window calls and waits, recorded; no test sleeps for real.
class TFakeWindowCalls : public TWindowCalls {
 public:
  // Stays as the test set it: OpenIcon is logged but does not clear it.
  bool Iconic = false;
  // SetForegroundWindow does not change this, so another number here plays a system that refused
  // to bring the window to the front.
  std::intptr_t Foreground = 77;  // the window in front after SetForegroundWindow
  explicit TFakeWindowCalls(std::shared_ptr<TCadLog> Log) : FLog(std::move(Log)) {}
  bool IsIconic(std::intptr_t) override {
    FLog->Add("IsIconic");
    return Iconic;
  }
  void OpenIcon(std::intptr_t) override { FLog->Add("OpenIcon"); }
  void SetForegroundWindow(std::intptr_t W) override { FLog->Add("SetForegroundWindow " + std::to_string(W)); }
  std::intptr_t GetForegroundWindow() override {
    FLog->Add("GetForegroundWindow");
    return Foreground;
  }
  void EscapeKey(bool Down) override { FLog->Add(Down ? "Escape down" : "Escape up"); }
  void Sleep(std::int32_t Milliseconds) override { FLog->Add("Sleep " + std::to_string(Milliseconds)); }

 private:
  std::shared_ptr<TCadLog> FLog;
};
