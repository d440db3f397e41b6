// The CAD application through COM: the program identifier to a class
// identifier (CLSIDFromProgID), the running instance from the running object
// table (GetActiveObject), and every member called late-bound by name.

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include "cad/Automation.h"
#include "cad/windows/ComDispatch.h"
#include "cad/windows/ComError.h"
#include "cad/windows/ComVariant.h"
#include "text/TextCodec.h"

namespace {

using TArguments = std::vector<VARIANT>;

// A VARIANT list that clears its values when it goes.
class TArgumentList {
 public:
  ~TArgumentList() {
    for (VARIANT& Value : FValues) VariantClear(&Value);
  }
  TArgumentList() = default;
  // A copied list would clear the same strings and arrays a second time.
  TArgumentList(const TArgumentList&) = delete;
  TArgumentList& operator=(const TArgumentList&) = delete;
  // Takes a copy of Value's content.
  void Add(const TVariant& Value) {
    // Converted clears its own value at the end of this method, so the list needs a deep copy that
    // it can clear by itself.
    TComVariant Converted(Value);
    VARIANT Copy;
    VariantInit(&Copy);
    if (FAILED(VariantCopy(&Copy, Converted.Get()))) throw EOleError("out of memory");
    FValues.push_back(Copy);
  }
  // Takes Value over as it is, without a copy, and the destructor clears it. For a VT_BYREF value
  // VariantClear frees nothing behind the pointer, so the caller's variable stays intact but must
  // outlive the call.
  void AddRaw(const VARIANT& Value) { FValues.push_back(Value); }
  // The values still belong to the list; the vector serves for a call while the list lives and
  // must not be cleared by the callee.
  TArguments& Values() { return FValues; }

