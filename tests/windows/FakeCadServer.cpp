// A stand-in CAD application for the tests of the COM route: it puts its
// application object into the running object table under the class
// identifier it is given, answers the members the insertion routes call,
// and writes every call with its arguments, one line each, to a log file.
//
//   fake_cad.exe --clsid {GUID} --log FILE [--fail-at N] [--exit-at N]
//                [--no-insert] [--iconic]
//
// --fail-at N: the Nth call fails with an automation exception.
// --exit-at N: the process ends at the Nth call, without an answer.
// --no-insert: InsertBlock adds nothing, so Count stays.
// --iconic: the main window starts minimised.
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
    {TKind::Application, {L"HWND", L"ActiveDocument", L"GetInterfaceObject"}},
    {TKind::Document, {L"Utility", L"ModelSpace", L"Blocks", L"SendCommand"}},
    {TKind::Utility, {L"Prompt"}},
    {TKind::ModelSpace, {L"Count", L"InsertBlock"}},
    {TKind::Blocks, {L"Add"}},
    {TKind::Block, {L"AddSolid"}},
    {TKind::Entity, {L"TrueColor"}},
    {TKind::Color, {L"SetRGB"}},
};

std::string Utf8(const wchar_t* Text, std::size_t Length) {
  if (Length == 0) return {};
  const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, static_cast<int>(Length), nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, static_cast<int>(Length), Out.data(), Size, nullptr, nullptr);
  return Out;
}

std::string Number(double Value) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%g", Value);
  return Text;
}

class TFakeObject;

struct TServer {
  FILE* Log = nullptr;
  long Calls = 0;
  long FailAt = -1;
  long ExitAt = -1;
  bool Inserts = true;
  long Entities = 0;
  HWND Window = nullptr;
  std::vector<std::unique_ptr<TFakeObject>> Objects;  // alive until the process ends
  TFakeObject* Color = nullptr;

  void Write(const std::string& Line) {
    std::fputs(Line.c_str(), Log);
    std::fputc('\n', Log);
    std::fflush(Log);
  }
  TFakeObject* Make(TKind Kind);
};

TServer Server;

std::string Describe(const VARIANT& Value);

class TFakeObject : public IDispatch {
 public:
  explicit TFakeObject(TKind Kind) : FKind(Kind) {}
  virtual ~TFakeObject() = default;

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
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&FReferences)); }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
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
  HRESULT STDMETHODCALLTYPE Invoke(DISPID Id, REFIID, LCID, WORD Flags, DISPPARAMS* Parameters, VARIANT* Result,
                                   EXCEPINFO* Exception, UINT*) override {
    const std::vector<std::wstring>& Known = Members.at(FKind);
    if (Id < 1 || static_cast<std::size_t>(Id) > Known.size()) return DISP_E_MEMBERNOTFOUND;
    const std::wstring& Member = Known[static_cast<std::size_t>(Id - 1)];
    std::string Line = std::string(KindName(FKind)) + "." + Utf8(Member.c_str(), Member.size());
    Line += (Flags & DISPATCH_PROPERTYPUT) ? " put" : (Flags & DISPATCH_METHOD) ? " call" : " get";
    // Arguments arrive last first.
    for (UINT I = Parameters->cArgs; I-- > 0;) Line += " " + Describe(Parameters->rgvarg[I]);
    ++Server.Calls;
    if (Server.Calls == Server.ExitAt) {
      Server.Write("EXIT " + Line);
      ExitProcess(3);
    }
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
    if (Result) VariantInit(Result);
    return Answer(Member, Result);
  }

 private:
  HRESULT Object(TKind Kind, VARIANT* Result) {
    if (!Result) return S_OK;
    TFakeObject* Made = Kind == TKind::Color && Server.Color ? Server.Color : Server.Make(Kind);
    if (Kind == TKind::Color) Server.Color = Made;
    Made->AddRef();
    Result->vt = VT_DISPATCH;
    Result->pdispVal = Made;
    return S_OK;
  }

  HRESULT Answer(const std::wstring& Member, VARIANT* Result) {
    if (Member == L"HWND" && Result) {
      Result->vt = VT_I4;
      Result->lVal = static_cast<LONG>(reinterpret_cast<std::intptr_t>(Server.Window));
      return S_OK;
    }
    if (Member == L"Count" && Result) {
      Result->vt = VT_I4;
      Result->lVal = Server.Entities;
      return S_OK;
    }
    if (Member == L"ActiveDocument") return Object(TKind::Document, Result);
    if (Member == L"GetInterfaceObject") return Object(TKind::Color, Result);
    if (Member == L"Utility") return Object(TKind::Utility, Result);
    if (Member == L"ModelSpace") return Object(TKind::ModelSpace, Result);
    if (Member == L"Blocks") return Object(TKind::Blocks, Result);
    if (Member == L"Add") return Object(TKind::Block, Result);
    if (Member == L"AddSolid") return Object(TKind::Entity, Result);
    if (Member == L"InsertBlock") {
      if (!Server.Inserts) return S_OK;
      ++Server.Entities;
      return Object(TKind::Entity, Result);
    }
    return S_OK;
  }

  TKind FKind;
  LONG FReferences = 0;
};

