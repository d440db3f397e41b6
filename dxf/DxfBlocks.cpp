/*
 * Writes block definitions, insertions, texts and a text style as DXF groups, and turns the
 * escapes in a DXF name back into readable characters. The writers share no state: each appends
 * its groups in a set order to the caller's string through AppendGroup, which puts a line break
 * first unless the string is empty, so records can follow one another in one item.
 */
#include "dxf/DxfBlocks.h"

#include <charconv>

#include "dxf/DxfCodePage.h"
#include "text/TextCodec.h"

void AppendBlockBegin(std::string& Item, std::string_view Name) {
  AppendGroup(Item, 0, std::string_view("BLOCK"));
  AppendGroup(Item, 8, std::string_view("0"));
  AppendGroup(Item, 2, Name);
  // An integer here picks the overload that pads code 70 to six columns; the 0.0 of the base point
  // picks the one for doubles.
  AppendGroup(Item, 70, 0);
  AppendGroup(Item, 10, 0.0);
  AppendGroup(Item, 20, 0.0);
  AppendGroup(Item, 30, 0.0);
  AppendGroup(Item, 3, Name);
}

void AppendBlockEnd(std::string& Item) {
  AppendGroup(Item, 0, std::string_view("ENDBLK"));
  AppendGroup(Item, 8, std::string_view("0"));
}

void AppendInsert(std::string& Item, std::string_view Name, const TDxfPoint3D& At, double Scale) {
  AppendGroup(Item, 0, std::string_view("INSERT"));
  AppendGroup(Item, 8, std::string_view("0"));
  AppendGroup(Item, 2, Name);
  AppendGroup(Item, 10, At.X);
  AppendGroup(Item, 20, At.Y);
  AppendGroup(Item, 30, At.Z);
  AppendGroup(Item, 41, Scale);
  AppendGroup(Item, 42, Scale);
  AppendGroup(Item, 43, Scale);
}

void AppendText(std::string& Item, const TDxfPoint3D& At, double Height, std::string_view Text,
                std::string_view Style) {
  AppendGroup(Item, 0, std::string_view("TEXT"));
  AppendGroup(Item, 8, std::string_view("0"));
  AppendGroup(Item, 10, At.X);
  AppendGroup(Item, 20, At.Y);
  AppendGroup(Item, 30, At.Z);
  AppendGroup(Item, 40, Height);
  AppendGroup(Item, 1, Text);
  if (!Style.empty()) AppendGroup(Item, 7, Style);
}

// Belongs between DxfWriteHeader, which leaves the TABLES section open, and DxfBeginBlocks or
// DxfBeginEntities, whose first group closes it.
void AppendTextStyleTable(std::string& Item) {
  AppendGroup(Item, 0, std::string_view("TABLE"));
  AppendGroup(Item, 2, std::string_view("STYLE"));
  AppendGroup(Item, 70, 1);
  AppendGroup(Item, 0, std::string_view("STYLE"));
  AppendGroup(Item, 2, JapaneseTextStyle);
  AppendGroup(Item, 70, 0);
  AppendGroup(Item, 40, 0.0);  // no fixed height: each TEXT gives its own
  AppendGroup(Item, 41, 1.0);
  AppendGroup(Item, 50, 0.0);
  AppendGroup(Item, 71, 0);
  AppendGroup(Item, 42, 2.5);
  AppendGroup(Item, 3, JapaneseFontFile);
  AppendGroup(Item, 4, std::string_view(""));
  AppendGroup(Item, 0, std::string_view("ENDTAB"));
}

std::optional<std::string> DxfUnicodeText(const std::u16string& Text) { return DxfCodePageText(Text, {}); }

std::string ShownDxfName(std::string_view Name) {
  std::string Out;
  Out.reserve(Name.size());
  for (std::size_t I = 0; I < Name.size(); ++I) {
    if (Name.substr(I, 2) == "^ ") {
      Out += '^';
      ++I;
      continue;
    }
    unsigned Code = 0;
    // An escape cut short by the end of the name, or with fewer than four hex digits, is copied
    // byte by byte.
    if (Name.substr(I, 3) == "\\U+" && I + 7 <= Name.size()) {
      const char* Digits = Name.data() + I + 3;
      const auto [End, Error] = std::from_chars(Digits, Digits + 4, Code, 16);
      if (Error == std::errc() && End == Digits + 4 && (Code < 0xD800 || Code > 0xDFFF)) {
        AppendUTF8(Out, Code);
        // The loop's own step adds the seventh: "\U+30A2" is seven characters.
        I += 6;
        continue;
      }
    }
    Out += Name[I];
  }
  return Out;
}
