#include "cad/windows/ComError.h"

#include <oleauto.h>

#include <array>
#include <charconv>
#include <memory>

#include "cad/Automation.h"
#include "text/TextCodec.h"

namespace {

std::string HexCode(HRESULT Result) {
  std::array<char, 16> Digits{};
  const auto End = std::to_chars(Digits.data(), Digits.data() + Digits.size(),
                                 static_cast<unsigned long>(static_cast<ULONG>(Result)), 16);
  std::string Text(Digits.data(), End.ptr);
  for (char& C : Text) C = static_cast<char>(C >= 'a' && C <= 'f' ? C - 'a' + 'A' : C);
  return "0x" + std::string(8 - Text.size(), '0') + Text;
}

std::string Trimmed(std::u16string Text) {
  while (!Text.empty() && (Text.back() == u'\r' || Text.back() == u'\n' || Text.back() == u' ')) Text.pop_back();
  return UTF16ToUTF8(Text);
}

// What the codes a user meets when the CAD application cannot be reached
// mean for that user: the system's own texts ("操作は利用できません",
// "無効なクラス文字列です") say nothing of what to do.
struct TKnownFailure {
  HRESULT Code;
  TWord Meaning;
};
constexpr TKnownFailure KnownFailures[] = {
    // What to do about it is the application's own advice, where it has
    // one (GetCadApplication): said here too, it stood twice.
    {MK_E_UNAVAILABLE, TWord::ComNotRunning},
    {CO_E_CLASSSTRING, TWord::ComNotInstalledProgId},
    {REGDB_E_CLASSNOTREG, TWord::ComNotInstalledClass},
    {CO_E_NOTINITIALIZED, TWord::ComNotInitialised},
    {RPC_E_SERVERCALL_RETRYLATER, TWord::ComBusy},
    {RPC_E_DISCONNECTED, TWord::ComDisconnected},
    {static_cast<HRESULT>(0x800706BA), TWord::ComDisconnected},
};

TSaid Given(std::string Text) { return TSaid{TWord::AsGiven, {{"text", std::move(Text)}}}; }

}  // namespace

TSaid SystemMessage(HRESULT Result) {
  for (const TKnownFailure& Known : KnownFailures)
    if (Known.Code == Result) return TSaid{Known.Meaning, {{"code", HexCode(Result)}}};
  wchar_t* Buffer = nullptr;
  const DWORD Length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(Result), 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, HLOCAL (*)(HLOCAL)> Owned(Buffer, &LocalFree);
  if (Length == 0) return Given("OLE error " + HexCode(Result));
  return Given(Trimmed(std::u16string(reinterpret_cast<const char16_t*>(Buffer), Length)) + " (" + HexCode(Result) +
               ")");
}

void RaiseOleError(HRESULT Result, const std::u16string& Member, const EXCEPINFO* Exception) {
  // The server's own words where it gave some, else the system's.
  const bool Described = Exception && Exception->bstrDescription && SysStringLen(Exception->bstrDescription) > 0;
  TSaid Why = Described ? TSaid{TWord::AsGiven, {}} : SystemMessage(Result);
  if (Described)
    Why = Given(Trimmed(std::u16string(reinterpret_cast<const char16_t*>(Exception->bstrDescription),
                                       SysStringLen(Exception->bstrDescription))) +
                " (" + HexCode(Exception->scode ? Exception->scode : Result) + ")");
  throw EOleError(TSaid{TWord::OleCallFailed, {{"member", UTF16ToUTF8(Member)}}, {{"why", Why}}});
}
