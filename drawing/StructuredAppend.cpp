/*
 * Joins the QR symbols of a drawing that carry structured-append headers into whole messages.
 * AppendHeaderOf unpacks a reading's header; JoinStructuredAppend files the symbols by part count
 * and parity, then by position, and checks each such set. A complete set without conflicts has its
 * joined reading and the places of its parts written back to every symbol in it. Otherwise the
 * symbols keep only their part numbers, and Read.Problems says what is missing or in conflict.
 */
#include "drawing/StructuredAppend.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "text/NumberText.h"
#include "qrcode/ReadingText.h"
#include "text/ShiftJIS.h"

namespace {

// Where a symbol is, as a person finds it: its block, or for a code drawn
// straight into a space, the space and where it stands.
std::string PlaceOf(const TFoundSymbol& Symbol) {
  // A block's name is enough to find it, but a space can hold several codes, so there the left and
  // bottom coordinates are added. Named tests the same condition; the two must change together.
  if (Symbol.Layout.empty() && Symbol.BlockName != ModelSpaceName) return Symbol.BlockName;
  const std::string Space = Symbol.Layout.empty() ? Symbol.BlockName : "layout " + Symbol.Layout;
  return Space + " at " + FormatShortest(Symbol.Left) + "," + FormatShortest(Symbol.Bottom);
}

// The same in a sentence: a block is called one.
std::string Named(const TFoundSymbol& Symbol) {
  return Symbol.Layout.empty() && Symbol.BlockName != ModelSpaceName ? "block " + Symbol.BlockName : PlaceOf(Symbol);
}

// Takes positions counted from 0 and writes them from 1: 0, 2, 3 becomes "1, 3 and 4".
std::string Numbers(const std::vector<std::int32_t>& Positions) {
  std::string Out;
  for (std::size_t I = 0; I < Positions.size(); ++I)
    Out += (I == 0 ? "" : I + 1 == Positions.size() ? " and " : ", ") + std::to_string(Positions[I] + 1);
  return Out;
}

std::string Hex(std::uint8_t Byte) {
  static constexpr char Digits[] = "0123456789abcdef";
  return std::string("0x") + Digits[Byte >> 4] + Digits[Byte & 0xF];
}

}  // namespace

std::optional<TAppendHeader> AppendHeaderOf(const TGridReading& Reading) {
  if (Reading.Segments.empty() || Reading.Segments.front().Mode != qmStructuredAppend) return std::nullopt;
  // Count holds the packed header here, not a length: four bits of position, four of the part
  // count less one, eight of parity. 0x13A7 gives position 1, 4 parts and parity 0xA7.
  const auto Field = static_cast<std::uint32_t>(Reading.Segments.front().Count);
  return TAppendHeader{static_cast<std::int32_t>((Field >> 12) & 0xF),
                       static_cast<std::int32_t>((Field >> 8) & 0xF) + 1, static_cast<std::uint8_t>(Field & 0xFF)};
}

