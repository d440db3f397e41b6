// The parts of structured-append messages a drawing holds, joined or said.

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/StructuredAppend.h"
#include "qrcode/ReadingText.h"
#include "text/TextCodec.h"

namespace {

// The XOR of all bytes, which depends neither on their order nor on where a message is cut. For
// "ab" and "cd" together: 0x61 ^ 0x62 ^ 0x63 ^ 0x64 = 0x04.
std::uint8_t ParityOf(const std::string& Bytes) {
  std::uint8_t Value = 0;
  for (char B : Bytes) Value ^= static_cast<std::uint8_t>(B);
  return Value;
}

// A symbol in block Name holding part Position (0-based) of Count with
// Parity: its header, then Bytes in one byte segment.
TFoundSymbol Part(std::string Name, std::int32_t Position, std::int32_t Count, std::uint8_t Parity,
                  const std::string& Bytes) {
  TFoundSymbol Symbol;
  Symbol.BlockName = std::move(Name);
  // The header packs the position into bits 12 to 15, the count less one into bits 8 to 11 and the
  // parity into the low byte. Position 1 of 3 with parity 0x42 gives 0x1242.
  Symbol.Reading.Segments.push_back({qmStructuredAppend, (Position << 12) | ((Count - 1) << 8) | Parity, ""});
  Symbol.Reading.Segments.push_back({qmByte, static_cast<std::int32_t>(Bytes.size()), Bytes});
  Symbol.Reading.Bytes = Bytes;
  return Symbol;
}

// Searches for a fragment, so the tests fix the facts a problem must state and not its full
// wording.
bool Says(const TDrawingRead& Read, const std::string& Words) {
  return std::any_of(Read.Problems.begin(), Read.Problems.end(),
                     [&](const std::string& P) { return P.find(Words) != std::string::npos; });
}

// 部屋 301 in UTF-8, cut inside both kanji.
const std::string Whole = "\xE9\x83\xA8\xE5\xB1\x8B 301";
// None of the three is valid UTF-8 by itself, so the text comes out right only if the bytes are
// joined before they are decoded.
const std::string Cut[3] = {"\xE9\x83", "\xA8\xE5\xB1", "\x8B 301"};

}  // namespace

TEST(StructuredAppend, PartsJoinedInOrderWhereverTheyStand) {
  const std::uint8_t Parity = ParityOf(Whole);
  TDrawingRead Read;
  // Out of order, and the whole set twice (a sheet copied into a layout).
  for (const char* Copy : {"A", "B"})
    for (const int Position : {2, 0, 1})
      Read.Symbols.push_back(
          Part(std::string(Copy) + std::to_string(Position + 1), Position, 3, Parity, Cut[Position]));
  // A message of one part is complete by itself, and must not be mixed with the three-part sets
  // around it.
  Read.Symbols.push_back(Part("LONE", 0, 1, ParityOf("x"), "x"));
  JoinStructuredAppend(Read);
  EXPECT_TRUE(Read.Problems.empty()) << Read.Problems.front();
  for (const TFoundSymbol& Symbol : Read.Symbols) {
    SCOPED_TRACE(Symbol.BlockName);
    ASSERT_TRUE(Symbol.Message.has_value());
    EXPECT_EQ(Symbol.Parts, Symbol.BlockName == "LONE" ? 1 : 3);
    if (Symbol.BlockName == "LONE") continue;
    // Part counts from 1 while Position counts from 0; the block names above end in Position + 1
    // to match.
    EXPECT_EQ(Symbol.Part, Symbol.BlockName.back() - '0');
    EXPECT_EQ(UTF16ToUTF8(ReadingText(*Symbol.Message)), "部屋 301");
    // The places are listed in part order, not drawing order, and name copy A, which was added
    // first, even for the symbols of copy B.
    EXPECT_EQ(Symbol.MessagePlaces, (std::vector<std::string>{"A1", "A2", "A3"}));
  }
  // Symbols[0] is block A3, because position 2 was added first.
  EXPECT_EQ(Read.Symbols[0].Reading.Bytes, Cut[2]) << "each part keeps its own reading";
}

TEST(StructuredAppend, WhatCannotBeJoinedIsSaid) {
  const std::uint8_t Parity = ParityOf(Whole);
  struct TCase {
    const char* Why;
    std::vector<TFoundSymbol> Symbols;
    std::vector<std::string> Said;  // in some problem each
  };
  // Expected texts number parts from 1, so position 2 is "part 3". In the third case R2 has the
  // same header as Q2 and only its bytes differ. In the last, "abcd" gives 0x04 against the 0x42
  // in both headers.
  const TCase Cases[] = {
      {"a part missing",
       {Part("Q1", 0, 3, Parity, Cut[0]), Part("Q3", 2, 3, Parity, Cut[2])},
       {"block Q1: part 1 of 3", "part 2 is not in the drawing"}},
      {"a part of another parity",
       {Part("Q1", 0, 3, Parity, Cut[0]), Part("Q2", 1, 3, Parity, Cut[1]), Part("Q3", 2, 3, Parity ^ 1, Cut[2])},
       {"part 3 is not in the drawing", "another parity are at block Q3 (part 3"}},
      {"two different parts at one place",
       {Part("Q1", 0, 3, Parity, Cut[0]), Part("Q2", 1, 3, Parity, Cut[1]), Part("Q3", 2, 3, Parity, Cut[2]),
        Part("R2", 1, 3, Parity, "other")},
       {"block Q2 and block R2: two different parts 2 of 3"}},
      {"bytes that do not give the parity",
       {Part("Q1", 0, 2, 0x42, "ab"), Part("Q2", 1, 2, 0x42, "cd")},
       {"gives parity 0x04, its headers say 0x42"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    TDrawingRead Read;
    Read.Symbols = C.Symbols;
    JoinStructuredAppend(Read);
    for (const std::string& Words : C.Said) EXPECT_TRUE(Says(Read, Words)) << Words;
  }
}

// Some encoders take the parity of the text's Shift JIS bytes whatever the
// data's character set: accepted too.
TEST(StructuredAppend, AParityOfTheShiftJISTextIsAccepted) {
  // The same text in Shift JIS, whose parity is 0x34, while the UTF-8 bytes in the parts give
  // 0x0F. The join must therefore convert the text before it can accept these headers.
  const std::uint8_t ShiftJIS = ParityOf("\x95\x94\x89\xAE 301");
  TDrawingRead Read;
  for (int Position = 0; Position < 3; ++Position)
    Read.Symbols.push_back(Part("Q" + std::to_string(Position), Position, 3, ShiftJIS, Cut[Position]));
  JoinStructuredAppend(Read);
  EXPECT_TRUE(Read.Problems.empty());
  EXPECT_TRUE(Read.Symbols[0].Message.has_value());
}
