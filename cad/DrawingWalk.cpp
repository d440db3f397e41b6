#include "cad/DrawingWalk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "drawing/SquarePile.h"
#include "drawing/SymbolCollector.h"
#include "text/TextCodec.h"

namespace {

bool IsModelSpace(const std::u16string& Name) {
  static constexpr std::u16string_view Model = u"*MODEL_SPACE";
  if (Name.size() != Model.size()) return false;
  for (std::size_t I = 0; I < Name.size(); ++I) {
    const char16_t C = Name[I] >= u'a' && Name[I] <= u'z' ? static_cast<char16_t>(Name[I] - u'a' + u'A') : Name[I];
    if (C != Model[I]) return false;
  }
  return true;
}

void RequireFinite(const std::vector<double>& Values, std::size_t Count, const char* Member) {
  if (Values.size() < Count) throw EOleError(std::string(Member) + ": too few numbers");
  for (std::size_t I = 0; I < Count; ++I)
    if (!std::isfinite(Values[I])) throw EOleError(std::string(Member) + ": a value is no finite number");
}

// A block reference's placement; rotation is not asked (the placement
// says where and how large, which is what an update changes).
TPlacement PlacementOf(IAcadEntity& Reference) {
  const std::vector<double> Point = Reference.InsertionPoint();
  RequireFinite(Point, 2, "InsertionPoint");
  TPlacement Placement;
  Placement.X = Point[0];
  Placement.Y = Point[1];
  Placement.XScale = Reference.XScaleFactor();
  Placement.YScale = Reference.YScaleFactor();
  return Placement;
}

// Told every few hundred entities of a block or layout (the entity at
// hand of the Count there are), so that a large one shows its course and
// can be stopped in it.
using TTick = std::function<void(std::int32_t At, std::int32_t Count)>;
constexpr std::int32_t TickEvery = 256;

// The placements among a layout's entities.
void ReadPlacements(std::int32_t Count, const auto& Item, const std::string& Layout, TSymbolCollector& Symbols,
                    const TTick& Tick) {
  for (std::int32_t I = 0; I < Count; ++I) {
    if (I % TickEvery == TickEvery - 1) Tick(I, Count);
    const std::shared_ptr<IAcadEntity> Entity = Item(I);
    if (Entity->ObjectName() != u"AcDbBlockReference") continue;
    std::string Name = UTF16ToUTF8(Entity->Name());
    TPlacement Placement = PlacementOf(*Entity);
    Placement.Layout = Layout;
    Symbols.Place(std::move(Name), Placement);
  }
}

// A SOLID or a TRACE: four corners, filled, as the file reader takes them.
bool IsFilledFourCorners(const std::u16string& ObjectName) {
  return ObjectName == u"AcDbSolid" || ObjectName == u"AcDbTrace";
}

// The filled shapes of a block, other entities left out; nothing as soon
// as the block shows it is no QR symbol.
std::optional<TSquarePile> ReadSquares(IAcadBlock& Block, const TTick& Tick) {
  const std::int32_t Count = Block.Count();
  if (Count < MinimumSquares) return std::nullopt;
  TSquarePile Pile;
  std::int32_t Solids = 0, Others = 0;
  for (std::int32_t I = 0; I < Count; ++I) {
    if (I % TickEvery == TickEvery - 1) Tick(I, Count);
    const std::shared_ptr<IAcadEntity> Entity = Block.Item(I);
    if (!IsFilledFourCorners(Entity->ObjectName())) {
      if (++Others > LeadingOthers && Others > Solids) return std::nullopt;
      continue;
    }
    ++Solids;
    const std::vector<double> C = Entity->Coordinates();
    RequireFinite(C, 12, "Coordinates");
    const double X[4] = {C[0], C[3], C[6], C[9]}, Y[4] = {C[1], C[4], C[7], C[10]};
    Pile.AddSolid(X, Y, true);
  }
  if (Solids < MinimumSquares) return std::nullopt;
  return Pile;
}

}  // namespace

TOpenDrawing ReadOpenDrawing(IAcadDocument& Document, const TWalkProgress& Progress) {
  TOpenDrawing Drawing{Document.Name(), {}};
  TSymbolCollector Symbols;
  const std::shared_ptr<IAcadBlocks> Blocks = Document.Blocks();
  const std::int32_t Count = Blocks->Count();
  // Each block a hundred steps of the progress, so that it moves (and a
  // cancel is heard) inside a block of thousands of squares too.
  const std::int64_t PerBlock = WalkStepsPerBlock,
                     Total = std::min<std::int64_t>((std::int64_t{Count} + 1) * PerBlock, INT32_MAX);
  const auto Done = [&](std::int32_t Read, std::int32_t At = 0, std::int32_t Of = 0) {
    std::int64_t Steps = std::int64_t{Read} * PerBlock;
    if (Of > 0) Steps += std::int64_t{At} * PerBlock / Of;
    if (Progress && !Progress(static_cast<std::int32_t>(std::min(Steps, Total)), static_cast<std::int32_t>(Total)))
      throw EWalkCancelled();
  };
  Done(0);
  for (std::int32_t I = 0; I < Count; ++I) {
    const std::shared_ptr<IAcadBlock> Block = Blocks->Item(I);
    const std::u16string Name = Block->Name();
    if (Block->IsXRef()) {
      Done(I + 1);
      continue;
    }
    const TTick Tick = [&](std::int32_t At, std::int32_t Of) { Done(I, At, Of); };
    if (Block->IsLayout()) {
      // Model space is read below, through the document.
      // A paper space layout by its block's name, as the file reader names
      // one whose layout has no name of its own.
      if (!IsModelSpace(Name))
        ReadPlacements(
            Block->Count(), [&](std::int32_t At) { return Block->Item(At); }, UTF16ToUTF8(Name), Symbols, Tick);
    } else if (const std::optional<TSquarePile> Pile = ReadSquares(*Block, Tick)) {
      Symbols.Group(UTF16ToUTF8(Name), Pile->Rects(), Pile->RingOrdered(), Pile->Slanted());
    }
    Done(I + 1);
  }
  const std::shared_ptr<IAcadModelSpace> Model = Document.ModelSpace();
  ReadPlacements(
      Model->Count(), [&](std::int32_t At) { return Model->Item(At); }, std::string(), Symbols,
      [&](std::int32_t At, std::int32_t Of) { Done(Count, At, Of); });
  Done(Count + 1);
  Drawing.Read = Symbols.Finish();
  return Drawing;
}
