#pragma once
// Structured append (ISO/IEC 18004): a message cut into up to 16 symbols,
// each opening with a header of its position, the number of parts and the
// parity of the whole message's data (the exclusive or of its bytes). The
// parts of a drawing are joined into their messages: bytes joined before
// they are decoded, so that a character cut between two parts reads whole.

#include <cstdint>
#include <optional>

#include "drawing/DrawingRead.h"

struct TAppendHeader {
  std::int32_t Position = 0;  // 0-based
  std::int32_t Parts = 1;     // 1..16
  std::uint8_t Parity = 0;
};

// The header a reading opens with; nothing for a symbol that is no part.
std::optional<TAppendHeader> AppendHeaderOf(const TGridReading& Reading);

// Marks every part in Read with its position and count, and joins the
// parts of each message whose parts are all there (the same count and
// parity; a part found twice, as in two copies of a sheet, is the same part
// when its bytes are). Says in Read.Problems, naming each part's place:
// a message with parts missing (and parts of its count under another
// parity), two different parts at one position, and a message whose bytes
// do not give its parity (neither its data's nor its text's in Shift JIS,
// which some encoders take). A part whose message cannot be joined keeps its
// own reading.
void JoinStructuredAppend(TDrawingRead& Read);
