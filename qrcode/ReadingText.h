#pragma once
// The text a reader shows for a read symbol: its segments' bytes in the
// character set they were written in. An ECI designator decides (26 UTF-8,
// 20 Shift JIS, 1 and 3 ISO-8859-1); kanji segments are Shift JIS (code
// page 932); byte segments without a designator are UTF-8 when all of them
// together are valid UTF-8 (a leading byte-order mark dropped), else code
// page 932 when valid there, else ISO-8859-1, as readers guess.

#include <string>

#include "qrcode/GridReader.h"

std::u16string ReadingText(const TGridReading& Reading);
