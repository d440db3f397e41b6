/*
 * Converts DXF text both ways between a file's bytes and Unicode. Reading weighs three things,
 * whether the bytes are valid UTF-8, the file's version and its code page, and ends in some UTF-8
 * text whatever the input. Writing is strict: one character that cannot be carried refuses the
 * whole text.
 */
#include "dxf/DxfCodePage.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "text/ShiftJIS.h"
#include "text/SystemCharset.h"
#include "text/TextCodec.h"
#include "text/Windows1252.h"

namespace {

// $DWGCODEPAGE values with the system's names of their code pages.
struct TDxfCodePage {
  std::string_view Name;
  TSystemCharset System;
  // Decides whether a successful reading in this code page outranks valid UTF-8 in DxfTextAsUTF8.
  bool DoubleByte;
};
// ANSI_932 and ANSI_1252 are not listed, since InCodePage handles them with the program's own
// converters before it searches here.
constexpr TDxfCodePage DxfCodePages[] = {
    {"ANSI_874", {"CP874", 874}, false},    {"ANSI_936", {"CP936", 936}, true},
    {"ANSI_949", {"CP949", 949}, true},     {"ANSI_950", {"CP950", 950}, true},
    {"ANSI_1250", {"CP1250", 1250}, false}, {"ANSI_1251", {"CP1251", 1251}, false},
    {"ANSI_1253", {"CP1253", 1253}, false}, {"ANSI_1254", {"CP1254", 1254}, false},
    {"ANSI_1255", {"CP1255", 1255}, false}, {"ANSI_1256", {"CP1256", 1256}, false},
    {"ANSI_1257", {"CP1257", 1257}, false}, {"ANSI_1258", {"CP1258", 1258}, false},
};

bool AllAscii(std::string_view Bytes) {
  // Where char is signed, a byte such as 0x82 is negative and would pass as ASCII without the
  // cast.
  return std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

// From AC1021 (AutoCAD 2007) on: the versions are AC1009 ... AC1032, all
// six characters, so they compare as text.
bool WritesUTF8(std::string_view AcadVersion) {
  return AcadVersion.size() == 6 && AcadVersion.starts_with("AC") && AcadVersion >= "AC1021";
}

std::optional<std::u16string> InCodePage(std::string_view Raw, std::string_view CodePage, bool& DoubleByte) {
  DoubleByte = true;
  if (CodePage == "ANSI_932") return ShiftJISToUTF16(Raw);
  DoubleByte = false;
  if (CodePage == "ANSI_1252") return Windows1252ToUTF16(Raw);
  const auto Found = std::find_if(std::begin(DxfCodePages), std::end(DxfCodePages),
                                  [&](const TDxfCodePage& P) { return P.Name == CodePage; });
  if (Found == std::end(DxfCodePages)) return std::nullopt;
  DoubleByte = Found->DoubleByte;
  return SystemCharsetToUTF16(Found->System, Raw);
}

}  // namespace

std::string DxfTextAsUTF8(std::string_view Raw, std::string_view AcadVersion, std::string_view CodePage) {
  if (AllAscii(Raw)) return std::string(Raw);
  const std::string Bytes(Raw);
  const bool Utf8 = UTF8ToUTF16(Bytes).has_value();
  if (Utf8 && WritesUTF8(AcadVersion)) return Bytes;
  bool DoubleByte = false;
  const std::optional<std::u16string> Read = InCodePage(Raw, CodePage, DoubleByte);
  // The bytes C3 A9 under ANSI_1252 are also valid UTF-8, so this is passed over and they stay as
  // they are, an e with an acute accent, instead of becoming two characters. Under a double-byte
  // page the page's reading wins.
  if (Read && (DoubleByte || !Utf8)) return UTF16ToUTF8(*Read);
  // ISO-8859-1 gives every byte a character, so this last resort cannot fail.
  return Utf8 ? Bytes : UTF16ToUTF8(Latin1ToUTF16(Raw));
}

std::optional<std::string> DxfCodePageText(const std::u16string& Text, std::string_view CodePage) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  const bool Escaped = CodePage != "ANSI_932" && CodePage != "ANSI_1252";
  std::string Out;
  Out.reserve(Text.size());
  for (const char16_t C : Text) {
    // A character beyond U+FFFF arrives as two surrogates, so its first half already ends the
    // conversion here.
    if (C < 0x20 || C == 0x7F || (C >= 0xD800 && C <= 0xDFFF)) return std::nullopt;
    if (C == u'^') {
      Out += "^ ";
    } else if (C < 0x80) {
      Out.push_back(static_cast<char>(C));
    } else if (Escaped) {
      Out += "\\U+";
      // Highest digit first, always four: U+00E9 gives 00E9.
      for (int Shift = 12; Shift >= 0; Shift -= 4) Out.push_back(Hex[(C >> Shift) & 0xF]);
    } else {
      // Converted one character at a time, so ASCII and the caret never reach the converters.
      const std::u16string One(1, C);
      std::optional<std::string> Bytes;
      if (CodePage == "ANSI_932") {
        TShiftJISResult ShiftJIS = UTF16ToShiftJIS(One);
        if (ShiftJIS.Complete) Bytes = std::move(ShiftJIS.Bytes);
      } else {
        Bytes = UTF16ToWindows1252(One);
      }
      if (!Bytes) return std::nullopt;
      Out += *Bytes;
    }
  }
  return Out;
}
