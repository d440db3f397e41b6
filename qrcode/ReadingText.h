#pragma once
// The text a reader shows for a read symbol: its segments' bytes in the
// character set they were written in. An ECI designator decides, for every
// character set the assignments name (qrcode/EciCharsets.h); kanji
// segments are Shift JIS (code page 932); byte segments without a
// designator are UTF-8 when all of them together are valid UTF-8 (a
// leading byte-order mark dropped), else code page 932 when valid there
// and looking Japanese, else ISO-8859-1, the standard's default. Byte
// segments in a row are joined before they are decoded, so that a
// character cut between two (as structured append cuts a message) reads
// whole.

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/GridReader.h"

// Why some bytes of a text could not be shown as written.
enum class TTextFaultKind {
  Unassigned,    // the designator names no character set
  NotConverted,  // this system cannot convert the set it names
  NotValid,      // the bytes are not valid in the set it names
};
struct TTextFault {
  TTextFaultKind Kind;
  std::int32_t Designator;
};

struct TReadText {
  std::u16string Text;             // bytes that could not be read: ASCII as such, others U+FFFD
  std::vector<TTextFault> Faults;  // each fault once, in the order met
};

TReadText ReadTextOf(const TGridReading& Reading);
// The text alone.
std::u16string ReadingText(const TGridReading& Reading);
