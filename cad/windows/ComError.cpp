#include "cad/windows/ComError.h"

#include <oleauto.h>

#include <array>
#include <charconv>
#include <memory>

#include "cad/Automation.h"
#include "qrcode/TextCodec.h"

namespace {

std::string HexCode(HRESULT Result) {
  std::array<char, 16> Digits{};
  const auto End = std::to_chars(Digits.data(), Digits.data() + Digits.size(), static_cast<unsigned long>(static_cast<ULONG>(Result)), 16);
  std::string Text(Digits.data(), End.ptr);
  for (char& C : Text) C = static_cast<char>(C >= 'a' && C <= 'f' ? C - 'a' + 'A' : C);
  return "0x" + std::string(8 - Text.size(), '0') + Text;
}

std::string Trimmed(std::u16string Text) {
  while (!Text.empty() && (Text.back() == u'\r' || Text.back() == u'\n' || Text.back() == u' ')) Text.pop_back();
  return UTF16ToUTF8(Text);
}

}  // namespace

std::string SystemMessage(HRESULT Result) {
  wchar_t* Buffer = nullptr;
  const DWORD Length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, static_cast<DWORD>(Result), 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, HLOCAL (*)(HLOCAL)> Owned(Buffer, &LocalFree);
  if (Length == 0) return "OLE error " + HexCode(Result);
  return Trimmed(std::u16string(reinterpret_cast<const char16_t*>(Buffer), Length)) + " (" + HexCode(Result) + ")";
}

void RaiseOleError(HRESULT Result, const std::u16string& Member, const EXCEPINFO* Exception) {
  std::string Message;
  if (Exception && Exception->bstrDescription && SysStringLen(Exception->bstrDescription) > 0)
    Message = Trimmed(std::u16string(reinterpret_cast<const char16_t*>(Exception->bstrDescription),
                                     SysStringLen(Exception->bstrDescription))) +
              " (" + HexCode(Exception->scode ? Exception->scode : Result) + ")";
  else
    Message = SystemMessage(Result);
  throw EOleError(UTF16ToUTF8(Member) + ": " + Message);
}
