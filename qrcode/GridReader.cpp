#include "qrcode/GridReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <mutex>
#include <span>

#include "qrcode/MaskCondition.h"
#include "qrcode/ModeTable.h"
#include "qrcode/QRField.h"
#include "qrcode/SymbolGeometry.h"

namespace {

// A table made on first use, once, also when several threads read grids.
template <typename T>
struct TMadeOnce {
  std::once_flag Made;
  T Value;
};

using TField = TQRField;
const TField& Field() { return QRField; }

// The logarithms of the generator polynomial's coefficients for EcCount
// codewords, highest power first after the leading 1, so that dividing by
// it takes one table look-up per coefficient.
void MakeGeneratorLogs(std::int32_t EcCount, std::vector<std::int32_t>& Logs) {
  const std::span<const std::uint8_t> G = QRGeneratorPolynomial(EcCount);
  for (std::size_t J = 1; J < G.size(); ++J) Logs.push_back(QRField.Log[G[J]]);
}

const std::vector<std::int32_t>& GeneratorLogs(std::int32_t EcCount) {
  static std::array<TMadeOnce<std::vector<std::int32_t>>, 256> Cache;
  TMadeOnce<std::vector<std::int32_t>>& Entry = Cache[static_cast<std::size_t>(EcCount)];
  std::call_once(Entry.Made, [&] { MakeGeneratorLogs(EcCount, Entry.Value); });
  return Entry.Value;
}

// Whether Block is a codeword as it stands: its error-correction codewords
// are the remainder of its data by the generator. Far cheaper than the
// syndromes, and the usual case.
bool IsCodeword(const std::vector<std::uint8_t>& Block, std::int32_t EcCount) {
  const TField& F = Field();
  const std::vector<std::int32_t>& G = GeneratorLogs(EcCount);
  const std::size_t Ec = static_cast<std::size_t>(EcCount), DataCount = Block.size() - Ec;
  // The whole block divided by the generator: a codeword leaves nothing.
  std::array<std::uint8_t, 256> Work{};
  std::copy(Block.begin(), Block.end(), Work.begin());
  for (std::size_t I = 0; I < DataCount; ++I) {
    const std::uint8_t Factor = Work[I];
    if (Factor == 0) continue;
    const std::int32_t LogFactor = F.Log[Factor];
    for (std::size_t J = 0; J < Ec; ++J) Work[I + 1 + J] ^= F.Exp[static_cast<std::size_t>(LogFactor + G[J])];
  }
  return std::all_of(Work.begin() + static_cast<std::ptrdiff_t>(DataCount),
                     Work.begin() + static_cast<std::ptrdiff_t>(Block.size()), [](std::uint8_t B) { return B == 0; });
}

// A polynomial, lowest power first.
using TPoly = std::vector<std::uint8_t>;

std::uint8_t Evaluate(const TField& F, const TPoly& P, std::uint8_t X) {
  std::uint8_t Sum = 0;
  for (std::size_t I = P.size(); I-- > 0;) Sum = static_cast<std::uint8_t>(F.Multiply(Sum, X) ^ P[I]);
  return Sum;
}

// BCH code of the format information: 5 data bits, its generator and mask.
std::uint32_t FormatCode(std::uint32_t Data) {
  std::uint32_t Value = Data << 10;
  for (int Bit = 14; Bit >= 10; --Bit)
    if (Value & (1u << Bit)) Value ^= FormatGenerator << (Bit - 10);
  return ((Data << 10) | Value) ^ FormatMask;
}

// BCH code of the version information: 6 data bits, its generator.
std::uint32_t VersionCode(std::uint32_t Version) {
  std::uint32_t Value = Version << 12;
  for (int Bit = 17; Bit >= 12; --Bit)
    if (Value & (1u << Bit)) Value ^= VersionGenerator << (Bit - 12);
  return (Version << 12) | Value;
}

// The valid word nearest Read among Codes (index, distance).
template <typename TCode>
std::pair<std::uint32_t, int> Nearest(std::uint32_t Read, std::uint32_t First, std::uint32_t Last, TCode Code) {
  std::pair<std::uint32_t, int> Best{First, 99};
  for (std::uint32_t D = First; D <= Last; ++D) {
    const int Distance = std::popcount(Read ^ Code(D));
    if (Distance < Best.second) Best = {D, Distance};
  }
  return Best;
}

// The modules one mask inverts, row by row; made once per version and mask.
const std::vector<std::uint8_t>& MaskModules(std::int32_t Version, std::int32_t Mask) {
  static std::array<std::array<TMadeOnce<std::vector<std::uint8_t>>, 8>, 41> Cache;
  TMadeOnce<std::vector<std::uint8_t>>& Entry =
      Cache[static_cast<std::size_t>(Version)][static_cast<std::size_t>(Mask)];
  std::call_once(Entry.Made, [&] {
    const std::int32_t N = SideOfVersion(Version);
    Entry.Value.resize(static_cast<std::size_t>(N * N));
    for (std::int32_t R = 0; R < N; ++R)
      for (std::int32_t C = 0; C < N; ++C)
        Entry.Value[static_cast<std::size_t>(R * N + C)] = MaskInverts(Mask, R, C) ? 1 : 0;
  });
  return Entry.Value;
}

// Which modules carry no data: finders with separators and format areas,
// timing patterns, alignment patterns, version information.
std::vector<bool> MakeFunctionModules(std::int32_t Version, std::int32_t N) {
  std::vector<bool> Function(static_cast<std::size_t>(N * N), false);
  const auto Mark = [&](std::int32_t Row, std::int32_t Column, std::int32_t Rows, std::int32_t Columns) {
    for (std::int32_t R = Row; R < Row + Rows; ++R)
      for (std::int32_t C = Column; C < Column + Columns; ++C)
        if (R >= 0 && C >= 0 && R < N && C < N) Function[static_cast<std::size_t>(R * N + C)] = true;
  };
  Mark(0, 0, 9, 9);
  Mark(0, N - 8, 9, 8);
  Mark(N - 8, 0, 8, 9);
  Mark(6, 0, 1, N);
  Mark(0, 6, N, 1);
  const std::span<const std::int32_t> Centres = AlignmentPatternCentersFor(Version);
  for (std::int32_t Row : Centres)
    for (std::int32_t Column : Centres) {
      // Not where a finder pattern is.
      if ((Row < 9 && Column < 9) || (Row < 9 && Column > N - 10) || (Row > N - 10 && Column < 9)) continue;
      Mark(Row - 2, Column - 2, 5, 5);
    }
  if (Version >= 7) {
    Mark(0, N - 11, 6, 3);
    Mark(N - 11, 0, 3, 6);
  }
  return Function;
}

// The data modules (row * N + column) in the order the codeword bits fill
// them: column pairs from the right, up and down in turn, the vertical
// timing column skipped. Made once per version.
void MakeDataModuleOrder(std::int32_t Version, std::vector<std::uint32_t>& Order) {
  const std::int32_t N = SideOfVersion(Version);
  const std::vector<bool> Function = MakeFunctionModules(Version, N);
  bool Upward = true;
  for (std::int32_t Right = N - 1; Right > 0; Right -= 2) {
    if (Right == 6) Right = 5;
    for (std::int32_t Step = 0; Step < N; ++Step) {
      const std::int32_t Row = Upward ? N - 1 - Step : Step;
      for (std::int32_t Column = Right; Column > Right - 2; --Column)
        if (!Function[static_cast<std::size_t>(Row * N + Column)])
          Order.push_back(static_cast<std::uint32_t>(Row * N + Column));
    }
    Upward = !Upward;
  }
}

const std::vector<std::uint32_t>& DataModuleOrder(std::int32_t Version) {
  static std::array<TMadeOnce<std::vector<std::uint32_t>>, 41> Cache;
  TMadeOnce<std::vector<std::uint32_t>>& Entry = Cache[static_cast<std::size_t>(Version)];
  std::call_once(Entry.Made, [&] { MakeDataModuleOrder(Version, Entry.Value); });
  return Entry.Value;
}

class TBits {
 public:
  explicit TBits(const std::vector<std::uint8_t>& Bytes) : FBytes(Bytes) {}
  std::size_t Left() const { return FBytes.size() * 8 - FAt; }
  std::uint32_t Read(std::size_t Count) {
    std::uint32_t Value = 0;
    for (std::size_t I = 0; I < Count; ++I, ++FAt)
      Value = (Value << 1) | ((static_cast<std::uint32_t>(FBytes[FAt / 8]) >> (7 - FAt % 8)) & 1u);
    return Value;
  }