 private:
  TArguments FValues;
};

// A property's value; raises EOleError with the member's name for a value
// of another kind.
TVariant Property(TDispatch& Object, const std::u16string& Member) {
  TArguments None;
  TComVariant Result;
  Object.Invoke(Member, DISPATCH_PROPERTYGET, None, Result);
  try {
    return FromComVariant(*Result.Get());
  } catch (const EVariantTypeCastError& Error) {
    // The conversion does not know which member it reads, so the name is put in front here, as in
    // "Coordinates: unreadable array element".
    throw EOleError(UTF16ToUTF8(Member) + ": " + Error.what());
  }
}

// The conversion in Property accepts text and arrays too; AsDouble is what refuses them here, and
// that refusal also gets the member's name.
double NumberProperty(TDispatch& Object, const std::u16string& Member) {
  try {
    return Property(Object, Member).AsDouble();
  } catch (const EVariantTypeCastError& Error) {
    throw EOleError(UTF16ToUTF8(Member) + ": " + Error.what());
  }
}

std::int32_t CountProperty(TDispatch& Object) {
  const double Count = NumberProperty(Object, u"Count");
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well. The
  // upper bound is the largest std::int32_t, which keeps the cast below defined.
  if (!(Count >= 0 && Count <= 0x7FFFFFFF)) throw EOleError("Count: no count");
  return static_cast<std::int32_t>(Count);
}

std::u16string TextProperty(TDispatch& Object, const std::u16string& Member) {
  const TVariant Value = Property(Object, Member);
  // Only real text passes: a number is not turned into text, and an empty or null value raises.
  if (const auto* Text = std::get_if<std::u16string>(&Value.Value())) return *Text;
  throw EOleError(UTF16ToUTF8(Member) + ": no text");
}

// Flattens an array property into doubles in index order. How many of them make up a point is left
// to the caller, and one element that is no number fails the whole read.
std::vector<double> NumbersProperty(TDispatch& Object, const std::u16string& Member) {
  const TVariant Value = Property(Object, Member);
  if (!Value.IsArray()) throw EOleError(UTF16ToUTF8(Member) + ": no array");
  std::vector<double> Numbers;
  try {
    for (const TVariant& Element : Value.AsArray()) Numbers.push_back(Element.AsDouble());
  } catch (const EVariantTypeCastError& Error) {
    throw EOleError(UTF16ToUTF8(Member) + ": " + Error.what());
  }
  return Numbers;
}

// Item(Index) of a collection, with an index of type VT_I4.
std::shared_ptr<TDispatch> ItemOf(TDispatch& Collection, std::int32_t Index, std::shared_ptr<TDispatch::TIds> Ids) {
  TArgumentList Arguments;
  Arguments.Add(Index);
  // The item takes the collection's name cache instead of one of its own: reading Name from 1000
  // items costs one name lookup, not 1000. This relies on the items giving a name the same DISPID.
  return Collection.GetObject(u"Item", Arguments.Values(), DISPATCH_METHOD, std::move(Ids));
}

// A colour object made by the application. TComEntity::SetTrueColor unwraps it through Object() to
// hand the bare interface to COM.
class TComColor : public IAcadColor {
 public:
  explicit TComColor(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  void SetRGB(std::int32_t Red, std::int32_t Green, std::int32_t Blue) override {
    TArgumentList Arguments;
    Arguments.Add(Red);
    Arguments.Add(Green);
    Arguments.Add(Blue);
    TComVariant Result;
    FObject->Invoke(u"SetRGB", DISPATCH_METHOD, Arguments.Values(), Result);
  }
  // Borrowed: no reference is added, so the pointer is good only while this wrapper or another
  // holder keeps the object.
  IDispatch* Object() const { return FObject->Object(); }

 private:
  std::shared_ptr<TDispatch> FObject;
};

// One wrapper for whatever the drawing holds: hatches, solids, polylines and block references
// alike. The server decides which members exist, so asking an entity for a member it lacks ends in
// EOleError at the name lookup or the call.
class TComEntity : public IAcadEntity {
 public:
  explicit TComEntity(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  // A method without arguments.
  void Call(const std::u16string& Member) {
    TArguments None;
    TComVariant Result;
    FObject->Invoke(Member, DISPATCH_METHOD, None, Result);
  }
  // The loop as an array of its entities' objects (borrowed for the call).
  void AppendLoop(const std::u16string& Member, const std::vector<std::shared_ptr<IAcadEntity>>& Loop) {
    // Typed as VT_DISPATCH with lower bound 0, so the loop's indexes serve as the array's indexes
    // unchanged.
    SAFEARRAY* Array = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(Loop.size()));
    if (!Array) throw EOleError("out of memory");
    for (LONG I = 0; I < static_cast<LONG>(Loop.size()); ++I) {
      // Only an entity of this implementation has an IDispatch to pass on; another implementation
      // of IAcadEntity, or a null entry, gives null here.
      const auto* Com = dynamic_cast<const TComEntity*>(Loop[static_cast<std::size_t>(I)].get());
      if (!Com) {
        // Value does not own the array yet, so it has to be destroyed by hand before the throw.
        // That also releases the references of the elements already put in.
        SafeArrayDestroy(Array);
        throw EOleError(UTF16ToUTF8(Member) + ": the loop holds no automation object");
      }
      SafeArrayPutElement(Array, &I, Com->Object());  // adds its own reference
    }
    TComVariant Value;
    Value.Get()->vt = VT_ARRAY | VT_DISPATCH;
    Value.Get()->parray = Array;  // cleared with Value
    // A bitwise copy in a plain vector that clears nothing, so the array keeps Value as its single
    // owner. A TArgumentList with AddRaw would free it twice.
    TArguments Arguments{*Value.Get()};
    TComVariant Result;
    FObject->Invoke(Member, DISPATCH_METHOD, Arguments, Result);
  }
  void SetTrueColor(const std::shared_ptr<IAcadColor>& Color) override {
    const auto* Com = dynamic_cast<const TComColor*>(Color.get());
    if (!Com) throw EOleError("TrueColor: the colour is no automation object");
    VARIANT Value;
    VariantInit(&Value);
    Value.vt = VT_DISPATCH;
    Value.pdispVal = Com->Object();  // borrowed for the call: not cleared
    // A plain vector again, because a TArgumentList would release a reference that was never
    // added.
    TArguments Arguments{Value};
    TComVariant Result;
    FObject->Invoke(u"TrueColor", DISPATCH_PROPERTYPUT, Arguments, Result);
  }
  std::u16string ObjectName() override { return TextProperty(*FObject, u"ObjectName"); }
  void AppendOuterLoop(const std::vector<std::shared_ptr<IAcadEntity>>& Loop) override {
    AppendLoop(u"AppendOuterLoop", Loop);
  }
  void AppendInnerLoop(const std::vector<std::shared_ptr<IAcadEntity>>& Loop) override {
    AppendLoop(u"AppendInnerLoop", Loop);
  }
  void Evaluate() override { Call(u"Evaluate"); }
  void Delete() override { Call(u"Delete"); }
  void SetClosed(bool Closed) override {
    VARIANT Value;
    VariantInit(&Value);
    Value.vt = VT_BOOL;
    // Automation's true is -1 and not 1, hence the named constants instead of a cast from bool.
    Value.boolVal = Closed ? VARIANT_TRUE : VARIANT_FALSE;
    TArguments Arguments{Value};
    TComVariant Result;
    FObject->Invoke(u"Closed", DISPATCH_PROPERTYPUT, Arguments, Result);
  }
  // Borrowed like the colour's pointer; AppendLoop reads it while the loop's shared pointers keep
  // the entities alive.
  IDispatch* Object() const { return FObject->Object(); }
  std::vector<double> Coordinates() override { return NumbersProperty(*FObject, u"Coordinates"); }
  std::u16string Name() override { return TextProperty(*FObject, u"Name"); }
  std::vector<double> InsertionPoint() override { return NumbersProperty(*FObject, u"InsertionPoint"); }
  double XScaleFactor() override { return NumberProperty(*FObject, u"XScaleFactor"); }
  double YScaleFactor() override { return NumberProperty(*FObject, u"YScaleFactor"); }

