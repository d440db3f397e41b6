/*
 * Refuses a block whose squares would not draw the symbol faithfully, before it is written. The
 * squares collected for the chosen geometry are counted cell by cell against the symbol's dark
 * modules. The counts inside the quiet zone then go through the grid reader, and the bytes read
 * must equal the encoder's. Each mismatch throws EBlockCheckError through Refuse.
 */
#include "cad/BlockCheck.h"

#include <cmath>
#include <string>

#include "qrcode/Encoder.h"
#include "qrcode/GridReader.h"
#include "qrcode/TextCodec.h"

namespace {

constexpr const char* Failed = "QR コードの検査に失敗しました (書き込みを中止しました): ";

[[noreturn]] void Refuse(const std::string& Why) { throw EBlockCheckError(Failed + Why); }

// The bytes the encoder put into the symbol for its filtered text.
std::string EncodedBytes(const TQRCodeSymbol& Symbol) {
  TEncoder Encoder;
  std::int32_t Encoding = Symbol.Encoding();
  Encoder.SelectMode(Symbol.FilteredData(), Encoding);
  if (Encoding == enUTF8) return UTF16ToUTF8(Symbol.FilteredData());
  if (Encoding == enUTF8WithMark) return "\xEF\xBB\xBF" + UTF16ToUTF8(Symbol.FilteredData());
  std::string Bytes;
  // The other encodings keep the low byte of each UTF-16 unit: U+00E9 gives the byte E9.
  for (char16_t C : Symbol.FilteredData()) Bytes.push_back(static_cast<char>(C & 0xFF));
  return Bytes;
}

}  // namespace

void CheckSquares(const TQRCodeSymbol& Symbol, const std::vector<TModuleSquare>& Squares) {
  const std::int32_t Rows = Symbol.Rows(), Columns = Symbol.Columns();
  std::vector<std::uint8_t> Count(static_cast<std::size_t>(Rows * Columns), 0);
  for (const TModuleSquare& S : Squares) {
    // Rows grow downwards while Y falls, hence the minus: P1 (3, -2) and P4 (5, -3) cover row 2,
    // columns 3 and 4.
    const double Left = S.P1.X, Top = -S.P1.Y, Right = S.P4.X, Bottom = -S.P4.Y;
    const bool Ordered = S.P2.X == Right && S.P2.Y == S.P1.Y && S.P3.X == Left && S.P3.Y == S.P4.Y && Left < Right && Top < Bottom;
    const bool OnGrid = Left == std::floor(Left) && Top == std::floor(Top) && Right == std::floor(Right) &&
                        Bottom == std::floor(Bottom) && Left >= 0 && Top >= 0 && Right <= Columns && Bottom <= Rows;
    // This has to come before the counting, whose index relies on whole corners within the symbol;
    // a NaN fails the comparisons too.
    if (!Ordered || !OnGrid) Refuse("四角形が格子に合っていません");
    for (auto R = static_cast<std::int32_t>(Top); R < static_cast<std::int32_t>(Bottom); ++R)
      for (auto C = static_cast<std::int32_t>(Left); C < static_cast<std::int32_t>(Right); ++C)
        ++Count[static_cast<std::size_t>(R * Columns + C)];
  }
  // 29 rows with a quiet zone of 4 leave a side of 21.
  const std::int32_t Quiet = Symbol.QuietZone(), Side = Rows - 2 * Quiet;
  std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Side > 0 ? Side * Side : 0));
  for (std::int32_t R = 0; R < Rows; ++R)
    for (std::int32_t C = 0; C < Columns; ++C) {
      const std::uint8_t Painted = Count[static_cast<std::size_t>(R * Columns + C)];
      // A dark module must be painted once and a light one not at all, so a gap or a double
      // painting is refused.
      if (Painted != (Symbol.IsBlack(R, C) ? 1 : 0))
        Refuse("モジュール (" + std::to_string(R) + ", " + std::to_string(C) + ") が " + std::to_string(Painted) +
               " 回塗られます");
      const bool Inside = R >= Quiet && C >= Quiet && R < Quiet + Side && C < Quiet + Side;
      if (Inside) Modules[static_cast<std::size_t>((R - Quiet) * Side + (C - Quiet))] = Painted;
    }
  std::string Why;
  const std::optional<TGridReading> Read = ReadGrid(Side, Modules, &Why);
  if (!Read) Refuse("読み取れません: " + Why);
  if (Read->Bytes != EncodedBytes(Symbol)) Refuse("読み取った内容が違います");
}

void CheckBlockBeforeWriting(const TQRCodeSymbol& Symbol, const TBlockStyle& Style) {
  std::vector<TModuleSquare> Squares;
  VisitDarkSquares(Symbol, Style.Geometry, {}, [&](const TModuleSquare& Square) { Squares.push_back(Square); });
  CheckSquares(Symbol, Squares);
}
