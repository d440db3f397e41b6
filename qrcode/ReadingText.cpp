#include "qrcode/ReadingText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "qrcode/EciCharsets.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

enum class TGuess { Latin1, ShiftJIS, UTF8 };

// The character set of the byte segments without a designator, from all of
// them. Valid UTF-8 is UTF-8. The standard's default for byte mode is
// ISO-8859-1, which our encoder and other tools write for European text;
// Japanese phones and tools write Shift JIS without a designator. Bytes
// beside a kanji segment are Japanese where they are valid Shift JIS;
// others are as LooksLikeShiftJIS (text/ShiftJIS.h) says.
TGuess Guess(const TGridReading& Reading) {
  std::string Bytes;
  bool Designated = false, Kanji = false;
  for (const TReadSegment& S : Reading.Segments) {
    Designated = Designated || S.Mode == qmECI;
    if (S.Mode == qmByte && !Designated) Bytes += S.Bytes;
    Kanji = Kanji || S.Mode == qmKanji;
  }
  if (UTF8ToUTF16(Bytes)) return TGuess::UTF8;
  if (!ShiftJISToUTF16(Bytes)) return TGuess::Latin1;
  return Kanji || LooksLikeShiftJIS(Bytes) ? TGuess::ShiftJIS : TGuess::Latin1;
}

// Bytes guessed at: what is not valid in the guess is ISO-8859-1, the
// standard's own reading.
std::u16string Guessed(const std::string& Bytes, TGuess Guess) {
  std::optional<std::u16string> Text;
  if (Guess == TGuess::UTF8) Text = UTF8ToUTF16(Bytes);
  if (Guess == TGuess::ShiftJIS) Text = ShiftJISToUTF16(Bytes);
  return Text ? *Text : Latin1ToUTF16(Bytes);
}

class TTextBuilder {
 public:
  explicit TTextBuilder(TGuess Guess) : FGuess(Guess) {}

  void Designate(std::int32_t Designator) {
    Flush();
    FDesignated = true;
    FDesignator = Designator;
  }
  void AddBytes(const std::string& Bytes) { FPending += Bytes; }
  void AddText(const std::u16string& Text) {
    Flush();
    FRead.Text += Text;
    FStarted = FStarted || !Text.empty();
  }
  TReadText Finish() {
    Flush();
    return std::move(FRead);
  }

 private:
  void Fault(TTextFaultKind Kind) {
    const TTextFault New{Kind, FDesignator};
    if (std::none_of(FRead.Faults.begin(), FRead.Faults.end(),
                     [&](const TTextFault& F) { return F.Kind == Kind && F.Designator == FDesignator; }))
      FRead.Faults.push_back(New);
  }

  void Flush() {
    if (FPending.empty()) return;
    std::string Bytes = std::move(FPending);
    FPending.clear();
    const TEciCharset* Charset = FDesignated ? EciCharsetOf(FDesignator) : nullptr;
    const bool Utf8 = Charset ? Charset->Kind == TEciKind::UTF8 : (!FDesignated && FGuess == TGuess::UTF8);
    // A reader drops the byte-order mark that starts a UTF-8 text.
    if (Utf8 && !FStarted && Bytes.starts_with("\xEF\xBB\xBF")) Bytes.erase(0, 3);
    FStarted = true;
    if (!FDesignated) {
      FRead.Text += Guessed(Bytes, FGuess);
    } else if (!Charset) {
      Fault(TTextFaultKind::Unassigned);
      FRead.Text += DecodeEci(*EciCharsetOf(3), Bytes).Text;
    } else {
      TEciText Decoded = DecodeEci(*Charset, Bytes);
      if (Decoded.How == TEciDecoding::NotConverted) Fault(TTextFaultKind::NotConverted);
      if (Decoded.How == TEciDecoding::NotValid) Fault(TTextFaultKind::NotValid);
      FRead.Text += Decoded.Text;
    }
  }

  TGuess FGuess;
  bool FDesignated = false;
  std::int32_t FDesignator = 0;
  bool FStarted = false;
  std::string FPending;
  TReadText FRead;
};

}  // namespace

TReadText ReadTextOf(const TGridReading& Reading) {
  TTextBuilder Builder(Guess(Reading));
  for (const TReadSegment& S : Reading.Segments) {
    switch (S.Mode) {
      case qmECI: Builder.Designate(S.Count); break;
      case qmByte: Builder.AddBytes(S.Bytes); break;
      case qmKanji: Builder.AddText(ShiftJISToUTF16(S.Bytes).value_or(Latin1ToUTF16(S.Bytes))); break;
      case qmNumeric:
      case qmAlphanumeric: Builder.AddText(Latin1ToUTF16(S.Bytes)); break;
      default: break;
    }
  }
  return Builder.Finish();
}

std::u16string ReadingText(const TGridReading& Reading) { return ReadTextOf(Reading).Text; }
