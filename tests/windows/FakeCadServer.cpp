// A stand-in CAD application for the tests of the COM route: it puts its
// application object into the running object table under the class
// identifier it is given, answers the members the insertion routes call,
// and writes every call with its arguments, one line each, to a log file.
//
//   fake_cad.exe --clsid {GUID} --log FILE [--fail-at N] [--exit-at N]
//                [--no-insert] [--iconic] [--drawing FILE.dxf]
//                [--secureload N [--trustedpaths TEXT] [--refuse-set]]
//                [--send-waits FILE]
//
// --fail-at N: the Nth call fails with an automation exception.
// --exit-at N: the process ends at the Nth call, without an answer.
// --no-insert: InsertBlock adds nothing, so Count stays.
// --iconic: the main window starts minimised.
// --drawing: the open drawing's blocks (with a *Model_Space and a
//   *Paper_Space layout block, as CAD applications list them) and model
//   space, from an ASCII DXF: SOLIDs and INSERTs are served through the
//   reading members, every other entity by its type only. Names are read
//   in the file's $DWGCODEPAGE (ANSI_932: code page 932; else UTF-8).
// --secureload: the document's GetVariable answers SECURELOAD (N) and
//   TRUSTEDPATHS (TEXT, empty by default), and SetVariable changes
//   TRUSTEDPATHS unless --refuse-set; without it both fail, as in an
//   application that has no such variables.
// --send-waits: SendCommand returns only once FILE exists (as IJCAD's
//   returns once the user has placed the block).
// Name lookups are logged as "? Kind.Member"; calls as "Kind.Member how
// arguments", where how is get, put or call.

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// One COM class plays all these roles. The kind picks the member list in Members, the prefix in
// the log and the branch in Read, so a new kind needs an entry in each place that applies to it.
enum class TKind { Application, Document, Utility, ModelSpace, Blocks, Block, Entity, Color };

const char* KindName(TKind Kind) {
  switch (Kind) {
    case TKind::Application: return "Application";
    case TKind::Document: return "Document";
    case TKind::Utility: return "Utility";
    case TKind::ModelSpace: return "ModelSpace";
    case TKind::Blocks: return "Blocks";
    case TKind::Block: return "Block";
    case TKind::Entity: return "Entity";
    case TKind::Color: return "Color";
  }
  return "?";
}

// The members of each kind; the DISPID is the position plus one.
const std::map<TKind, std::vector<std::wstring>> Members = {
    {TKind::Application, {L"HWND", L"ActiveDocument", L"GetInterfaceObject", L"Version"}},
    {TKind::Document, {L"Utility", L"ModelSpace", L"Blocks", L"SendCommand", L"Name", L"GetVariable", L"SetVariable"}},
    {TKind::Utility, {L"Prompt"}},
    {TKind::ModelSpace, {L"Count", L"InsertBlock", L"Item"}},
    {TKind::Blocks, {L"Add", L"Count", L"Item"}},
    {TKind::Block,
     {L"AddSolid", L"Name", L"Count", L"Item", L"IsLayout", L"IsXRef", L"AddHatch", L"AddLightWeightPolyline"}},
    {TKind::Entity,
     {L"TrueColor", L"ObjectName", L"Coordinates", L"Name", L"InsertionPoint", L"XScaleFactor", L"YScaleFactor",
      L"AppendOuterLoop", L"AppendInnerLoop", L"Evaluate", L"Delete", L"Closed"}},
    {TKind::Color, {L"SetRGB"}},
};

// Converts in two passes, first for the size and then for the bytes. The length is passed
// explicitly, so no terminator is counted and embedded nulls survive. Zero is answered beforehand
// because the conversion function treats a zero length as an error.
std::string Utf8(const wchar_t* Text, std::size_t Length) {
  if (Length == 0) return {};
  const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, static_cast<int>(Length), nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, static_cast<int>(Length), Out.data(), Size, nullptr, nullptr);
  return Out;
}

// %g keeps six significant digits and drops trailing zeros, so 2.50 is logged as 2.5 and 1234567
// as 1.23457e+06. Tests that compare log lines depend on this form.
std::string Number(double Value) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%g", Value);
  return Text;
}

// The open drawing, as loaded from --drawing.
struct TDrawnEntity {
  std::wstring ObjectName;
  // Four corners of x, y and z in a row: corner N starts at index N * 3, so the last one fills 9
  // to 11.
  double Corners[12] = {};  // a solid's
  std::wstring Name;        // a reference's block
  double Point[3] = {};
  double XScale = 1, YScale = 1;
};
// Served objects point straight at these structures and at the entities inside them, so the
// vectors must not grow or shrink once the first object has been handed out.
struct TDrawnBlock {
  std::wstring Name;
  bool Layout = false, XRef = false;
  std::vector<TDrawnEntity> Entities;
};
struct TDrawing {
  std::wstring Name = L"Drawing1.dwg";
  std::vector<TDrawnBlock> Blocks;
  std::vector<TDrawnEntity> ModelSpace;
};

