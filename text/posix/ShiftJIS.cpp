// Shift JIS through iconv's CP932, the table Windows code page 932 uses.
// glibc's table also writes some characters as look-alikes that read back
// as others (U+00A5 as 0x5C); only what reads back unchanged is taken.

#include <iconv.h>

#include "text/ShiftJIS.h"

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
  iconv_t Handle() const { return FHandle; }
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
    Out[I] = static_cast<char16_t>(static_cast<std::uint8_t>(Bytes[2 * I]) |
                                   (static_cast<std::uint8_t>(Bytes[2 * I + 1]) << 8));
  return Out;
}

// The bytes of the longest start of Text the conversion takes (iconv stops
// before the first character it has no form for), and its code units.
std::pair<std::string, std::size_t> ConvertedStart(const TIconv& To, std::u16string_view Text) {
  std::string In = LittleEndian(Text);
  std::string Out(Text.size() * 2 + 8, '\0');
  char* InPtr = In.data();
  std::size_t InLeft = In.size();
  char* OutPtr = Out.data();
  std::size_t OutLeft = Out.size();
  iconv(To.Handle(), &InPtr, &InLeft, &OutPtr, &OutLeft);
  Out.resize(Out.size() - OutLeft);
  return {std::move(Out), (In.size() - InLeft) / 2};
}

}  // namespace

TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text) {
  const TIconv To("CP932", "UTF-16LE");
  if (!To.Valid()) return {{}, Text.empty()};
  auto [Bytes, Held] = ConvertedStart(To, Text);
  // A look-alike reads back as another character: the first one ends what
  // is held too. Each character is one code unit both ways (code page 932
  // has nothing beyond U+FFFF), so the texts compare unit by unit.
  const std::optional<std::u16string> Back = ShiftJISToUTF16(Bytes);
  std::size_t Same = 0;
  while (Back && Same < Held && Same < Back->size() && (*Back)[Same] == Text[Same]) ++Same;
  if (Same < Held) {
    Held = Same;
    Bytes = ConvertedStart(To, std::u16string_view(Text).substr(0, Held)).first;
  }
  return {std::move(Bytes), Held == Text.size()};
}

std::optional<std::u16string> ShiftJISToUTF16(std::string_view Bytes) {
  if (Bytes.empty()) return std::u16string();
  const TIconv From("UTF-16LE", "CP932");
  if (!From.Valid()) return std::nullopt;
  const std::optional<std::string> Units = From.Convert(Bytes, Bytes.size() * 4 + 8);
  if (!Units) return std::nullopt;
  return FromLittleEndian(*Units);
}
