#pragma once
// What a reader makes of byte-mode bytes that carry no ECI designator.
// The standard reads them as ISO-8859-1, but common readers guess: a run
// of bytes that is also whole Shift JIS, Big5 or UTF-8 is shown in that
// set (ÄÖÜ GmbH as ﾄﾖﾜ GmbH, ÉÉ as 圪). Bytes none of the three can hold
// (a lone lead byte, a byte no set uses) are left to ISO-8859-1.

#include <string_view>

// Whether Bytes, holding at least one byte of 0x80 or above, are also a
// whole text in Shift JIS as JIS X 0208 lays it out (lead bytes 0x81-0x9F
// and 0xE0-0xEF, half-width katakana 0xA1-0xDF), in Big5 (lead bytes
// 0xA1-0xF9) or in UTF-8: the byte ranges are checked, not each set's
// table, so a pair a set leaves unassigned still counts. Plain ASCII is
// never taken for another set: false.
bool ReadersMayTakeAsMultiByte(std::string_view Bytes);