 private:
  std::shared_ptr<TDispatch> FObject;
};

// A block definition, used in two ways: a new one is filled through the Add methods, an existing
// one is read through Count and Item.
class TComBlock : public IAcadBlock {
 public:
  explicit TComBlock(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  std::shared_ptr<IAcadEntity> AddSolid(const TVariant& Point1, const TVariant& Point2, const TVariant& Point3,
                                        const TVariant& Point4) override {
    TArgumentList Arguments;
    // Going through addresses avoids copying the four variants before Add copies them, and keeps
    // the points in the order AddSolid declares them.
    for (const TVariant* Point : {&Point1, &Point2, &Point3, &Point4}) Arguments.Add(*Point);
    return std::make_shared<TComEntity>(FObject->GetObject(u"AddSolid", Arguments.Values(), DISPATCH_METHOD));
  }
  std::shared_ptr<IAcadEntity> AddHatch(std::int32_t PatternType, const std::u16string& PatternName,
                                        bool Associative) override {
    TArgumentList Arguments;
    Arguments.Add(PatternType);
    Arguments.Add(PatternName);
    // The conversion from TVariant has no branch that yields VT_BOOL, so the flag is built by
    // hand. It owns no memory, and clearing it with the list is harmless.
    VARIANT Flag;
    VariantInit(&Flag);
    Flag.vt = VT_BOOL;
    Flag.boolVal = Associative ? VARIANT_TRUE : VARIANT_FALSE;
    Arguments.AddRaw(Flag);
    return std::make_shared<TComEntity>(FObject->GetObject(u"AddHatch", Arguments.Values(), DISPATCH_METHOD));
  }
  std::shared_ptr<IAcadEntity> AddLightWeightPolyline(const TVariant& Vertices) override {
    TArgumentList Arguments;
    // An array of numbers only arrives as an array of doubles, even where some elements are
    // integers (see MakeArray in ComVariant.cpp).
    Arguments.Add(Vertices);
    return std::make_shared<TComEntity>(
        FObject->GetObject(u"AddLightWeightPolyline", Arguments.Values(), DISPATCH_METHOD));
  }
  std::u16string Name() override { return TextProperty(*FObject, u"Name"); }
  std::int32_t Count() override { return CountProperty(*FObject); }
  std::shared_ptr<IAcadEntity> Item(std::int32_t Index) override {
    return std::make_shared<TComEntity>(ItemOf(*FObject, Index, FEntityIds));
  }
  // The flag arrives as VT_BOOL and converts to an integer, true becoming -1, so the test is
  // against 0 and not for 1.
  bool IsLayout() override { return NumberProperty(*FObject, u"IsLayout") != 0; }
  bool IsXRef() override { return NumberProperty(*FObject, u"IsXRef") != 0; }

 private:
  std::shared_ptr<TDispatch> FObject;
  // Names looked up on the entities, kept apart from those of the block itself: Name on a block
  // and Name on an entity may have different DISPIDs. Items hold the map jointly and may outlive
  // the block.
  std::shared_ptr<TDispatch::TIds> FEntityIds = std::make_shared<TDispatch::TIds>();
};

// The document's block table. A block from Add starts with a name cache of its own, while blocks
// from Item share FBlockIds.
class TComBlocks : public IAcadBlocks {
 public:
  explicit TComBlocks(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  std::shared_ptr<IAcadBlock> Add(const TVariant& InsertionPoint, const std::u16string& Name) override {
    TArgumentList Arguments;
    Arguments.Add(InsertionPoint);
    Arguments.Add(Name);
    return std::make_shared<TComBlock>(FObject->GetObject(u"Add", Arguments.Values(), DISPATCH_METHOD));
  }
  std::int32_t Count() override { return CountProperty(*FObject); }
  std::shared_ptr<IAcadBlock> Item(std::int32_t Index) override {
    return std::make_shared<TComBlock>(ItemOf(*FObject, Index, FBlockIds));
  }

 private:
  std::shared_ptr<TDispatch> FObject;
  std::shared_ptr<TDispatch::TIds> FBlockIds = std::make_shared<TDispatch::TIds>();
};

// The drawing's model space: block references are inserted here, and its entities are read by
// index through a shared name cache.
class TComModelSpace : public IAcadModelSpace {
 public:
  explicit TComModelSpace(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  std::int32_t Count() override { return CountProperty(*FObject); }
  void InsertBlock(const TVariant& InsertionPoint, const std::u16string& Name, double XScale, double YScale,
                   double ZScale, std::int32_t Rotation) override {
    // The name and the scales go by reference, as a late-bound call from a
    // variable passes them.
    TComVariant NameValue{TVariant(Name)};
    // The arguments below point into NameValue and Scales. Both are declared before the list and
    // so are destroyed after it, which keeps the pointers valid for the whole call.
    double Scales[3] = {XScale, YScale, ZScale};
    TArgumentList Arguments;
    Arguments.Add(InsertionPoint);
    VARIANT Reference;
    VariantInit(&Reference);
    Reference.vt = VT_BYREF | VT_BSTR;
    // Points at the string pointer inside NameValue, which stays the owner; clearing the list does
    // not free the string.
    Reference.pbstrVal = &NameValue.Get()->bstrVal;
    Arguments.AddRaw(Reference);
    // Iterates by reference because the address is kept: a loop variable by value would leave all
    // three arguments pointing at a dead copy.
    for (double& Scale : Scales) {
      VariantInit(&Reference);
      Reference.vt = VT_BYREF | VT_R8;
      Reference.pdblVal = &Scale;
      Arguments.AddRaw(Reference);
    }
    Arguments.Add(Rotation);
    // Fills the last, optional parameter with the marker for "not given". The list then has seven
    // entries: point, name, three scales, rotation and this one.
    VARIANT Omitted;
    SetOmitted(Omitted);
    Arguments.AddRaw(Omitted);
    TComVariant Result;  // the new block reference, released at once
    FObject->Invoke(u"InsertBlock", DISPATCH_METHOD, Arguments.Values(), Result);
  }
  std::shared_ptr<IAcadEntity> Item(std::int32_t Index) override {
    return std::make_shared<TComEntity>(ItemOf(*FObject, Index, FEntityIds));
  }

 private:
  std::shared_ptr<TDispatch> FObject;
  std::shared_ptr<TDispatch::TIds> FEntityIds = std::make_shared<TDispatch::TIds>();
};

class TComUtility : public IAcadUtility {
 public:
  explicit TComUtility(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  void Prompt(const std::u16string& Message) override {
    TArgumentList Arguments;
    Arguments.Add(Message);
    TComVariant Result;
    FObject->Invoke(u"Prompt", DISPATCH_METHOD, Arguments.Values(), Result);
  }

 private:
  std::shared_ptr<TDispatch> FObject;
};

// An open drawing. Utility, ModelSpace and Blocks ask the server on every call and return a new
// wrapper, so a caller that loops should keep the object it got.
class TComDocument : public IAcadDocument {
 public:
  explicit TComDocument(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  std::u16string Name() override { return TextProperty(*FObject, u"Name"); }
  std::shared_ptr<IAcadUtility> Utility() override { return std::make_shared<TComUtility>(Get(u"Utility")); }
  std::shared_ptr<IAcadModelSpace> ModelSpace() override {
    return std::make_shared<TComModelSpace>(Get(u"ModelSpace"));
  }
  std::shared_ptr<IAcadBlocks> Blocks() override { return std::make_shared<TComBlocks>(Get(u"Blocks")); }
  void SendCommand(const std::u16string& Command) override {
    TArgumentList Arguments;
    // The text goes out unchanged; a line end or space that completes the command has to be part
    // of Command already.
    Arguments.Add(Command);
    TComVariant Result;
    FObject->Invoke(u"SendCommand", DISPATCH_METHOD, Arguments.Values(), Result);
  }
  TVariant GetVariable(const std::u16string& Name) override {
    TArgumentList Arguments;
    Arguments.Add(Name);
    TComVariant Result;
    FObject->Invoke(u"GetVariable", DISPATCH_METHOD, Arguments.Values(), Result);
    return FromComVariant(*Result.Get());
  }
  // A method call with two ordinary arguments, name then value, and not a property put. Value's
  // held type decides the variant type: an integer goes as VT_I4, a double as VT_R8.
  void SetVariable(const std::u16string& Name, const TVariant& Value) override {
    TArgumentList Arguments;
    Arguments.Add(Name);
    Arguments.Add(Value);
    TComVariant Result;
    FObject->Invoke(u"SetVariable", DISPATCH_METHOD, Arguments.Values(), Result);
  }

 private:
  // Reads a property that must hold an object, using GetObject's default kind; an empty result
  // raises instead of giving a null wrapper.
  std::shared_ptr<TDispatch> Get(const std::u16string& Member) {
    TArguments None;
    return FObject->GetObject(Member, None);
  }
  std::shared_ptr<TDispatch> FObject;
};

// The root of the object tree: documents, and through them blocks and entities, are reached from
// here. The wrappers hold their own COM references and do not depend on this one staying alive.
class TComApplication : public IAcadApplication {
 public:
  explicit TComApplication(std::shared_ptr<TDispatch> Object) : FObject(std::move(Object)) {}
  std::intptr_t HWND() override {
    TArguments None;
    // Read raw and not through Property, whose conversion narrows integers to 32 bits and would
    // refuse a larger handle.
    TComVariant Result;
    FObject->Invoke(u"HWND", DISPATCH_PROPERTYGET, None, Result);
    // A window handle comes as a 32- or 64-bit integer.
    TComVariant Wide;
    if (FAILED(VariantChangeType(Wide.Get(), Result.Get(), 0, VT_I8))) throw EOleError("HWND: no window handle");
    return static_cast<std::intptr_t>(Wide.Get()->llVal);
  }
  std::shared_ptr<IAcadDocument> ActiveDocument() override {
    TArguments None;
    return std::make_shared<TComDocument>(FObject->GetObject(u"ActiveDocument", None));
  }
  std::shared_ptr<IAcadColor> GetInterfaceObject(const std::u16string& ProgId) override {
    TArgumentList Arguments;
    Arguments.Add(ProgId);
    // The result is wrapped as a colour whatever class ProgId names, so ProgId has to name one
    // that offers SetRGB.
    return std::make_shared<TComColor>(FObject->GetObject(u"GetInterfaceObject", Arguments.Values(), DISPATCH_METHOD));
  }
  std::u16string Version() override { return TextProperty(*FObject, u"Version"); }