 private:
  const std::vector<std::uint8_t>& FBytes;
  std::size_t FAt = 0;
};

bool Fail(std::string* Why, const std::string& Reason) {
  if (Why) *Why = Reason;
  return false;
}

// One reader per mode (after its indicator): reads the segment's fields and
// data into Segment, or fails with the reason. Each reads exactly what
// ISO/IEC 18004 puts after the indicator of its mode.
using TSegmentReader = bool (*)(TBits& Bits, std::int32_t Version, TReadSegment& Segment, std::string* Why);

// The count field of Segment's mode at Version, into Segment.Count.
bool ReadCount(TBits& Bits, std::int32_t Version, TReadSegment& Segment, std::string* Why, const char* Early) {
  const auto Width = static_cast<std::size_t>(CountBitsOf(Segment.Mode, Version));
  if (Bits.Left() < Width) return Fail(Why, Early);
  Segment.Count = static_cast<std::int32_t>(Bits.Read(Width));
  return true;
}

bool ReadNumeric(TBits& Bits, std::int32_t Version, TReadSegment& Segment, std::string* Why) {
  static constexpr const char* Early = "a numeric segment ends early";
  if (!ReadCount(Bits, Version, Segment, Why, Early)) return false;
  for (auto Count = static_cast<std::uint32_t>(Segment.Count); Count > 0;) {
    // Groups of three digits in 10 bits, a last pair in 7, a last digit in 4.
    const std::uint32_t Digits = Count >= 3 ? 3 : Count;
    const std::size_t Size = Digits == 3 ? 10 : (Digits == 2 ? 7 : 4);
    if (Bits.Left() < Size) return Fail(Why, Early);
    const std::uint32_t Value = Bits.Read(Size);
    if (Value >= (Digits == 3 ? 1000u : (Digits == 2 ? 100u : 10u))) return Fail(Why, "a numeric group out of range");
    const std::string Text = std::to_string(Value);
    Segment.Bytes += std::string(Digits - Text.size(), '0') + Text;
    Count -= Digits;
  }
  return true;
}

bool ReadAlphanumeric(TBits& Bits, std::int32_t Version, TReadSegment& Segment, std::string* Why) {
  static constexpr const char* Early = "an alphanumeric segment ends early";
  if (!ReadCount(Bits, Version, Segment, Why, Early)) return false;
  for (auto Count = static_cast<std::uint32_t>(Segment.Count); Count > 0;) {
    // Pairs in 11 bits, a last character in 6.
    const bool Pair = Count >= 2;
    if (Bits.Left() < (Pair ? 11u : 6u)) return Fail(Why, Early);
    const std::uint32_t Value = Bits.Read(Pair ? 11 : 6);
    if (Pair) {
      if (Value >= 45 * 45) return Fail(Why, "an alphanumeric pair out of range");
      Segment.Bytes += AlphanumericAlphabet[Value / 45];
      Segment.Bytes += AlphanumericAlphabet[Value % 45];
    } else {
      if (Value >= 45) return Fail(Why, "an alphanumeric character out of range");
      Segment.Bytes += AlphanumericAlphabet[Value];
    }
    Count -= Pair ? 2 : 1;
  }
  return true;
}

bool ReadByte(TBits& Bits, std::int32_t Version, TReadSegment& Segment, std::string* Why) {
  static constexpr const char* Early = "a byte segment ends early";
  if (!ReadCount(Bits, Version, Segment, Why, Early)) return false;
  const auto Count = static_cast<std::size_t>(Segment.Count);
  if (Bits.Left() < Count * 8) return Fail(Why, Early);
  for (std::size_t I = 0; I < Count; ++I) Segment.Bytes.push_back(static_cast<char>(Bits.Read(8)));
  return true;
}

bool ReadKanji(TBits& Bits, std::int32_t Version, TReadSegment& Segment, std::string* Why) {
  static constexpr const char* Early = "a kanji segment ends early";
  if (!ReadCount(Bits, Version, Segment, Why, Early)) return false;
  const auto Count = static_cast<std::size_t>(Segment.Count);
  if (Bits.Left() < Count * 13) return Fail(Why, Early);
  for (std::size_t I = 0; I < Count; ++I) {
    const std::uint32_t Code = KanjiCodeOf(Bits.Read(13));
    Segment.Bytes.push_back(static_cast<char>(Code >> 8));
    Segment.Bytes.push_back(static_cast<char>(Code & 0xFF));
  }
  return true;
}

// The designator in one, two or three bytes, told by its leading bits.
bool ReadECI(TBits& Bits, std::int32_t, TReadSegment& Segment, std::string* Why) {
  static constexpr const char* Early = "an ECI designator ends early";
  if (Bits.Left() < 8) return Fail(Why, Early);
  const std::uint32_t First = Bits.Read(8);
  std::uint32_t Designator = First;
  if ((First & 0x80) == 0) {
    Designator = First;
  } else if ((First & 0xC0) == 0x80) {
    if (Bits.Left() < 8) return Fail(Why, Early);
    Designator = ((First & 0x3F) << 8) | Bits.Read(8);
  } else if ((First & 0xE0) == 0xC0) {
    if (Bits.Left() < 16) return Fail(Why, Early);
    Designator = ((First & 0x1F) << 16) | Bits.Read(16);
  } else {
    return Fail(Why, "an ECI designator of an unknown length");
  }
  Segment.Count = static_cast<std::int32_t>(Designator);
  return true;
}

bool ReadStructuredAppend(TBits& Bits, std::int32_t, TReadSegment& Segment, std::string* Why) {
  if (Bits.Left() < 16) return Fail(Why, "a structured append header ends early");
  Segment.Count = static_cast<std::int32_t>(Bits.Read(16));
  return true;
}

bool ReadFNC1First(TBits&, std::int32_t, TReadSegment&, std::string*) { return true; }

bool ReadFNC1Second(TBits& Bits, std::int32_t, TReadSegment& Segment, std::string* Why) {
  if (Bits.Left() < 8) return Fail(Why, "an FNC1 application indicator ends early");
  Segment.Count = static_cast<std::int32_t>(Bits.Read(8));
  return true;
}

// Indexed by TMode, as the mode table is; no reader for the terminator
// (it ends the data) nor for Hanzi (not in this standard).
constexpr TSegmentReader SegmentReaders[ModeTableRows] = {
    nullptr,               // qmTerminator
    ReadNumeric,           // qmNumeric
    ReadAlphanumeric,      // qmAlphanumeric
    ReadStructuredAppend,  // qmStructuredAppend
    ReadByte,              // qmByte
    ReadECI,               // qmECI
    ReadKanji,             // qmKanji
    ReadFNC1First,         // qmFNC1FirstPosition
    ReadFNC1Second,        // qmFNC1SecondPosition
    nullptr,               // qmHanzi
};

// Parses the data codewords into segments.
bool ParseSegments(const std::vector<std::uint8_t>& Data, std::int32_t Version, TGridReading& Reading,
                   std::string* Why) {
  TBits Bits(Data);
  while (Bits.Left() >= 4) {
    const std::uint32_t Indicator = Bits.Read(4);
    if (Indicator == ModeTable[qmTerminator].Indicator) break;
    const std::optional<TMode> Mode = ModeOfIndicator(Indicator);
    const TSegmentReader Reader = Mode ? SegmentReaders[*Mode] : nullptr;
    if (!Reader) return Fail(Why, "an unknown mode indicator " + std::to_string(Indicator));
    TReadSegment Segment{*Mode, 0, {}};
    if (!Reader(Bits, Version, Segment, Why)) return false;
    Reading.Bytes += Segment.Bytes;
    Reading.Segments.push_back(std::move(Segment));
  }
  return true;
}

// The blocks of Codewords, each its data codewords and then its
// error-correction codewords; DataLengths gets each block's data count. The
// stream holds the data codewords block by block in turn, then the
// error-correction codewords.
std::vector<std::vector<std::uint8_t>> Deinterleave(const std::vector<std::uint8_t>& Codewords, const TECBlocks& Blocks,
                                                    std::vector<std::size_t>& DataLengths) {
  std::vector<std::vector<std::uint8_t>> Block;
  for (const TECB& Group : Blocks.GetECBlocks())
    for (std::int32_t I = 0; I < Group.Count; ++I) {
      DataLengths.push_back(static_cast<std::size_t>(Group.DataCodewords));
      Block.emplace_back();
    }
  const std::size_t Ec = static_cast<std::size_t>(Blocks.GetECCodewordsPerBlock());
  std::size_t At = 0;
  const std::size_t MostData = *std::max_element(DataLengths.begin(), DataLengths.end());
  for (std::size_t I = 0; I < MostData; ++I)
    for (std::size_t B = 0; B < Block.size(); ++B)
      if (I < DataLengths[B]) Block[B].push_back(Codewords[At++]);
  for (std::size_t I = 0; I < Ec; ++I)
    for (auto& B : Block) B.push_back(Codewords[At++]);
  return Block;
}

}  // namespace