void JoinStructuredAppend(TDrawingRead& Read) {
  // The parts by message (count, parity), then by position.
  std::map<std::pair<std::int32_t, std::uint8_t>, std::map<std::int32_t, std::vector<std::size_t>>> Messages;
  for (std::size_t I = 0; I < Read.Symbols.size(); ++I) {
    TFoundSymbol& Symbol = Read.Symbols[I];
    const std::optional<TAppendHeader> Header = AppendHeaderOf(Symbol.Reading);
    if (!Header) continue;
    // Set before any check, so a part whose message cannot be joined still shows its number.
    Symbol.Part = Header->Position + 1;
    Symbol.Parts = Header->Parts;
    // A position keeps a list because the same part may be drawn more than once; the ordered map
    // later yields the parts in message order.
    Messages[{Header->Parts, Header->Parity}][Header->Position].push_back(I);
  }
  for (const auto& [Key, Positions] : Messages) {
    const auto [Count, Parity] = Key;
    const std::string Of =
        " of " + std::to_string(Count) + " of a structured-append message (parity " + Hex(Parity) + ")";
    // Positions at which two parts differ: no message can be told.
    bool Clash = false;
    // Each copy is compared with the first at its position, so identical copies pass.
    for (const auto& [Position, Parts] : Positions)
      for (const std::size_t Other : Parts)
        if (Read.Symbols[Other].Reading.Bytes != Read.Symbols[Parts.front()].Reading.Bytes) {
          Read.Problems.push_back(Named(Read.Symbols[Parts.front()]) + " and " + Named(Read.Symbols[Other]) +
                                  ": two different parts " + std::to_string(Position + 1) + Of +
                                  ": their message is not joined");
          Clash = true;
        }
    std::vector<std::int32_t> Missing;
    for (std::int32_t Position = 0; Position < Count; ++Position)
      if (!Positions.count(Position)) Missing.push_back(Position);
    if (!Missing.empty()) {
      // Parts of the same count under another parity: most likely the
      // same message with a parity written wrong, or parts of another.
      std::vector<std::string> Elsewhere;
      for (const auto& [OtherKey, OtherPositions] : Messages)
        if (OtherKey.first == Count && OtherKey.second != Parity)
          for (const auto& [Position, Parts] : OtherPositions)
            Elsewhere.push_back(Named(Read.Symbols[Parts.front()]) + " (part " + std::to_string(Position + 1) +
                                ", parity " + Hex(OtherKey.second) + ")");
      std::string Said = (Missing.size() == 1 ? ": part " : ": parts ") + Numbers(Missing) +
                         (Missing.size() == 1 ? " is" : " are") + " not in the drawing";
      if (!Elsewhere.empty()) {
        Said += "; parts of " + std::to_string(Count) + " with another parity are at ";
        for (std::size_t I = 0; I < Elsewhere.size(); ++I) Said += (I ? ", " : "") + Elsewhere[I];
      }
      for (const auto& [Position, Parts] : Positions)
        Read.Problems.push_back(Named(Read.Symbols[Parts.front()]) + ": part " + std::to_string(Position + 1) + Of +
                                Said + "; its own text is shown");
      continue;
    }
    // Tested only after the missing parts, so a set with both troubles reports both.
    if (Clash) continue;

    // Fields other than the segments and bytes come from the part at the lowest position.
    TGridReading Message = Read.Symbols[Positions.begin()->second.front()].Reading;
    Message.Segments.clear();
    Message.Bytes.clear();
    std::vector<std::string> Places;
    for (const auto& [Position, Parts] : Positions) {
      const TGridReading& Part = Read.Symbols[Parts.front()].Reading;
      // Header segments are dropped, or AppendHeaderOf would take the joined reading for a part.
      for (const TReadSegment& Segment : Part.Segments)
        if (Segment.Mode != qmStructuredAppend) Message.Segments.push_back(Segment);
      Message.Bytes += Part.Bytes;
      Places.push_back(PlaceOf(Read.Symbols[Parts.front()]));
    }
    // The standard's parity is of the input data's bytes; some encoders
    // take the text's Shift JIS bytes whatever the data's character set.
    const auto ParityOf = [](const std::string& Bytes) {
      // The exclusive or of all bytes: 0x41 and 0x42 give 0x03.
      std::uint8_t Value = 0;
      for (char B : Bytes) Value ^= static_cast<std::uint8_t>(B);
      return Value;
    };
    const std::uint8_t Computed = ParityOf(Message.Bytes);
    const TShiftJISResult ShiftJIS = UTF16ToShiftJIS(ReadingText(Message));
    // A mismatch under both byte forms only adds a problem; the message is still joined. An
    // incomplete Shift JIS conversion cannot vouch for the parity.
    if (Computed != Parity && !(ShiftJIS.Complete && ParityOf(ShiftJIS.Bytes) == Parity))
      Read.Problems.push_back(Named(Read.Symbols[Positions.begin()->second.front()]) +
                              ": the structured-append message of " + std::to_string(Count) + " parts gives parity " +
                              Hex(Computed) + ", its headers say " + Hex(Parity) +
                              ": a part may be of another message");
    // Repeated copies get the message too, though Places names only the first copy of each part.
    for (const auto& [Position, Parts] : Positions)
      for (const std::size_t Index : Parts) {
        Read.Symbols[Index].Message = Message;
        Read.Symbols[Index].MessagePlaces = Places;
      }
  }
}
