#include "qrcode/JapaneseEncoder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "qrcode/EciEncoder.h"
#include "qrcode/ModeTable.h"
#include "qrcode/QRCodeSymbol.h"
#include "text/ShiftJIS.h"

namespace {

enum TModeIndex : std::size_t { miNumeric, miAlphanumeric, miByte, miKanji, ModeCount };
constexpr TMode Modes[ModeCount] = {qmNumeric, qmAlphanumeric, qmByte, qmKanji};

bool IsAlphanumeric(char16_t C) { return AlphanumericValueOf(C) >= 0; }

// Per character: its Shift JIS bytes and whether kanji mode holds it.
struct TCharacter {
  char16_t Code;
  std::uint8_t Bytes;  // 1 or 2
  bool Kanji;
};

std::vector<TCharacter> Characters(const std::u16string& Text, const std::string& ShiftJIS) {
  std::vector<TCharacter> Out;
  std::size_t At = 0;
  for (char16_t C : Text) {
    const auto Lead = static_cast<std::uint8_t>(ShiftJIS[At]);
    const bool Double = IsShiftJISLeadByte(Lead);
    bool Kanji = false;
    if (Double) {
      const std::uint32_t Code = static_cast<std::uint32_t>(Lead << 8) | static_cast<std::uint8_t>(ShiftJIS[At + 1]);
      Kanji = IsKanjiCode(Code);
    }
    Out.push_back({C, static_cast<std::uint8_t>(Double ? 2 : 1), Kanji});
    At += Double ? 2 : 1;
  }
  return Out;
}

bool Holds(std::size_t Mode, const TCharacter& C) {
  switch (Mode) {
    case miNumeric: return C.Code >= u'0' && C.Code <= u'9';
    case miAlphanumeric: return IsAlphanumeric(C.Code);
    case miKanji: return C.Kanji;
    default: return true;
  }
}

// A character's cost in sixths of a bit: digits 10/3 bits, alphanumerics
// 11/2, Shift JIS bytes 8 each, kanji 13; a segment's total is rounded up
// to whole bits, which is exactly the packing of groups of 3 digits and
// pairs of alphanumerics.
std::int64_t Sixths(std::size_t Mode, const TCharacter& C) {
  switch (Mode) {
    case miNumeric: return 20;
    case miAlphanumeric: return 33;
    case miKanji: return 78;
    default: return 48 * C.Bytes;
  }
}

std::int64_t RoundUp(std::int64_t Sixths) { return (Sixths + 5) / 6 * 6; }

}  // namespace

