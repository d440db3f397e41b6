// Shift JIS through iconv's CP932, the table Windows code page 932 uses.

#include <iconv.h>

#include "qrcode/ShiftJIS.h"

namespace {

// Closes the conversion descriptor when the conversion ends.
struct TIconvHandle {
  iconv_t Handle;
  ~TIconvHandle() { iconv_close(Handle); }
};

}  // namespace

TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text) {
  TShiftJISResult Result{{}, true};
  iconv_t Raw = iconv_open("CP932", "UTF-16LE");
  if (Raw == reinterpret_cast<iconv_t>(-1)) {
    Result.Complete = Text.empty();
    return Result;
  }
  const TIconvHandle Converter{Raw};
  // Feed little-endian code units whatever the host order.
  std::string In;
  In.reserve(Text.size() * 2);
  for (char16_t U : Text) {
    In.push_back(static_cast<char>(U & 0xFF));
    In.push_back(static_cast<char>(U >> 8));
  }
  std::string Out(Text.size() * 2 + 8, '\0');
  char* InPtr = In.data();
  std::size_t InLeft = In.size();
  char* OutPtr = Out.data();
  std::size_t OutLeft = Out.size();
  const std::size_t Status = iconv(Converter.Handle, &InPtr, &InLeft, &OutPtr, &OutLeft);
  if (Status == static_cast<std::size_t>(-1)) Result.Complete = false;
  Out.resize(Out.size() - OutLeft);
  Result.Bytes = std::move(Out);
  return Result;
}
