/*
 * Pins down when ReadersMayTakeAsMultiByte says yes: the bytes must fit Shift JIS, Big5 or UTF-8
 * from first to last and hold more than ASCII.
 */
#include <gtest/gtest.h>

#include "text/ReaderGuess.h"

TEST(ReaderGuess, BytesAnotherSetHoldsWhole) {
  struct TCase {
    const char* Why;
    std::string Bytes;
    bool Taken;
  };
  // Literals split after a hex escape keep the next letter out of it: \xE9e would be one escape,
  // not 0xE9 and its trail 0x65.
  const TCase Cases[] = {
      {"ASCII is never taken", "GmbH ~\x7F", false},
      {"the empty text", "", false},
      {"half-width katakana in Shift JIS", "\xC4\xD6\xDC GmbH", true},
      {"a Shift JIS pair: e acute and a letter",
       "fianc\xE9"
       "e",
       true},
      {"a lone lead byte at the end", "caf\xE9", false},
      {"Shift JIS trail 0x7F is none, Big5 lead 0xFC is none", "\xFC\x7F", false},
      {"a Big5 pair beyond Shift JIS's leads",
       "Gr\xF6\xDF"
       "e",
       true},
      {"Big5's leads end at 0xF9", "Z\xFCrich", false},
      {"0xA0 is no character of either",
       "a\xA0"
       "b",
       false},
      {"UTF-8 alone: a quote mark's three bytes", "Don\xE2\x80\x99t", true},
      {"an overlong UTF-8 form is none, 0x80 no trail", "\xC0\x80", false},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ReadersMayTakeAsMultiByte(C.Bytes), C.Taken) << C.Why;
}
