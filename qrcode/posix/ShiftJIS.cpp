// Shift JIS through iconv's CP932, the table Windows code page 932 uses.
// glibc's table also writes some characters as look-alikes that read back
// as others (U+00A5 as 0x5C); only what reads back unchanged is taken.

#include <iconv.h>

#include "qrcode/ShiftJIS.h"

namespace {

// One conversion descriptor, closed when the conversion ends.
class TIconv {
 public:
  TIconv(const char* To, const char* From) : FHandle(iconv_open(To, From)) {}
  ~TIconv() {
    if (Valid()) iconv_close(FHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
  // All of In converted; nothing when a byte sequence cannot be.
  std::optional<std::string> Convert(std::string_view In, std::size_t OutSize) const {
    std::string Out(OutSize, '\0');
    char* InPtr = const_cast<char*>(In.data());
    std::size_t InLeft = In.size();
    char* OutPtr = Out.data();
    std::size_t OutLeft = Out.size();
    if (iconv(FHandle, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    Out.resize(Out.size() - OutLeft);
    return Out;
  }

 private:
  iconv_t FHandle;
};

// Little-endian code units whatever the host order.
std::string LittleEndian(std::u16string_view Text) {
  std::string Out;
  Out.reserve(Text.size() * 2);
  for (char16_t U : Text) {
    Out.push_back(static_cast<char>(U & 0xFF));
    Out.push_back(static_cast<char>(U >> 8));
  }
  return Out;
}

std::u16string FromLittleEndian(const std::string& Bytes) {
  std::u16string Out(Bytes.size() / 2, u'\0');
  for (std::size_t I = 0; I < Out.size(); ++I)
    Out[I] = static_cast<char16_t>(static_cast<std::uint8_t>(Bytes[2 * I]) | (static_cast<std::uint8_t>(Bytes[2 * I + 1]) << 8));
  return Out;
}

// The bytes of Text when it converts and reads back unchanged.
std::optional<std::string> Exactly(std::u16string_view Text) {
  const TIconv To("CP932", "UTF-16LE");
  if (!To.Valid()) return std::nullopt;
  std::optional<std::string> Bytes = To.Convert(LittleEndian(Text), Text.size() * 2 + 8);
  if (!Bytes) return std::nullopt;
  const std::optional<std::u16string> Back = ShiftJISToUTF16(*Bytes);
  if (!Back || *Back != Text) return std::nullopt;
  return Bytes;
}

}  // namespace

TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text) {
  if (std::optional<std::string> Whole = Exactly(Text)) return {std::move(*Whole), true};
  // Character by character, to stop before the first one not held.
  TShiftJISResult Result{{}, false};
  for (std::size_t I = 0; I < Text.size();) {
    const bool Pair = I + 1 < Text.size() && Text[I] >= 0xD800 && Text[I] <= 0xDBFF && Text[I + 1] >= 0xDC00 &&
                      Text[I + 1] <= 0xDFFF;
    const std::size_t Units = Pair ? 2 : 1;
    const std::optional<std::string> One = Exactly(std::u16string_view(Text).substr(I, Units));
    if (!One) break;
    Result.Bytes += *One;
    I += Units;
  }
  return Result;
}

std::optional<std::u16string> ShiftJISToUTF16(std::string_view Bytes) {
  if (Bytes.empty()) return std::u16string();
  const TIconv From("UTF-16LE", "CP932");
  if (!From.Valid()) return std::nullopt;
  const std::optional<std::string> Units = From.Convert(Bytes, Bytes.size() * 4 + 8);
  if (!Units) return std::nullopt;
  return FromLittleEndian(*Units);
}
