/*
 * Proves that a set of squares draws a given QR symbol before it is written. The squares are
 * painted onto a grid of counters, the counters are compared with the symbol's modules, and the
 * painted grid is decoded and compared with the bytes expected from the symbol's text. Both entry
 * points use one TGridPainter per check: all Paint calls first, then Finish. The first mismatch
 * raises EBlockCheckError, so returning normally means the check passed.
 */
#include "drawing/BlockCheck.h"

#include <cstdint>
#include <string>

#include "drawing/Outlines.h"
#include "qrcode/Encoder.h"
#include "qrcode/EncoderRegistry.h"
#include "qrcode/GridReader.h"
#include "text/TextCodec.h"

namespace {

[[noreturn]] void Refuse(TSaid Why) {
  throw EBlockCheckError(TSaid{TWord::BlockCheckFailed, {}, {{"why", std::move(Why)}}});
}

// The bytes the encoder put into the symbol for its filtered text.
std::string EncodedBytes(const TQRCodeSymbol& Symbol) {
  std::int32_t Encoding = Symbol.Encoding();
  if (Encoding == enJapaneseSmallest) {
    // Shift JIS, or else UTF-8 as encoding 7 writes it.
    if (std::optional<std::string> ShiftJIS = JapaneseShiftJIS(Symbol.FilteredData())) return *ShiftJIS;
    // Only the data bytes matter from here on, and they are plain UTF-8 for this encoding.
    Encoding = enUTF8WithECI;
  }
  if (Encoding != enUTF8WithECI) {
    TEncoder Encoder;
    Encoder.SelectMode(Symbol.FilteredData(), Encoding);
  }
  if (Encoding == enUTF8 || Encoding == enUTF8WithECI) return UTF16ToUTF8(Symbol.FilteredData());
  if (Encoding == enUTF8WithMark) return "\xEF\xBB\xBF" + UTF16ToUTF8(Symbol.FilteredData());
  std::string Bytes;
  // The remaining encodings carry one byte per UTF-16 unit, its low half: U+00E9 gives E9.
  for (char16_t C : Symbol.FilteredData()) Bytes.push_back(static_cast<char>(C & 0xFF));
  return Bytes;
}

// Paints squares onto the module grid, counting how often each module is
// painted; then compares with the symbol and reads the painted grid back.
class TGridPainter {
 public:
  explicit TGridPainter(const TQRCodeSymbol& Symbol)
      : FSymbol(Symbol), FCount(static_cast<std::size_t>(Symbol.Rows() * Symbol.Columns()), 0) {}

  // Drawing Y runs downwards as negative values, so it is negated to get rows. A square from P1
  // (4, -4) to P4 (7, -5) raises row 4, columns 4 to 6; the right and bottom edges are exclusive.
  void Paint(const TModuleSquare& S) {
    const std::int32_t Rows = FSymbol.Rows(), Columns = FSymbol.Columns();
    const double Left = S.P1.X, Top = -S.P1.Y, Right = S.P4.X, Bottom = -S.P4.Y;
    const bool Ordered =
        S.P2.X == Right && S.P2.Y == S.P1.Y && S.P3.X == Left && S.P3.Y == S.P4.Y && Left < Right && Top < Bottom;
    // Must be settled before the loops, which index FCount without a further range check.
    const bool OnGrid = Whole(Left) && Whole(Top) && Whole(Right) && Whole(Bottom) && Left >= 0 && Top >= 0 &&
                        Right <= Columns && Bottom <= Rows;
    if (!Ordered || !OnGrid) Refuse({TWord::BlockCheckOffGrid, {}});
    for (auto R = static_cast<std::int32_t>(Top); R < static_cast<std::int32_t>(Bottom); ++R)
      for (auto C = static_cast<std::int32_t>(Left); C < static_cast<std::int32_t>(Right); ++C) {
        std::uint8_t& Painted = FCount[static_cast<std::size_t>(R * Columns + C)];
        // Stops at 255, since a wrapped counter could come round to 1 and pass for a module
        // painted once.
        if (Painted < 255) ++Painted;
      }
  }

  void Finish() const {
    const std::int32_t Rows = FSymbol.Rows(), Columns = FSymbol.Columns();
    const std::int32_t Quiet = FSymbol.QuietZone(), Side = Rows - 2 * Quiet;
    // A quiet zone that leaves no room gives an empty grid instead of a negative size. With 29
    // rows and a quiet zone of 4, Side is 21.
    std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Side > 0 ? Side * Side : 0));
    for (std::int32_t R = 0; R < Rows; ++R)
      for (std::int32_t C = 0; C < Columns; ++C) {
        const std::uint8_t Painted = FCount[static_cast<std::size_t>(R * Columns + C)];
        // Exactly one painting is required for a dark module, so overlapping squares are refused
        // as well as gaps and painted light modules.
        if (Painted != (FSymbol.GetIsBlack(R, C) ? 1 : 0))
          Refuse({TWord::BlockCheckPainted,
                  {{"row", std::to_string(R)}, {"column", std::to_string(C)}, {"times", std::to_string(Painted)}}});
        // Painted is 0 or 1 by now, which is what the reader takes. Row 4, column 4 becomes index
        // 0 when the quiet zone is 4.
        if (R >= Quiet && C >= Quiet && R < Quiet + Side && C < Quiet + Side)
          Modules[static_cast<std::size_t>((R - Quiet) * Side + (C - Quiet))] = Painted;
      }
    const TExpected<TGridReading> Read = ReadGrid(Side, Modules);
    if (!Read) Refuse({TWord::BlockCheckUnreadable, {{"reason", Read.Error()}}});
    if (Read->Bytes != EncodedBytes(FSymbol)) Refuse({TWord::BlockCheckDifferent, {}});
  }

 private:
  // The cast drops the fraction, so 3.5 becomes 3 and differs.
  static bool Whole(double Value) { return Value == static_cast<double>(static_cast<std::int64_t>(Value)); }
  const TQRCodeSymbol& FSymbol;
  std::vector<std::uint8_t> FCount;
};

}  // namespace

void CheckSquares(const TQRCodeSymbol& Symbol, const std::vector<TModuleSquare>& Squares) {
  TGridPainter Painter(Symbol);
  for (const TModuleSquare& Square : Squares) Painter.Paint(Square);
  Painter.Finish();
}

void CheckBlockBeforeWriting(const TQRCodeSymbol& Symbol, const TBlockStyle& Style) {
  TGridPainter Painter(Symbol);
  // A hatch has no squares of its own, so its outlines are filled module by module and each filled
  // module is painted as a unit square.
  if (Style.Geometry == TBlockGeometry::Hatch) {
    // What the hatch's loops fill.
    const std::vector<std::vector<bool>> Filled =
        FilledModules(SymbolOutlines(Symbol), Symbol.Rows(), Symbol.Columns());
    for (std::size_t R = 0; R < Filled.size(); ++R)
      for (std::size_t C = 0; C < Filled[R].size(); ++C)
        if (Filled[R][C]) Painter.Paint(ModuleSquare(static_cast<std::int32_t>(R), static_cast<std::int32_t>(C)));
    Painter.Finish();
    return;
  }
  VisitDarkSquares(Symbol, Style.Geometry, {}, [&](const TModuleSquare& Square) { Painter.Paint(Square); });
  Painter.Finish();
}