class TFakeObject;

// The state that all served objects share: options from the command line, the loaded drawing, the
// log and the counters. It has no lock, because calls are delivered on the one thread that runs
// the message loop.
struct TServer {
  TDrawing Drawing;
  FILE* Log = nullptr;
  // Counts Invoke calls with a valid member number; name lookups are not counted. The first call
  // is 1, so the -1 in FailAt and ExitAt never matches.
  long Calls = 0;
  long FailAt = -1;
  long ExitAt = -1;
  bool Inserts = true;
  // Insertions made by InsertBlock, kept apart from the drawing's own entities; ModelSpace.Count
  // reports the sum of the two.
  long Entities = 0;
  HWND Window = nullptr;
  // The system variables of --secureload; none without it.
  bool HasVariables = false;
  long SecureLoad = 0;
  std::wstring TrustedPaths;
  bool TakesVariables = true;
  std::wstring SendWaitsFor;                          // --send-waits
  std::vector<std::unique_ptr<TFakeObject>> Objects;  // alive until the process ends
  TFakeObject* Color = nullptr;

  // Flushed after every line, so that another process can follow the log while this one runs and
  // nothing written is lost when ExitProcess ends it in the middle of a call.
  void Write(const std::string& Line) {
    std::fputs(Line.c_str(), Log);
    std::fputc('\n', Log);
    std::fflush(Log);
  }
  TFakeObject* Make(TKind Kind);
};

TServer Server;

std::string Describe(const VARIANT& Value);

