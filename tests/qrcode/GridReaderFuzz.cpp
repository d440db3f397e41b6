// libFuzzer target: the grid reader and the reading text on module grids.
// Most inputs are built into real symbols (the input's bytes as data
// codewords, with their error correction, at the version, level and mask
// the first bytes choose, then a few modules flipped), so that the segment
// parsers (ECI, structured append, FNC1, kanji ...) and the Reed-Solomon
// correction see data that passes the format information; an input whose
// first byte has its high bit set is a raw grid instead. Nothing may crash
// or read out of bounds, and an unflipped symbol must read as built.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qrcode/BitArray.h"
#include "qrcode/ByteMatrix.h"
#include "qrcode/Encoder.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/GridReader.h"
#include "qrcode/MatrixUtil.h"
#include "qrcode/ReadingText.h"

namespace {

void ReadAndCheck(std::int32_t Side, const std::vector<std::uint8_t>& Modules, const TGridReading* Built) {
  const TExpected<TGridReading> Read = ReadGrid(Side, Modules);
  if (!Read) {
    // An intact symbol may hold segments that do not parse, but its format,
    // version and blocks always read.
    const std::string& Why = Read.Error();
    if (Built && (Why.find("format information") != std::string::npos ||
                  Why.find("version information") != std::string::npos || Why.find("more errors") != std::string::npos))
      std::abort();
    return;
  }
  (void)ReadingText(*Read);
  if (Built && (Read->Version != Built->Version || Read->Level != Built->Level || Read->Mask != Built->Mask ||
                Read->CorrectedCodewords != 0))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  const std::int32_t Version = 1 + Data[0] % 40;
  const std::int32_t Side = 17 + 4 * Version;
  if (Data[0] & 0x80) {
    // A raw grid: the input's bits, row by row, light after its end.
    std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Side * Side), 0);
    for (std::size_t I = 0; I < Modules.size() && 1 + I / 8 < Size; ++I) Modules[I] = (Data[1 + I / 8] >> (I % 8)) & 1;
    ReadAndCheck(Side, Modules, nullptr);
    return 0;
  }
  const auto Ordinal = static_cast<TErrorCorrectionOrdinal>(Data[1] & 3);
  const std::int32_t Mask = (Data[1] >> 2) & 7;
  const std::size_t Flips = Data[1] >> 5;
  std::size_t At = 2;

  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Ordinal);
  const std::unique_ptr<TVersion> Layout = TVersion::GetVersionForNumber(Version);
  if (!Layout) return 0;
  const TECBlocks& Blocks = Layout->GetECBlocksForLevel(Level);
  const std::int32_t Total = Layout->GetTotalCodewords(), DataCount = Total - Blocks.GetTotalECCodewords();
  std::vector<std::pair<std::int32_t, std::int32_t>> Flipped;
  for (std::size_t I = 0; I < Flips && At + 1 < Size; ++I, At += 2)
    Flipped.emplace_back(Data[At] % Side, Data[At + 1] % Side);

  TBitArray Codewords;
  for (std::int32_t I = 0; I < DataCount; ++I) Codewords.AppendBits(At < Size ? Data[At++] : (I % 2 ? 0x11 : 0xEC), 8);
  TEncoder Encoder;
  TBitArray Stream;
  Encoder.InterleaveBlocks(Codewords, Total, DataCount, Blocks.GetNumBlocks(), Stream);
  TByteMatrix Matrix(Side, Side);
  TMatrixUtil Util;
  Util.BuildMatrix(Stream, Level, Version, Mask, Matrix);
  if (Encoder.EncoderError() || Util.MatrixUtilError()) std::abort();

  std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Side * Side));
  for (std::int32_t Y = 0; Y < Side; ++Y)
    for (std::int32_t X = 0; X < Side; ++X) Modules[static_cast<std::size_t>(Y * Side + X)] = Matrix.Get(X, Y) == 1;
  for (const auto& [Y, X] : Flipped) Modules[static_cast<std::size_t>(Y * Side + X)] ^= 1;
  TGridReading Built;
  Built.Version = Version;
  Built.Level = Ordinal;
  Built.Mask = Mask;
  ReadAndCheck(Side, Modules, Flipped.empty() ? &Built : nullptr);
  return 0;
}