 private:
  std::shared_ptr<TDispatch> FObject;
};

// Finds a running application in two steps: program identifier to class identifier text, then that
// text to the live object. "Not registered" and "not running" are expected answers and come back
// as empty results; other failures raise.
class TComLookup : public TAutomationLookup {
 public:
  std::optional<std::u16string> ClassIdFromProgId(const std::u16string& ProgId) override {
    CLSID ClassId;
    const HRESULT Result = CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(ProgId.c_str()), &ClassId);
    if (Result == CO_E_CLASSSTRING || Result == REGDB_E_CLASSNOTREG) return std::nullopt;
    if (FAILED(Result)) RaiseOleError(Result, u"CLSIDFromProgID");
    wchar_t Text[40];
    // The returned length counts the closing null. A class identifier in braces takes 38
    // characters, so Length is 39 and the string gets 38; a result of 0 gives empty text.
    const int Length = StringFromGUID2(ClassId, Text, 40);
    return std::u16string(reinterpret_cast<const char16_t*>(Text),
                          static_cast<std::size_t>(Length > 0 ? Length - 1 : 0));
  }

  std::shared_ptr<IAcadApplication> ActiveObject(const std::u16string& ClassIdText) override {
    CLSID ClassId;
    HRESULT Result = CLSIDFromString(reinterpret_cast<LPCOLESTR>(ClassIdText.c_str()), &ClassId);
    if (FAILED(Result)) RaiseOleError(Result, u"CLSIDFromString");
    IUnknown* Unknown = nullptr;
    Result = GetActiveObject(ClassId, nullptr, &Unknown);
    // No running instance is an answer and not an error, so it must be tested before the general
    // failure check.
    if (Result == MK_E_UNAVAILABLE) return nullptr;
    if (FAILED(Result)) RaiseOleError(Result, u"GetActiveObject");
    IDispatch* Dispatch = nullptr;
    Result = Unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&Dispatch));
    // Released before the check so that the reference goes on both paths; a successful
    // QueryInterface has given Dispatch its own.
    Unknown->Release();
    if (FAILED(Result)) RaiseOleError(Result, u"IDispatch");
    // TDispatch takes over the reference from QueryInterface, so there is no AddRef or Release
    // here.
    return std::make_shared<TComApplication>(std::make_shared<TDispatch>(Dispatch));
  }

  TSaid NotRegistered() override { return SystemMessage(CO_E_CLASSSTRING); }
  TSaid NotRunning() override { return SystemMessage(MK_E_UNAVAILABLE); }
};

}  // namespace

std::unique_ptr<TAutomationLookup> PlatformAutomationLookup() { return std::make_unique<TComLookup>(); }

// A thread that already has COM in this mode yields S_FALSE, which counts as success and needs its
// own CoUninitialize. If the thread runs in another mode the call fails and FStarted stays false.
TAutomationThread::TAutomationThread() : FStarted(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}

TAutomationThread::~TAutomationThread() {
  // Balances only a successful start; an extra call would close COM under whoever else started it
  // on this thread. Must run on the thread that ran the constructor.
  if (FStarted) CoUninitialize();
}
