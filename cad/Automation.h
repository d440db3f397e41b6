#pragma once
// The CAD application's automation object model, as the insertion routes use
// it (an AutoCAD-style model: application, drawing, model space, block table,
// block definition, entity, colour object, utility). Every member may raise
// EOleError. Objects are shared: the application keeps them alive as long as
// someone holds them, as automation's reference counts do.
//
// The application object is reached from a program identifier, as the
// platform does it: the identifier to a class identifier, then the running
// instance of that class, through the lookup the caller hands in. On Windows
// that is COM; elsewhere a stand-in knows the CAD identifiers and finds none
// of them running; tests hand in fakes.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cad/Variant.h"
#include "text/Words.h"

// An automation failure; the message is what the user reads.
// A failed automation call: the system's or the application's own words
// (given as a text), or a kind of ours with them inside.
class EOleError : public ESaid {
 public:
  explicit EOleError(const std::string& Text) : ESaid(TSaid{TWord::AsGiven, {{"text", Text}}}) {}
  explicit EOleError(TSaid Said) : ESaid(std::move(Said)) {}
};

class IAcadUtility {
 public:
  virtual ~IAcadUtility() = default;
  virtual void Prompt(const std::u16string& Message) = 0;
};

class IAcadColor {
 public:
  virtual ~IAcadColor() = default;
  virtual void SetRGB(std::int32_t Red, std::int32_t Green, std::int32_t Blue) = 0;
};

// An entity of a block or of model space. The members after SetTrueColor
// read a drawing; each is one call, so a reader asks each value once.
class IAcadEntity {
 public:
  virtual ~IAcadEntity() = default;
  virtual void SetTrueColor(const std::shared_ptr<IAcadColor>& Color) = 0;
  // "AcDbSolid", "AcDbBlockReference", ...
  virtual std::u16string ObjectName() = 0;
  // A solid's four corners, x y z each, in DXF order (12 numbers).
  virtual std::vector<double> Coordinates() = 0;
  // A block reference's block name, insertion point (x y z) and scales.
  virtual std::u16string Name() = 0;
  virtual std::vector<double> InsertionPoint() = 0;
  virtual double XScaleFactor() = 0;
  virtual double YScaleFactor() = 0;
  // A hatch's boundary: closed entities (here one polyline each), an outer
  // loop or a hole; then Evaluate fills it.
  virtual void AppendOuterLoop(const std::vector<std::shared_ptr<IAcadEntity>>& Loop) = 0;
  virtual void AppendInnerLoop(const std::vector<std::shared_ptr<IAcadEntity>>& Loop) = 0;
  virtual void Evaluate() = 0;
  // Removes the entity from the drawing.
  virtual void Delete() = 0;
  // A lightweight polyline's closing segment (the property Closed).
  virtual void SetClosed(bool Closed) = 0;
};

class IAcadBlock {
 public:
  virtual ~IAcadBlock() = default;
  // Points are arrays of three doubles.
  virtual std::shared_ptr<IAcadEntity> AddSolid(const TVariant& Point1, const TVariant& Point2, const TVariant& Point3,
                                                const TVariant& Point4) = 0;
  // A hatch without boundary: PatternType 0 is predefined (SOLID), not
  // associative where Associative is false.
  virtual std::shared_ptr<IAcadEntity> AddHatch(std::int32_t PatternType, const std::u16string& PatternName,
                                                bool Associative) = 0;
  // Vertices is an array of doubles, x y of each vertex in turn.
  virtual std::shared_ptr<IAcadEntity> AddLightWeightPolyline(const TVariant& Vertices) = 0;
  virtual std::u16string Name() = 0;
  // Entities 0 to Count() - 1.
  virtual std::int32_t Count() = 0;
  virtual std::shared_ptr<IAcadEntity> Item(std::int32_t Index) = 0;
  // Model space or a paper space layout.
  virtual bool IsLayout() = 0;
  // An external reference: another drawing's content.
  virtual bool IsXRef() = 0;
};

class IAcadBlocks {
 public:
  virtual ~IAcadBlocks() = default;
  virtual std::shared_ptr<IAcadBlock> Add(const TVariant& InsertionPoint, const std::u16string& Name) = 0;
  // Blocks 0 to Count() - 1, layouts and external references among them.
  virtual std::int32_t Count() = 0;
  virtual std::shared_ptr<IAcadBlock> Item(std::int32_t Index) = 0;
};