TFakeObject* TServer::Make(TKind Kind) {
  Objects.push_back(std::make_unique<TFakeObject>(Kind));
  return Objects.back().get();
}

// How an argument arrived: a point as (x,y,z), a text in double quotes, a
// number, the omitted argument, our colour object; & marks by reference.
std::string Describe(const VARIANT& Value) {
  const bool Reference = (Value.vt & VT_BYREF) != 0;
  const VARTYPE Type = static_cast<VARTYPE>(Value.vt & ~VT_BYREF);
  const std::string Mark = Reference ? "&" : "";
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
    return Text + ")" + (Low != 0 ? "@" + std::to_string(Low) : "");
  }
  switch (Type) {
    case VT_BSTR: {
      const BSTR Text = Reference ? *Value.pbstrVal : Value.bstrVal;
      return Mark + "\"" + Utf8(Text, SysStringLen(Text)) + "\"";
    }
    case VT_R8: return Mark + Number(Reference ? *Value.pdblVal : Value.dblVal);
    case VT_I4: return Mark + std::to_string(Reference ? *Value.plVal : Value.lVal);
    case VT_I2: return Mark + std::to_string(Reference ? *Value.piVal : Value.iVal) + "s";
    case VT_ERROR: return Value.scode == DISP_E_PARAMNOTFOUND ? "<omitted>" : "<error>";
    case VT_DISPATCH: {
      IDispatch* Object = Reference ? *Value.ppdispVal : Value.pdispVal;
      return Object && Object == static_cast<IDispatch*>(Server.Color) ? "<Color>" : "<object>";
    }
    default: return "<vt " + std::to_string(Value.vt) + ">";
  }
}

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  if ((Message == WM_KEYDOWN || Message == WM_KEYUP) && W == VK_ESCAPE)
    Server.Write(Message == WM_KEYDOWN ? "Window.Escape down" : "Window.Escape up");
  if (Message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(Window, Message, W, L);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, LPWSTR, int) {
  int Count = 0;
  wchar_t** Arguments = CommandLineToArgvW(GetCommandLineW(), &Count);
  std::wstring ClassIdText, LogPath;
  bool Iconic = false;
  for (int I = 1; I < Count; ++I) {
    const std::wstring Name = Arguments[I];
    const bool HasValue = I + 1 < Count;
    if (Name == L"--clsid" && HasValue) ClassIdText = Arguments[++I];
    else if (Name == L"--log" && HasValue) LogPath = Arguments[++I];
    else if (Name == L"--fail-at" && HasValue) Server.FailAt = _wtol(Arguments[++I]);
    else if (Name == L"--exit-at" && HasValue) Server.ExitAt = _wtol(Arguments[++I]);
    else if (Name == L"--no-insert") Server.Inserts = false;
    else if (Name == L"--iconic") Iconic = true;
  }
  LocalFree(Arguments);
  CLSID ClassId;
  if (ClassIdText.empty() || LogPath.empty() || FAILED(CLSIDFromString(ClassIdText.c_str(), &ClassId))) return 2;
  Server.Log = _wfopen(LogPath.c_str(), L"wb");
  if (!Server.Log) return 2;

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
  if (FAILED(RegisterActiveObject(Application, ClassId, ACTIVEOBJECT_STRONG, &Cookie))) return 2;
  Server.Write("READY");
  MSG Message;
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
  RevokeActiveObject(Cookie, nullptr);
  CoUninitialize();
  std::fclose(Server.Log);
  return 0;
}