std::optional<std::int32_t> CorrectReedSolomon(std::vector<std::uint8_t>& Block, std::int32_t EcCount) {
  if (EcCount <= 0 || static_cast<std::size_t>(EcCount) > Block.size()) return std::nullopt;
  if (IsCodeword(Block, EcCount)) return 0;
  const TField& F = Field();
  const std::size_t N = Block.size();
  // The received word as a polynomial, lowest power first.
  TPoly Received(Block.rbegin(), Block.rend());
  TPoly Syndromes(static_cast<std::size_t>(EcCount));
  bool Clean = true;
  for (std::int32_t J = 0; J < EcCount; ++J) {
    Syndromes[static_cast<std::size_t>(J)] = Evaluate(F, Received, F.Power(J));
    Clean = Clean && Syndromes[static_cast<std::size_t>(J)] == 0;
  }
  if (Clean) return 0;
  // Berlekamp-Massey: the error locator Lambda.
  TPoly Lambda{1}, Previous{1};
  std::size_t Length = 0;
  std::int32_t Shift = 1;
  std::uint8_t PreviousDiscrepancy = 1;
  for (std::size_t K = 0; K < static_cast<std::size_t>(EcCount); ++K) {
    std::uint8_t Discrepancy = Syndromes[K];
    for (std::size_t I = 1; I <= Length && I < Lambda.size(); ++I)
      Discrepancy = static_cast<std::uint8_t>(Discrepancy ^ F.Multiply(Lambda[I], Syndromes[K - I]));
    if (Discrepancy == 0) {
      ++Shift;
      continue;
    }
    const std::uint8_t Factor = F.Divide(Discrepancy, PreviousDiscrepancy);
    TPoly Next = Lambda;
    if (Next.size() < Previous.size() + static_cast<std::size_t>(Shift))
      Next.resize(Previous.size() + static_cast<std::size_t>(Shift), 0);
    for (std::size_t I = 0; I < Previous.size(); ++I)
      Next[I + static_cast<std::size_t>(Shift)] ^= F.Multiply(Factor, Previous[I]);
    if (2 * Length <= K) {
      Length = K + 1 - Length;
      Previous = Lambda;
      PreviousDiscrepancy = Discrepancy;
      Shift = 1;
    } else {
      ++Shift;
    }
    Lambda = std::move(Next);
  }
  while (Lambda.size() > 1 && Lambda.back() == 0) Lambda.pop_back();
  const std::size_t Errors = Lambda.size() - 1;
  if (Errors == 0 || 2 * Errors > static_cast<std::size_t>(EcCount)) return std::nullopt;
  // Omega = Syndromes * Lambda mod x^EcCount.
  TPoly Omega(static_cast<std::size_t>(EcCount), 0);
  for (std::size_t I = 0; I < Syndromes.size(); ++I)
    for (std::size_t J = 0; J < Lambda.size() && I + J < Omega.size(); ++J)
      Omega[I + J] ^= F.Multiply(Syndromes[I], Lambda[J]);
  // The formal derivative of Lambda.
  TPoly Derivative(Lambda.size() > 1 ? Lambda.size() - 1 : 1, 0);
  for (std::size_t I = 1; I < Lambda.size(); I += 2) Derivative[I - 1] = Lambda[I];
  // Chien search over the positions of the block, Forney for the values.
  std::size_t Found = 0;
  for (std::size_t Position = 0; Position < N; ++Position) {
    const std::uint8_t Inverse = F.Power(-static_cast<std::int32_t>(Position));
    if (Evaluate(F, Lambda, Inverse) != 0) continue;
    const std::uint8_t Denominator = Evaluate(F, Derivative, Inverse);
    if (Denominator == 0) return std::nullopt;
    // With the generator's roots from alpha^0: e = X * Omega(1/X) / Lambda'(1/X).
    const std::uint8_t Value =
        F.Multiply(F.Power(static_cast<std::int32_t>(Position)), F.Divide(Evaluate(F, Omega, Inverse), Denominator));
    Block[N - 1 - Position] ^= Value;
    ++Found;
  }
  if (Found != Errors) return std::nullopt;
  return static_cast<std::int32_t>(Found);
}