// A late-bound automation object. A client first turns a member name into a number with
// GetIDsOfNames, then passes the number to Invoke, which logs the call, applies the failure
// options and leaves the result to Answer.
class TFakeObject : public IDispatch {
 public:
  explicit TFakeObject(TKind Kind) : FKind(Kind) {}
  virtual ~TFakeObject() = default;
  // What a block or an entity of the drawing serves; none for new ones.
  const TDrawnBlock* Block = nullptr;
  // Not owned: both pointers lead into Server.Drawing. While they are null, the reading members
  // answer E_INVALIDARG.
  const TDrawnEntity* Entity = nullptr;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override {
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, IID_IDispatch)) {
      *Object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  // The server keeps every object; the counts only tell who still holds one.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }
  // Reaching zero deletes nothing, since Server.Objects owns the object. Pointers such as
  // Server.Color therefore stay valid after a client has let go.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&FReferences)); }
  // No type information is offered, which leaves clients only the route through names.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names match without regard to case, so "item" asked of Blocks gives 3, its position 2 plus
  // one. Every name is logged and resolved even after one has failed; a single unknown name makes
  // the whole lookup return DISP_E_UNKNOWNNAME.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* Names, UINT Count, LCID, DISPID* Ids) override {
    const std::vector<std::wstring>& Known = Members.at(FKind);
    HRESULT Result = S_OK;
    for (UINT I = 0; I < Count; ++I) {
      Server.Write(std::string("? ") + KindName(FKind) + "." + Utf8(Names[I], wcslen(Names[I])));
      Ids[I] = DISPID_UNKNOWN;
      for (std::size_t M = 0; M < Known.size(); ++M)
        if (_wcsicmp(Known[M].c_str(), Names[I]) == 0) Ids[I] = static_cast<DISPID>(M + 1);
      if (Ids[I] == DISPID_UNKNOWN) Result = DISP_E_UNKNOWNNAME;
    }
    return Result;
  }
  // The order matters: the line is built first, then the call is counted, then the exit and
  // failure options are checked, and only then is the member carried out. A call made to fail thus
  // leaves its line in the log but changes nothing else.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID Id, REFIID, LCID, WORD Flags, DISPPARAMS* Parameters, VARIANT* Result,
                                   EXCEPINFO* Exception, UINT*) override {
    const std::vector<std::wstring>& Known = Members.at(FKind);
    if (Id < 1 || static_cast<std::size_t>(Id) > Known.size()) return DISP_E_MEMBERNOTFOUND;
    const std::wstring& Member = Known[static_cast<std::size_t>(Id - 1)];
    std::string Line = std::string(KindName(FKind)) + "." + Utf8(Member.c_str(), Member.size());
    // Clients may set the method and property-get flags together when they cannot tell which one
    // applies; such a call is logged as "call". A property put is tested first and wins over both.
    Line += (Flags & DISPATCH_PROPERTYPUT) ? " put" : (Flags & DISPATCH_METHOD) ? " call" : " get";
    // Arguments arrive last first.
    for (UINT I = Parameters->cArgs; I-- > 0;) Line += " " + Describe(Parameters->rgvarg[I]);
    ++Server.Calls;
    // ExitProcess never returns, so the caller is left with a broken connection instead of a
    // result. The line is written before that, marked EXIT.
    if (Server.Calls == Server.ExitAt) {
      Server.Write("EXIT " + Line);
      ExitProcess(3);
    }
    // Only the call with exactly this number fails. The count moves on, so the calls after it are
    // answered normally again.
    if (Server.Calls == Server.FailAt) {
      Server.Write("FAIL " + Line);
      if (Exception) {
        *Exception = EXCEPINFO{};
        Exception->scode = E_FAIL;
        Exception->bstrDescription = SysAllocString(L"fake failure");
      }
      return DISP_E_EXCEPTION;
    }
    Server.Write(Line);
    // Members that return nothing leave the result as it is here, an empty variant.
    if (Result) VariantInit(Result);
    // Checked after the line is written, so a refused variable access still appears in the log and
    // still counts as a call.
    if ((Member == L"GetVariable" || Member == L"SetVariable") && !Server.HasVariables) {
      if (Exception) {
        *Exception = EXCEPINFO{};
        Exception->scode = E_INVALIDARG;
        Exception->bstrDescription = SysAllocString(L"no such variable");
      }
      return DISP_E_EXCEPTION;
    }
    return Answer(Member, Parameters, Result);
  }

 private:
  // Hands out an object, new on every request except for the colour, so asking twice for the same
  // block gives two objects over the same data. A caller that passes no result gets success and
  // nothing is made.
  HRESULT Object(TKind Kind, VARIANT* Result, const TDrawnBlock* OfBlock = nullptr,
                 const TDrawnEntity* OfEntity = nullptr) {
    if (!Result) return S_OK;
    // There is a single colour object for the whole run, so that Describe can recognise it when a
    // client passes it back as an argument.
    TFakeObject* Made = Kind == TKind::Color && Server.Color ? Server.Color : Server.Make(Kind);
    Made->Block = OfBlock;
    Made->Entity = OfEntity;
    if (Kind == TKind::Color) Server.Color = Made;
    // This reference belongs to the caller, who releases it along with the variant.
    Made->AddRef();
    Result->vt = VT_DISPATCH;
    Result->pdispVal = Made;
    return S_OK;
  }

  static HRESULT Text(const std::wstring& Value, VARIANT* Result) {
    if (!Result) return S_OK;
    Result->vt = VT_BSTR;
    // The string is allocated with its length and becomes the caller's to free.
    Result->bstrVal = SysAllocStringLen(Value.data(), static_cast<UINT>(Value.size()));
    return S_OK;
  }
  static HRESULT Integer(long Value, VARIANT* Result) {
    if (!Result) return S_OK;
    Result->vt = VT_I4;
    Result->lVal = Value;
    return S_OK;
  }
  static HRESULT Flag(bool Value, VARIANT* Result) {
    if (!Result) return S_OK;
    Result->vt = VT_BOOL;
    // An automation Boolean is -1 for true, not 1, so the C++ value cannot simply be assigned.
    Result->boolVal = Value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  static HRESULT Numbers(const double* Values, ULONG Count, VARIANT* Result) {
    if (!Result) return S_OK;
    SAFEARRAY* Array = SafeArrayCreateVector(VT_R8, 0, Count);
    // SafeArrayPutElement copies the number, so the cast that removes const does not lead to a
    // write into the drawing. The array starts at index 0.
    for (LONG I = 0; I < static_cast<LONG>(Count); ++I) SafeArrayPutElement(Array, &I, const_cast<double*>(&Values[I]));
    Result->vt = VT_ARRAY | VT_R8;
    Result->parray = Array;
    return S_OK;
  }
  static HRESULT Number(double Value, VARIANT* Result) {
    if (!Result) return S_OK;
    Result->vt = VT_R8;
    Result->dblVal = Value;
    return S_OK;
  }
  // The index argument of Item, if it is one within Size.
  static bool IndexOf(const DISPPARAMS* Parameters, std::size_t Size, std::size_t& Index) {
    // Accepts exactly one argument, a 32-bit integer passed by value. Indexes count from zero:
    // with Size 2, 0 and 1 are valid, while 2 and -1 are refused.
    if (Parameters->cArgs != 1 || Parameters->rgvarg[0].vt != VT_I4) return false;
    const LONG Value = Parameters->rgvarg[0].lVal;
    if (Value < 0 || static_cast<std::size_t>(Value) >= Size) return false;
    Index = static_cast<std::size_t>(Value);
    return true;
  }

  // The reading members; E_INVALIDARG for a member the object has no value of.
  HRESULT Read(const std::wstring& Member, const DISPPARAMS* Parameters, VARIANT* Result) {
    const TDrawing& D = Server.Drawing;
    std::size_t Index = 0;
    // Within each kind the named properties are tested first, and what remains is treated as Item
    // with an index. A property added to the list in Answer needs its own test before that point,
    // or it would be refused for lacking an index.
    switch (FKind) {
      case TKind::Document: return Text(D.Name, Result);
      case TKind::Blocks:
        if (Member == L"Count") return Integer(static_cast<long>(D.Blocks.size()), Result);
        if (!IndexOf(Parameters, D.Blocks.size(), Index)) return E_INVALIDARG;
        return Object(TKind::Block, Result, &D.Blocks[Index]);
      case TKind::ModelSpace:
        if (!IndexOf(Parameters, D.ModelSpace.size(), Index)) return E_INVALIDARG;
        return Object(TKind::Entity, Result, nullptr, &D.ModelSpace[Index]);
      case TKind::Block:
        if (!Block) return E_INVALIDARG;
        if (Member == L"Name") return Text(Block->Name, Result);
        if (Member == L"Count") return Integer(static_cast<long>(Block->Entities.size()), Result);
        if (Member == L"IsLayout") return Flag(Block->Layout, Result);
        if (Member == L"IsXRef") return Flag(Block->XRef, Result);
        if (!IndexOf(Parameters, Block->Entities.size(), Index)) return E_INVALIDARG;
        return Object(TKind::Entity, Result, nullptr, &Block->Entities[Index]);
      case TKind::Entity: {
        if (!Entity) return E_INVALIDARG;
        // Geometry is tied to the entity's type: Coordinates asked of a block reference, or
        // InsertionPoint of a solid, gives E_INVALIDARG, not zeros.
        const bool Solid = Entity->ObjectName == L"AcDbSolid", Reference = Entity->ObjectName == L"AcDbBlockReference";
        if (Member == L"ObjectName") return Text(Entity->ObjectName, Result);
        if (Member == L"Coordinates" && Solid) return Numbers(Entity->Corners, 12, Result);
        if (Member == L"Name" && Reference) return Text(Entity->Name, Result);
        if (Member == L"InsertionPoint" && Reference) return Numbers(Entity->Point, 3, Result);
        if (Member == L"XScaleFactor" && Reference) return Number(Entity->XScale, Result);
        if (Member == L"YScaleFactor" && Reference) return Number(Entity->YScale, Result);
        return E_INVALIDARG;
      }
      default: return E_INVALIDARG;
    }
  }

  // Tests run from top to bottom and mostly look at the name alone, because GetIDsOfNames and
  // Invoke have already limited the names to those of this kind. Names shared by several kinds,
  // such as Count and Item, go on to Read, which separates them by kind.
  HRESULT Answer(const std::wstring& Member, const DISPPARAMS* Parameters, VARIANT* Result) {
    if (Member == L"HWND" && Result) {
      Result->vt = VT_I4;
      // Window handles carry only 32 significant bits even in a 64-bit process, so the cut to a
      // long loses nothing.
      Result->lVal = static_cast<LONG>(reinterpret_cast<std::intptr_t>(Server.Window));
      return S_OK;
    }
    // Has to come before the hand-over to Read, whose ModelSpace branch knows only Item and would
    // refuse Count for want of an index.
    if (Member == L"Count" && FKind == TKind::ModelSpace && Result) {
      Result->vt = VT_I4;
      Result->lVal = Server.Entities + static_cast<long>(Server.Drawing.ModelSpace.size());
      return S_OK;
    }
    // These answer from the loaded drawing alone. An entity added by InsertBlock raises Count but
    // cannot be fetched through Item.
    if (Member == L"Name" || Member == L"Count" || Member == L"Item" || Member == L"IsLayout" || Member == L"IsXRef" ||
        Member == L"ObjectName" || Member == L"Coordinates" || Member == L"InsertionPoint" ||
        Member == L"XScaleFactor" || Member == L"YScaleFactor")
      return Read(Member, Parameters, Result);
    if (Member == L"ActiveDocument") return Object(TKind::Document, Result);
    if (Member == L"GetInterfaceObject") return Object(TKind::Color, Result);
    if (Member == L"Version") return Text(L"25.0s (LMS Tech)", Result);
    if (Member == L"Utility") return Object(TKind::Utility, Result);
    if (Member == L"ModelSpace") return Object(TKind::ModelSpace, Result);
    if (Member == L"Blocks") return Object(TKind::Blocks, Result);
    // The new block has no drawn data behind it and does not join Drawing.Blocks, so Blocks.Count
    // stays the same.
    if (Member == L"Add") return Object(TKind::Block, Result);
    // Arguments arrive last first: the name is the last.
    const auto Argument = [&](UINT FromEnd) -> std::wstring {
      if (!Parameters || Parameters->cArgs <= FromEnd) return {};
      // FromEnd counts from the end of the array, which is the order the caller wrote. For
      // SetVariable(name, value), cArgs is 2: Argument(0) reads rgvarg[1], the name, and
      // Argument(1) reads rgvarg[0], the value. A missing argument or one that is not a string
      // reads as empty.
      const VARIANT& Value = Parameters->rgvarg[Parameters->cArgs - 1 - FromEnd];
      return Value.vt == VT_BSTR && Value.bstrVal ? std::wstring(Value.bstrVal, SysStringLen(Value.bstrVal))
                                                  : std::wstring();
    };
    if (Member == L"SendCommand" && !Server.SendWaitsFor.empty()) {
      while (GetFileAttributesW(Server.SendWaitsFor.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(20);
      // Invoke has already logged the call itself, so the log shows two lines, and the time
      // between them is how long the caller was kept waiting. The wait sleeps on the message
      // loop's thread, so no window message is handled meanwhile.
      Server.Write("SendCommand returns");
      return S_OK;
    }
    if (Member == L"GetVariable") {
      if (Argument(0) == L"SECURELOAD") return Integer(Server.SecureLoad, Result);
      if (Argument(0) == L"TRUSTEDPATHS") return Text(Server.TrustedPaths, Result);
      return E_INVALIDARG;
    }
    if (Member == L"SetVariable") {
      // A refused change still reports success, as does setting any other variable. A client
      // learns whether the value was taken only by reading it back with GetVariable.
      if (Argument(0) == L"TRUSTEDPATHS" && Server.TakesVariables) Server.TrustedPaths = Argument(1);
      return S_OK;
    }
    if (Member == L"AddSolid" || Member == L"AddHatch" || Member == L"AddLightWeightPolyline")
      return Object(TKind::Entity, Result);
    if (Member == L"InsertBlock") {
      // Succeeds with an empty result in place of an entity, so the caller can notice only from
      // the result or from the unchanged Count.
      if (!Server.Inserts) return S_OK;
      ++Server.Entities;
      return Object(TKind::Entity, Result);
    }
    // Members without an effect here end up at this line, among them Prompt, SetRGB, Evaluate and
    // Delete: logged, successful and without a value.
    return S_OK;
  }

  TKind FKind;
  LONG FReferences = 0;
};

// The vector holds pointers, so the objects themselves stay where they are when it grows, and
// addresses given out earlier remain good.
TFakeObject* TServer::Make(TKind Kind) {
  Objects.push_back(std::make_unique<TFakeObject>(Kind));
  return Objects.back().get();
}

// How an argument arrived: a point as (x,y,z), a text in double quotes, a
// number, the omitted argument, our colour object; & marks by reference.
std::string Describe(const VARIANT& Value) {
  // By reference, the variant holds a pointer to the value and not the value itself. The flag is
  // split off so that one branch per type can serve both forms, each reading the matching field.
  const bool Reference = (Value.vt & VT_BYREF) != 0;
  const VARTYPE Type = static_cast<VARTYPE>(Value.vt & ~VT_BYREF);
  const std::string Mark = Reference ? "&" : "";
  if (Type == (VT_ARRAY | VT_DISPATCH)) {
    SAFEARRAY* Array = Reference ? *Value.pparray : Value.parray;
    // These starting bounds describe an empty array, so if the bounds cannot be read the count
    // comes out as -1 - 0 + 1 = 0.
    LONG Low = 0, High = -1;
    SafeArrayGetLBound(Array, 1, &Low);
    SafeArrayGetUBound(Array, 1, &High);
    return Mark + "[" + std::to_string(High - Low + 1) + " objects]";
  }
  if (Type == VT_BOOL) return Mark + ((Reference ? *Value.pboolVal : Value.boolVal) ? "True" : "False");
  if (Type == (VT_ARRAY | VT_R8)) {
    SAFEARRAY* Array = Reference ? *Value.pparray : Value.parray;
    LONG Low = 0, High = -1;
    SafeArrayGetLBound(Array, 1, &Low);
    SafeArrayGetUBound(Array, 1, &High);
    std::string Text = Mark + "(";
    for (LONG I = Low; I <= High; ++I) {
      double Element = 0;
      SafeArrayGetElement(Array, &I, &Element);
      Text += (I > Low ? "," : "") + Number(Element);
    }
    // A lower bound other than zero is shown after the point: three zeros indexed from 1 appear as
    // (0,0,0)@1, which sets them apart from the usual (0,0,0).
    return Text + ")" + (Low != 0 ? "@" + std::to_string(Low) : "");
  }
  switch (Type) {
    case VT_BSTR: {
      const BSTR Text = Reference ? *Value.pbstrVal : Value.bstrVal;
      return Mark + "\"" + Utf8(Text, SysStringLen(Text)) + "\"";
    }
    case VT_R8: return Mark + Number(Reference ? *Value.pdblVal : Value.dblVal);
    case VT_I4: return Mark + std::to_string(Reference ? *Value.plVal : Value.lVal);
    // The "s" tells a 16-bit integer from a 32-bit one: 7 arrives in the log as 7s or as 7.
    case VT_I2: return Mark + std::to_string(Reference ? *Value.piVal : Value.iVal) + "s";
    // Automation passes an optional argument that was left out as an error variant with this
    // particular code.
    case VT_ERROR: return Value.scode == DISP_E_PARAMNOTFOUND ? "<omitted>" : "<error>";
    case VT_DISPATCH: {
      IDispatch* Object = Reference ? *Value.ppdispVal : Value.pdispVal;
      // The comparison works across processes because COM gives an object that returns to its own
      // process back as the original pointer, not as a proxy.
      return Object && Object == static_cast<IDispatch*>(Server.Color) ? "<Color>" : "<object>";
    }
    default: return "<vt " + std::to_string(Value.vt) + ">";
  }
}

// Text of a DXF name as a CAD application shows it: code page 932 for
// ANSI_932, else UTF-8, with each \U+XXXX escape the character it names.
std::wstring NameText(const std::string& Bytes, UINT CodePage) {
  if (Bytes.empty()) return {};
  const int Size = MultiByteToWideChar(CodePage, 0, Bytes.data(), static_cast<int>(Bytes.size()), nullptr, 0);
  std::wstring Raw(static_cast<std::size_t>(Size), L'\0');
  MultiByteToWideChar(CodePage, 0, Bytes.data(), static_cast<int>(Bytes.size()), Raw.data(), Size);
  std::wstring Out;
  for (std::size_t I = 0; I < Raw.size(); ++I) {
    if (Raw.compare(I, 3, L"\\U+") == 0 && I + 7 <= Raw.size() &&
        Raw.substr(I + 3, 4).find_first_not_of(L"0123456789ABCDEFabcdef") == std::wstring::npos) {
      // An escape is seven characters long: \U+54C1 becomes the single character 品. The index
      // moves on by six here and by one more in the loop header. A sequence with fewer than four
      // hexadecimal digits is kept as written.
      Out.push_back(static_cast<wchar_t>(std::wcstoul(Raw.substr(I + 3, 4).c_str(), nullptr, 16)));
      I += 6;
    } else {
      Out.push_back(Raw[I]);
    }
  }
  return Out;
}

// The open drawing from an ASCII DXF: group code and value lines in pairs.
bool LoadDrawing(const std::wstring& Path, TDrawing& Drawing) {
  FILE* File = _wfopen(Path.c_str(), L"rb");
  if (!File) return false;
  std::string Bytes;
  char Chunk[65536];
  for (std::size_t Got; (Got = std::fread(Chunk, 1, sizeof Chunk, File)) > 0;) Bytes.append(Chunk, Got);
  std::fclose(File);
  std::vector<std::pair<int, std::string>> Pairs;
  std::size_t At = 0;
  // Accepts both LF and CRLF line ends, and a last line without either. Returns false only at the
  // end of the data; an empty line is a valid value.
  const auto NextLine = [&](std::string& Line) {
    if (At >= Bytes.size()) return false;
    std::size_t End = Bytes.find('\n', At);
    if (End == std::string::npos) End = Bytes.size();
    Line = Bytes.substr(At, End - At);
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    At = End + 1;
    return true;
  };
  // Both reads must succeed, so a group code at the very end without its value is dropped.
  for (std::string Code, Value; NextLine(Code) && NextLine(Value);) {
    while (!Code.empty() && Code.front() == ' ') Code.erase(0, 1);
    Pairs.emplace_back(std::atoi(Code.c_str()), Value);
  }
  // Settled before any record is read, since block names and references are decoded with it
  // further down. UTF-8 stays in force for every other code page entry or none.
  UINT CodePage = CP_UTF8;
  for (std::size_t I = 0; I + 1 < Pairs.size(); ++I)
    if (Pairs[I].first == 9 && Pairs[I].second == "$DWGCODEPAGE" && Pairs[I + 1].second == "ANSI_932") CodePage = 932;

  // These two come first whatever the file contains; the end of the function relies on index 0
  // being model space.
  Drawing.Blocks.push_back({L"*Model_Space", true, false, {}});
  Drawing.Blocks.push_back({L"*Paper_Space", true, false, {}});
  std::string Section;
  // Points into Drawing.Blocks, where a push_back may move the elements, so it is set again right
  // after each one. While it is null, entities belong to no block.
  TDrawnBlock* Block = nullptr;  // inside BLOCK ... ENDBLK
  // Each turn handles one record, from a group code 0 up to the next one. Pairs before the first 0
  // are skipped.
  for (std::size_t I = 0; I < Pairs.size();) {
    if (Pairs[I].first != 0) {
      ++I;
      continue;
    }
    const std::string Type = Pairs[I].second;
    std::size_t End = I + 1;
    while (End < Pairs.size() && Pairs[End].first != 0) ++End;
    // Looks only within the current record and returns the first match, so a code that repeats
    // yields its first value.
    const auto Value = [&](int Code) -> const std::string* {
      for (std::size_t K = I + 1; K < End; ++K)
        if (Pairs[K].first == Code) return &Pairs[K].second;
      return nullptr;
    };
    const auto Number = [&](int Code, double Default) {
      const std::string* Found = Value(Code);
      return Found ? std::atof(Found->c_str()) : Default;
    };
    // Stays in force until the next SECTION record; the end of a section does not clear it.
    if (Type == "SECTION" && Value(2)) Section = *Value(2);
    if (Section == "BLOCKS" && Type == "BLOCK") {
      const std::wstring Name = NameText(Value(2) ? *Value(2) : "", CodePage);
      const int Flags = static_cast<int>(Number(70, 0));
      // Only the first twelve characters are compared, so numbered layouts such as *Paper_Space0
      // count too. They are not added again, and entities listed inside them are dropped, because
      // Block is null and the section is not ENTITIES.
      const bool Layout =
          _wcsnicmp(Name.c_str(), L"*Model_Space", 12) == 0 || _wcsnicmp(Name.c_str(), L"*Paper_Space", 12) == 0;
      if (Layout) {
        Block = nullptr;
      } else {
        // Bit 4 of group 70 marks an external reference in DXF: flags of 36 (32 + 4) set XRef,
        // flags of 2 do not.
        Drawing.Blocks.push_back({Name, false, (Flags & 4) != 0, {}});
        Block = &Drawing.Blocks.back();
      }
    } else if (Type == "ENDBLK") {
      Block = nullptr;
    } else if (Type == "SOLID" || Type == "INSERT" || Type == "LINE" || Type == "TEXT") {
      TDrawnEntity E;
      if (Type == "SOLID") {
        E.ObjectName = L"AcDbSolid";
        for (int Corner = 0; Corner < 4; ++Corner) {
          const int From = Corner == 3 && !Value(13) ? 2 : Corner;  // a triangle repeats its third corner
          // DXF numbers a solid's corners by the last digit: the second corner has 11, 21 and 31,
          // and the fourth 13, 23 and 33.
          E.Corners[Corner * 3] = Number(10 + From, 0);
          E.Corners[Corner * 3 + 1] = Number(20 + From, 0);
          E.Corners[Corner * 3 + 2] = Number(30 + From, 0);
        }
      } else if (Type == "INSERT") {
        E.ObjectName = L"AcDbBlockReference";
        E.Name = NameText(Value(2) ? *Value(2) : "", CodePage);
        E.Point[0] = Number(10, 0);
        E.Point[1] = Number(20, 0);
        E.Point[2] = Number(30, 0);
        // A scale missing from the file means 1, whereas missing coordinates mean 0.
        E.XScale = Number(41, 1);
        E.YScale = Number(42, 1);
      } else {
        E.ObjectName = Type == "LINE" ? L"AcDbLine" : L"AcDbText";
      }
      // An open block takes the entity first. Outside a block it counts only in the ENTITIES
      // section.
      if (Block)
        Block->Entities.push_back(E);
      else if (Section == "ENTITIES")
        Drawing.ModelSpace.push_back(E);
    }
    I = End;
  }
  // Model space is also a block of its own (its content, as listed).
  Drawing.Blocks[0].Entities = Drawing.ModelSpace;
  // Keeps what follows the last separator of either kind, so C:\work\plan.dxf is named plan.dxf; a
  // path without one is used whole.
  const std::size_t Slash = Path.find_last_of(L"\\/");
  Drawing.Name = Path.substr(Slash == std::wstring::npos ? 0 : Slash + 1);
  return true;
}

// Logs Escape key messages that reach the window, so a test can see that they were sent. Closing
// the window destroys it, and the quit message then ends the loop in wWinMain, as a WM_QUIT posted
// from outside does.
LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  if ((Message == WM_KEYDOWN || Message == WM_KEYUP) && W == VK_ESCAPE)
    Server.Write(Message == WM_KEYDOWN ? "Window.Escape down" : "Window.Escape up");
  if (Message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(Window, Message, W, L);
}

}  // namespace

// Reads the options, opens the log, loads the drawing, creates the window and only then publishes
// the application object, so a client that finds the object finds everything behind it ready. Each
// failure checked on the way ends with exit code 2.
int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, LPWSTR, int) {
  int Count = 0;
  wchar_t** Arguments = CommandLineToArgvW(GetCommandLineW(), &Count);
  std::wstring ClassIdText, LogPath, DrawingPath;
  bool Iconic = false;
  for (int I = 1; I < Count; ++I) {
    const std::wstring Name = Arguments[I];
    // An option that needs a value but stands last matches no branch and is ignored, as is an
    // unknown one.
    const bool HasValue = I + 1 < Count;
    if (Name == L"--clsid" && HasValue)
      ClassIdText = Arguments[++I];
    else if (Name == L"--log" && HasValue)
      LogPath = Arguments[++I];
    else if (Name == L"--fail-at" && HasValue)
      Server.FailAt = _wtol(Arguments[++I]);
    else if (Name == L"--exit-at" && HasValue)
      Server.ExitAt = _wtol(Arguments[++I]);
    else if (Name == L"--no-insert")
      Server.Inserts = false;
    else if (Name == L"--iconic")
      Iconic = true;
    else if (Name == L"--drawing" && HasValue)
      DrawingPath = Arguments[++I];
    else if (Name == L"--secureload" && HasValue) {
      Server.HasVariables = true;
      Server.SecureLoad = _wtol(Arguments[++I]);
    } else if (Name == L"--trustedpaths" && HasValue)
      Server.TrustedPaths = Arguments[++I];
    else if (Name == L"--refuse-set")
      Server.TakesVariables = false;
    else if (Name == L"--send-waits" && HasValue)
      Server.SendWaitsFor = Arguments[++I];
  }
  // The arguments share one block of memory. It can go now because the texts have been copied into
  // strings and the numbers converted.
  LocalFree(Arguments);
  CLSID ClassId;
  if (ClassIdText.empty() || LogPath.empty() || FAILED(CLSIDFromString(ClassIdText.c_str(), &ClassId))) return 2;
  Server.Log = _wfopen(LogPath.c_str(), L"wb");
  if (!Server.Log) return 2;
  if (!DrawingPath.empty() && !LoadDrawing(DrawingPath, Server.Drawing)) return 2;

  // Makes this a single-threaded apartment: calls from clients arrive as messages and are carried
  // out inside the loop below, one after another.
  CoInitialize(nullptr);
  WNDCLASSW Class{};
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = Instance;
  Class.lpszClassName = L"QrcodeFakeCad";
  RegisterClassW(&Class);
  Server.Window = CreateWindowW(L"QrcodeFakeCad", L"Fake CAD", WS_OVERLAPPEDWINDOW, 100, 100, 320, 200, nullptr,
                                nullptr, Instance, nullptr);
  ShowWindow(Server.Window, Iconic ? SW_MINIMIZE : SW_SHOWNORMAL);
  if (!Iconic) SetForegroundWindow(Server.Window);

  TFakeObject* Application = Server.Make(TKind::Application);
  DWORD Cookie = 0;
  // A strong registration holds a reference to the object in the table until it is revoked with
  // the cookie.
  if (FAILED(RegisterActiveObject(Application, ClassId, ACTIVEOBJECT_STRONG, &Cookie))) return 2;
  Server.Write("READY");
  MSG Message;
  // WM_QUIT makes GetMessageW return 0 and an error makes it return -1; the comparison ends the
  // loop on both.
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
  // Withdrawn first, so no new client finds the object while COM shuts down; the log closes last
  // because calls write to it.
  RevokeActiveObject(Cookie, nullptr);
  CoUninitialize();
  std::fclose(Server.Log);
  return 0;
}