namespace {

std::vector<TSegmentPlan> Plan(const std::vector<TCharacter>& Chars, std::int32_t Version, std::int32_t* Bits) {
  const std::size_t N = Chars.size();
  constexpr std::int64_t Infinite = std::numeric_limits<std::int64_t>::max() / 4;
  // Cost[i][m]: the fewest sixths for the first i characters with the
  // last segment in mode m and still open (its total not yet rounded).
  // A segment of one mode closed and one of the same mode opened is never
  // better, so a change of segment is a change of mode, except where a
  // count field would overflow (not reached below version 10 and above 26;
  // handled when the bits are written).
  std::vector<std::array<std::int64_t, ModeCount>> Cost(N + 1);
  std::vector<std::array<std::size_t, ModeCount>> From(N + 1);  // mode before the segment started, or ModeCount
  std::vector<std::array<bool, ModeCount>> Started(N + 1);
  for (auto& C : Cost) C.fill(Infinite);
  std::int64_t Closed = 0;  // the fewest sixths up to i with every segment closed: first all empty
  std::size_t ClosedFrom = ModeCount;
  for (std::size_t I = 0; I < N; ++I) {
    for (std::size_t M = 0; M < ModeCount; ++M) {
      if (!Holds(M, Chars[I])) continue;
      const std::int64_t Header = 6 * (4 + CountBitsOf(Modes[M], Version));
      // Go on in the open segment of mode M, or start one after the best closed state.
      const std::int64_t Continue = Cost[I][M] == Infinite ? Infinite : Cost[I][M] + Sixths(M, Chars[I]);
      const std::int64_t Start = (I == 0 ? 0 : Closed) + Header + Sixths(M, Chars[I]);
      if (Continue <= Start) {
        Cost[I + 1][M] = Continue;
        From[I + 1][M] = M;
        Started[I + 1][M] = false;
      } else {
        Cost[I + 1][M] = Start;
        From[I + 1][M] = ClosedFrom;
        Started[I + 1][M] = true;
      }
    }
    // The best way to have closed every segment after I + 1 characters.
    Closed = Infinite;
    for (std::size_t M = 0; M < ModeCount; ++M)
      if (Cost[I + 1][M] != Infinite && RoundUp(Cost[I + 1][M]) < Closed) {
        Closed = RoundUp(Cost[I + 1][M]);
        ClosedFrom = M;
      }
  }
  // Back from the end: each segment's mode and where it started.
  std::vector<TSegmentPlan> Segments;
  std::size_t Mode = ClosedFrom;
  if (N > 0) {
    std::size_t I = N;
    std::size_t SegmentEnd = N;
    while (I > 0) {
      const bool NewSegment = Started[I][Mode];
      const std::size_t Before = From[I][Mode];
      --I;
      if (NewSegment) {
        Segments.push_back({Modes[Mode], I, SegmentEnd - I});
        SegmentEnd = I;
        Mode = Before;
      }
    }
    std::reverse(Segments.begin(), Segments.end());
  }
  if (Bits) *Bits = N == 0 ? 0 : static_cast<std::int32_t>(Closed / 6);
  return Segments;
}

std::int32_t BitsOf(const std::vector<TCharacter>& Chars, const std::vector<TSegmentPlan>& Segments,
                    std::int32_t Version) {
  std::int64_t Total = 0;
  for (const TSegmentPlan& S : Segments) {
    std::size_t M = 0;
    while (Modes[M] != S.Mode) ++M;
    std::int64_t Sum = 6 * (4 + CountBitsOf(S.Mode, Version));
    for (std::size_t I = S.Start; I < S.Start + S.Length; ++I) Sum += Sixths(M, Chars[I]);
    Total += RoundUp(Sum);
  }
  return static_cast<std::int32_t>(Total / 6);
}

}  // namespace

std::vector<TSegmentPlan> PlanSegments(const std::u16string& Text, std::int32_t Version, std::int32_t* Bits) {
  return Plan(Characters(Text, UTF16ToShiftJIS(Text).Bytes), Version, Bits);
}

std::int32_t SegmentBits(const std::u16string& Text, const std::vector<TSegmentPlan>& Segments, std::int32_t Version) {
  return BitsOf(Characters(Text, UTF16ToShiftJIS(Text).Bytes), Segments, Version);
}

std::optional<std::string> JapaneseShiftJIS(const std::u16string& Text) {
  TShiftJISResult ShiftJIS = UTF16ToShiftJIS(Text);
  if (!ShiftJIS.Complete) return std::nullopt;
  const std::string& Bytes = ShiftJIS.Bytes;
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    const auto Lead = static_cast<std::uint8_t>(Bytes[I]);
    if (!IsShiftJISLeadByte(Lead)) continue;
    // JIS X 0208's rows lie under the lead bytes 0x81-0x84, 0x88-0x9F and
    // 0xE0-0xEA; 0x87 and 0xED-0xFC hold code page 932's additions.
    if (Lead == 0x87 || Lead >= 0xED) return std::nullopt;
    ++I;
  }
  return std::move(ShiftJIS.Bytes);
}

TMode TJapaneseEncoder::SelectMode(const std::u16string& Content, std::int32_t& EncodeOptions) {
  FShiftJIS = JapaneseShiftJIS(Content).has_value();
  if (FShiftJIS) return qmKanji;
  // Not Shift JIS whole: UTF-8, with the ECI that tells readers so.
  EncodeOptions = enUTF8WithECI;
  return qmByte;
}