TExpected<TGridReading> ReadGrid(std::int32_t N,
                                 const std::function<bool(std::int32_t Row, std::int32_t Column)>& IsDark) {
  if (N < 0 || N > 177) return ReadGrid(N, std::span<const std::uint8_t>());
  std::vector<std::uint8_t> Modules(static_cast<std::size_t>(N * N));
  for (std::int32_t R = 0; R < N; ++R)
    for (std::int32_t C = 0; C < N; ++C) Modules[static_cast<std::size_t>(R * N + C)] = IsDark(R, C) ? 1 : 0;
  return ReadGrid(N, Modules);
}

TExpected<TGridReading> ReadGrid(std::int32_t N, std::span<const std::uint8_t> Modules) {
  const auto IsDark = [&](std::int32_t R, std::int32_t C) { return Modules[static_cast<std::size_t>(R * N + C)] != 0; };
  const auto Refuse = [](std::string Reason) -> TExpected<TGridReading> { return Unexpected(std::move(Reason)); };
  if (N < 21 || N > 177 || (N - 17) % 4 != 0)
    return Refuse("a side of " + std::to_string(N) + " modules is no QR Code size");
  if (Modules.size() != static_cast<std::size_t>(N * N)) return Refuse("the grid does not hold its modules");
  TGridReading Reading;
  Reading.Version = VersionOfSide(N);
  const auto Bit = [&](std::int32_t R, std::int32_t C) -> std::uint32_t { return IsDark(R, C) ? 1u : 0u; };

  // Format information: the copy beside the top-left finder, and the one
  // split between the other two.
  std::uint32_t First = 0, Second = 0;
  const std::int32_t Copy1[15][2] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {7, 8}, {8, 8},
                                     {8, 7}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0}};
  for (std::uint32_t I = 0; I < 15; ++I) First |= Bit(Copy1[I][0], Copy1[I][1]) << I;
  for (std::uint32_t I = 0; I < 8; ++I) Second |= Bit(8, N - 1 - static_cast<std::int32_t>(I)) << I;
  for (std::uint32_t I = 8; I < 15; ++I) Second |= Bit(N - 15 + static_cast<std::int32_t>(I), 8) << I;
  auto Format = Nearest(First, 0, 31, FormatCode);
  const auto Other = Nearest(Second, 0, 31, FormatCode);
  if (Other.second < Format.second) Format = Other;
  if (Format.second > 3) return Refuse("the format information cannot be read");
  static constexpr TErrorCorrectionOrdinal Levels[4] = {ecoM, ecoL, ecoH, ecoQ};  // as the two level bits say
  Reading.Level = Levels[Format.first >> 3];
  Reading.Mask = static_cast<std::int32_t>(Format.first & 7);

  if (Reading.Version >= 7) {
    std::uint32_t Upper = 0, Lower = 0;
    for (std::uint32_t I = 0; I < 18; ++I) {
      Upper |= Bit(static_cast<std::int32_t>(I / 3), N - 11 + static_cast<std::int32_t>(I % 3)) << I;
      Lower |= Bit(N - 11 + static_cast<std::int32_t>(I % 3), static_cast<std::int32_t>(I / 3)) << I;
    }
    auto Version = Nearest(Upper, 7, 40, VersionCode);
    const auto Again = Nearest(Lower, 7, 40, VersionCode);
    if (Again.second < Version.second) Version = Again;
    if (Version.second > 3) return Refuse("the version information cannot be read");
    if (static_cast<std::int32_t>(Version.first) != Reading.Version)
      return Refuse("the version information says " + std::to_string(Version.first) + ", the size " +
                    std::to_string(Reading.Version));
  }

  // ForcedVersionNumber steers every version lookup: the reader looks up
  // the version it read, whatever the encoder was asked for.
  const TForcedVersionScope Unforced(0);
  const std::unique_ptr<TVersion> Version = TVersion::GetVersionForNumber(Reading.Version);
  const TECBlocks& Blocks = Version->GetECBlocksForLevel(Reading.Level);
  // The codeword bits, the mask removed; remainder bits are left over.
  std::vector<std::uint8_t> Codewords(static_cast<std::size_t>(Version->GetTotalCodewords()), 0);
  const std::vector<std::uint32_t>& Order = DataModuleOrder(Reading.Version);
  const std::size_t TotalBits = std::min(Codewords.size() * 8, Order.size());
  const std::vector<std::uint8_t>& Mask = MaskModules(Reading.Version, Reading.Mask);
  for (std::size_t BitIndex = 0; BitIndex < TotalBits; ++BitIndex) {
    const std::uint32_t At = Order[BitIndex];
    if ((Modules[At] != 0) != (Mask[At] != 0))
      Codewords[BitIndex / 8] = static_cast<std::uint8_t>(Codewords[BitIndex / 8] | (0x80 >> (BitIndex % 8)));
  }

  std::vector<std::size_t> DataLengths;
  std::vector<std::vector<std::uint8_t>> Block = Deinterleave(Codewords, Blocks, DataLengths);
  const std::size_t Ec = static_cast<std::size_t>(Blocks.GetECCodewordsPerBlock());

  std::vector<std::uint8_t> Data;
  for (std::size_t B = 0; B < Block.size(); ++B) {
    const std::optional<std::int32_t> Corrected = CorrectReedSolomon(Block[B], static_cast<std::int32_t>(Ec));
    if (!Corrected)
      return Refuse("error-correction block " + std::to_string(B + 1) + " has more errors than its level corrects");
    Reading.CorrectedCodewords += *Corrected;
    Data.insert(Data.end(), Block[B].begin(), Block[B].begin() + static_cast<std::ptrdiff_t>(DataLengths[B]));
  }
  std::string Why;
  if (!ParseSegments(Data, Reading.Version, Reading, &Why)) return Refuse(Why);
  return Reading;
}
