#pragma once
// One iconv conversion descriptor, closed when it goes.

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

class TIconv {
 public:
  TIconv(const char* To, const char* From) : FHandle(iconv_open(To, From)) {}
  ~TIconv() {
    if (Valid()) iconv_close(FHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  // Whether iconv knows both character sets.
  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return FHandle; }
  // All of In converted, in at most OutSize bytes; nothing when a byte
  // sequence cannot be converted or is cut short.
  std::optional<std::string> Convert(std::string_view In, std::size_t OutSize) const {
    std::string Out(OutSize, '\0');
    char* InPtr = const_cast<char*>(In.data());
    std::size_t InLeft = In.size();
    char* OutPtr = Out.data();
    std::size_t OutLeft = Out.size();
    if (iconv(FHandle, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1) || InLeft != 0)
      return std::nullopt;
    Out.resize(Out.size() - OutLeft);
    return Out;
  }

 private:
  iconv_t FHandle;
};