class IAcadModelSpace {
 public:
  virtual ~IAcadModelSpace() = default;
  virtual std::int32_t Count() = 0;
  // Entities 0 to Count() - 1.
  virtual std::shared_ptr<IAcadEntity> Item(std::int32_t Index) = 0;
  // Name is a block name or a DXF file path; the seventh argument of the
  // automation call is passed as omitted.
  virtual void InsertBlock(const TVariant& InsertionPoint, const std::u16string& Name, double XScale, double YScale,
                           double ZScale, std::int32_t Rotation) = 0;
};

class IAcadDocument {
 public:
  virtual ~IAcadDocument() = default;
  // The drawing's file name, as its window title shows it.
  virtual std::u16string Name() = 0;
  virtual std::shared_ptr<IAcadUtility> Utility() = 0;
  virtual std::shared_ptr<IAcadModelSpace> ModelSpace() = 0;
  virtual std::shared_ptr<IAcadBlocks> Blocks() = 0;
  // Taken as typed command-line input; a carriage return ends one input.
  virtual void SendCommand(const std::u16string& Command) = 0;
  // A system variable (SECURELOAD an integer, TRUSTEDPATHS a text); both
  // raise EOleError where the application has no such variable or refuses.
  virtual TVariant GetVariable(const std::u16string& Name) = 0;
  virtual void SetVariable(const std::u16string& Name, const TVariant& Value) = 0;
};

class IAcadApplication {
 public:
  virtual ~IAcadApplication() = default;
  // The handle of the main window.
  virtual std::intptr_t HWND() = 0;
  virtual std::shared_ptr<IAcadDocument> ActiveDocument() = 0;
  virtual std::shared_ptr<IAcadColor> GetInterfaceObject(const std::u16string& ProgId) = 0;
  // Its version as it gives it ("25.0s (LMS Tech)"); asked only where the
  // colour object's identifier carries it.
  virtual std::u16string Version() = 0;
};

// The platform's two steps from a program identifier to a running object.
class TAutomationLookup {
 public:
  virtual ~TAutomationLookup() = default;
  // The class identifier, or nothing when the identifier is not registered.
  virtual std::optional<std::u16string> ClassIdFromProgId(const std::u16string& ProgId) = 0;
  // The running instance of the class, or null when none runs.
  virtual std::shared_ptr<IAcadApplication> ActiveObject(const std::u16string& ClassId) = 0;
  // Any other failure of the two steps raises EOleError.

  // The platform's words for the two failures above (the system's, where
  // it has words of its own).
  virtual TSaid NotRegistered() { return {TWord::ClassStringInvalid, {}}; }
  virtual TSaid NotRunning() { return {TWord::OperationUnavailable, {}}; }

  // Whether one program can drive a CAD application here at all (COM on
  // Windows). Where not (Linux, where BricsCAD runs without it), the script
  // is loaded by hand and the drawing's codes are read from its file.
  virtual bool ReachesApplications() { return true; }
};

// The platform's own lookup.
std::unique_ptr<TAutomationLookup> PlatformAutomationLookup();

// The program identifier of an application of cad/CadApplications.h by its
// name (any case); nothing for another name or one without automation.
std::optional<std::u16string> ProgIdOfApplication(std::string_view Name);

// The running application under ProgId, else under the versioned
// identifiers of its entry in cad/CadApplications.h. Raises EOleError saying
// which application could not be reached and why: not registered, or not
// running (for one that may hide from automation, what to do about it).
std::shared_ptr<IAcadApplication> GetCadApplication(TAutomationLookup& Lookup, const std::u16string& ProgId);

// Automation on the calling thread while the scope lasts (COM's
// multithreaded apartment on Windows, nothing elsewhere): a thread other
// than the window's that calls the CAD application holds one, reaches the
// application itself (GetCadApplication) and releases every object it got
// before the scope ends. A thread where automation already runs keeps it.
class TAutomationThread {
 public:
  TAutomationThread();
  ~TAutomationThread();
  TAutomationThread(const TAutomationThread&) = delete;
  TAutomationThread& operator=(const TAutomationThread&) = delete;

 private:
  // Read by the Windows edition only, which starts COM.
  [[maybe_unused]] bool FStarted = false;
};

// The running application of ProgId (or a versioned identifier of its
// entry); null where it is not registered or not running, or where the
// lookup fails. Raises nothing.
std::shared_ptr<IAcadApplication> RunningCadApplication(TAutomationLookup& Lookup, const std::u16string& ProgId);

// Whether the application of ProgId runs (under it or a versioned
// identifier of its entry in cad/CadApplications.h). Raises EOleError when
// none of them is registered.
bool IsCadApplicationRunning(TAutomationLookup& Lookup, const std::u16string& ProgId);
