// Character sets through iconv.

#include <iconv.h>

#include <cstdint>

#include "text/SystemCharset.h"

namespace {

// One conversion descriptor to UTF-16LE, closed when it goes.
class TToUTF16 {
 public:
  explicit TToUTF16(const char* From) : FHandle(iconv_open("UTF-16LE", From)) {}
  ~TToUTF16() {
    if (Valid()) iconv_close(FHandle);
  }
  TToUTF16(const TToUTF16&) = delete;
  TToUTF16& operator=(const TToUTF16&) = delete;
  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return FHandle; }

 private:
  iconv_t FHandle;
};

}  // namespace

std::optional<std::u16string> SystemCharsetToUTF16(const TSystemCharset& Charset, std::string_view Bytes) {
  const TToUTF16 From(Charset.IconvName);
  if (!From.Valid()) return std::nullopt;
  if (Bytes.empty()) return std::u16string();
  // No character set this program names takes fewer than one byte per
  // UTF-16 unit pair: four bytes out per byte in is room enough.
  std::string Out(Bytes.size() * 4 + 8, '\0');
  char* InPtr = const_cast<char*>(Bytes.data());
  std::size_t InLeft = Bytes.size();
  char* OutPtr = Out.data();
  std::size_t OutLeft = Out.size();
  if (iconv(From.Handle(), &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1) || InLeft != 0)
    return std::nullopt;
  Out.resize(Out.size() - OutLeft);
  std::u16string Text(Out.size() / 2, u'\0');
  for (std::size_t I = 0; I < Text.size(); ++I)
    Text[I] =
        static_cast<char16_t>(static_cast<std::uint8_t>(Out[2 * I]) | (static_cast<std::uint8_t>(Out[2 * I + 1]) << 8));
  return Text;
}

bool SystemConverts(const TSystemCharset& Charset) { return TToUTF16(Charset.IconvName).Valid(); }
