#pragma once
// The character set of a DXF file's text: from AutoCAD 2007 on ($ACADVER
// AC1021 and later) UTF-8 whatever the header says; before, the code page
// $DWGCODEPAGE names (ANSI_932 in Japan, ANSI_936 and ANSI_950 in China
// and Taiwan, ANSI_949 in Korea, ANSI_1250 to ANSI_1258 in Europe and the
// Middle East, ANSI_874 in Thailand).

#include <optional>
#include <string>
#include <string_view>

// A name or text of a drawing as UTF-8. AcadVersion and CodePage as the
// header gives them (empty when it does not). In a file from 2007 on,
// valid UTF-8 is taken as it is; otherwise the bytes are read in the code
// page (a single-byte code page leaves valid UTF-8 with characters beyond
// ASCII to UTF-8, as programs that ignore the code page write it); bytes
// no known code page reads are UTF-8 when valid, else ISO-8859-1.
std::string DxfTextAsUTF8(std::string_view Raw, std::string_view AcadVersion, std::string_view CodePage);

// Text for a DXF string value in a file whose header names CodePage:
// printable ASCII as it is (a caret as "^ "), every other character in the
// code page's bytes for "ANSI_932" and "ANSI_1252", else as \U+XXXX
// (DxfUnicodeText). Nothing when Text holds a control character, a
// character the code page lacks or one beyond U+FFFF.
std::optional<std::string> DxfCodePageText(const std::u16string& Text, std::string_view CodePage);
