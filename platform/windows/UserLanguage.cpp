#include "platform/UserLanguage.h"

#include <windows.h>

std::string UserInterfaceLanguage() {
  // The language the user reads Windows in, not the format of dates and
  // numbers (a Japanese Windows set to show them the German way is still
  // read in Japanese).
  const LANGID Language = GetUserDefaultUILanguage();
  wchar_t Code[16] = {};
  if (GetLocaleInfoW(MAKELCID(Language, SORT_DEFAULT), LOCALE_SISO639LANGNAME, Code, 16) <= 0) return {};
  std::string Out;
  for (const wchar_t* C = Code; *C; ++C)
    if (*C < 0x80) Out += static_cast<char>(*C >= L'A' && *C <= L'Z' ? *C - L'A' + L'a' : *C);
  return Out;
}