std::u16string TJapaneseEncoder::FilterText(const std::u16string& Content, TMode, std::int32_t) { return Content; }

bool TJapaneseEncoder::PackSegments(const std::u16string& Filtered, const TErrorCorrectionLevel& ECLevel,
                                    TBitArray& HeaderAndDataBits, std::unique_ptr<TVersion>& Version, TMode& Mode) {
  if (!FShiftJIS) {
    PackUTF8WithECI(*this, Filtered, ECLevel, HeaderAndDataBits, Version, Mode);
    return true;
  }
  // No symbol holds more characters than 7089 digits.
  if (Filtered.size() > 7089) throw EQRMatrixTooLarge();
  // The smallest version over the three count widths: each band's best
  // split counts only if its version lies in that band.
  // Shift JIS once, for the plans and for the bits.
  const std::string ShiftJIS = UTF16ToShiftJIS(Filtered).Bytes;
  const std::vector<TCharacter> Chars = Characters(Filtered, ShiftJIS);
  std::vector<TSegmentPlan> Best;
  for (const std::int32_t Probe : {1, 10, 27}) {
    const std::vector<TSegmentPlan> Planned = Plan(Chars, Probe, nullptr);
    // Split segments whose count would not fit their field.
    std::vector<TSegmentPlan> Fitting;
    for (const TSegmentPlan& S : Planned) {
      const std::size_t Max = (std::size_t{1} << CountBitsOf(S.Mode, Probe)) - 1;
      for (std::size_t Done = 0; Done < S.Length; Done += Max)
        Fitting.push_back({S.Mode, S.Start + Done, std::min(Max, S.Length - Done)});
    }
    const std::int32_t Bits = BitsOf(Chars, Fitting, Probe);
    std::unique_ptr<TVersion> Chosen = TVersion::ChooseVersion(Bits, ECLevel);
    if (!Chosen || VersionBand(Chosen->VersionNumber()) != VersionBand(Probe)) continue;
    if (!Version || Chosen->VersionNumber() < Version->VersionNumber()) {
      Version = std::move(Chosen);
      Best = std::move(Fitting);
    }
  }
  if (!Version) throw EQRMatrixTooLarge();

  HeaderAndDataBits.Reserve(8 * Version->GetTotalCodewords());
  std::vector<std::size_t> ByteAt(Chars.size() + 1, 0);
  for (std::size_t I = 0; I < Chars.size(); ++I) ByteAt[I + 1] = ByteAt[I] + Chars[I].Bytes;
  for (const TSegmentPlan& S : Best) {
    const std::u16string Part = Filtered.substr(S.Start, S.Length);
    AppendModeIndicator(S.Mode, HeaderAndDataBits);
    if (S.Mode == qmByte) {
      const std::size_t From = ByteAt[S.Start], To = ByteAt[S.Start + S.Length];
      AppendCharCount(static_cast<std::int32_t>(To - From), Version->VersionNumber(), HeaderAndDataBits, S.Mode);
      for (std::size_t I = From; I < To; ++I) HeaderAndDataBits.AppendBits(static_cast<std::uint8_t>(ShiftJIS[I]), 8);
      continue;
    }
    AppendCharCount(static_cast<std::int32_t>(S.Length), Version->VersionNumber(), HeaderAndDataBits, S.Mode);
    if (S.Mode == qmNumeric)
      PackNumeric(Part, HeaderAndDataBits);
    else if (S.Mode == qmAlphanumeric)
      PackAlphanumeric(Part, HeaderAndDataBits);
    else
      PackKanji(Part, HeaderAndDataBits);
  }
  // The record keeps the mode of the first segment (kanji for an empty text).
  Mode = Best.empty() ? qmKanji : Best.front().Mode;
  return true;
}
