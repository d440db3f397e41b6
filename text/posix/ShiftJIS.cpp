// Shift JIS through iconv's CP932, the table Windows code page 932 uses.
// glibc's table also writes some characters as look-alikes that read back
// as others (U+00A5 as 0x5C); only what reads back unchanged is taken.

#include "text/ShiftJIS.h"
#include "text/SystemCharset.h"
#include "text/posix/Iconv.h"

namespace {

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
  return SystemCharsetToUTF16({"CP932", 932}, Bytes);
}
