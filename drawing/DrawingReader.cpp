#include "drawing/DrawingReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include "drawing/HatchBoundary.h"
#include "drawing/Slant.h"
#include "drawing/LineReader.h"
#include "drawing/SquarePile.h"
#include "drawing/SquareSymbols.h"
#include "drawing/SymbolCollector.h"
#include "dxf/DxfBlocks.h"
#include "dxf/DxfCodePage.h"
#include "text/NumberText.h"
#include "platform/AnsiText.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

// An insertion scale that places a block: not 0 (nothing drawn), not so
// large that the placed symbol has no finite size.
bool UsableScale(double Scale) { return Scale != 0 && std::abs(Scale) < 1e100; }

// Where the entities section holds a layout's entities (group 67 1).
constexpr std::string_view PaperSpace = "*Paper_Space";

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

// A finite number, written as DXF and AutoLISP write them.
std::optional<double> FiniteNumber(std::string_view Text) {
  Text = Trimmed(Text);
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  double Value = 0;
  const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Ec != std::errc() || Ptr != Text.data() + Text.size() || !std::isfinite(Value)) return std::nullopt;
  return Value;
}

std::optional<std::int32_t> WholeNumber(std::string_view Text) {
  Text = Trimmed(Text);
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  std::int32_t Value = 0;
  const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Ec != std::errc() || Ptr != Text.data() + Text.size()) return std::nullopt;
  return Value;
}

// A DXF name as a person reads it, in the drawing's character set.
std::string DxfNameText(const std::string& Raw, const std::string& AcadVersion, const std::string& CodePage) {
  return ShownDxfName(DxfTextAsUTF8(Raw, AcadVersion, CodePage));
}

// The entity types read, known by a number once their name has come.
enum class TKind : std::uint8_t {
  None,  // no type given yet
  Other,
  Solid,
  Trace,
  Insert,
  Minsert,
  Block,
  EndBlock,
  Hatch,
  BlockRecord,
  Layout,
  LwPolyline,
  Polyline,
  Vertex,
  SeqEnd,
  Image,
  Circle
};

TKind KindOf(std::string_view Type) {
  static constexpr std::pair<std::string_view, TKind> Kinds[] = {
      {"SOLID", TKind::Solid},       {"TRACE", TKind::Trace},
      {"INSERT", TKind::Insert},     {"MINSERT", TKind::Minsert},
      {"BLOCK", TKind::Block},       {"ENDBLK", TKind::EndBlock},
      {"HATCH", TKind::Hatch},       {"BLOCK_RECORD", TKind::BlockRecord},
      {"LAYOUT", TKind::Layout},     {"LWPOLYLINE", TKind::LwPolyline},
      {"POLYLINE", TKind::Polyline}, {"VERTEX", TKind::Vertex},
      {"SEQEND", TKind::SeqEnd},     {"IMAGE", TKind::Image},
      {"CIRCLE", TKind::Circle},
  };
  if (Type.empty()) return TKind::None;
  for (const auto& [Name, Kind] : Kinds)
    if (Type == Name) return Kind;
  return TKind::Other;
}

// One entity as the file gives it: its type and the groups we read.
struct TEntity {
  TKind Kind = TKind::None;
  std::string Name;                 // group 2
  double X[4] = {}, Y[4] = {};      // groups 10-13 and 20-23
  bool Given[4] = {};               // which corners the file gives
  std::int32_t Colour = 256;        // group 62: by layer
  std::int32_t TrueColour = -1;     // group 420: 0xRRGGBB; -1 none
  TPlacement Placement;             // INSERT: 10, 20, 41, 42, 50
  double Extrusion[3] = {0, 0, 1};  // groups 210, 220, 230
  double Radius = 0;                // CIRCLE: group 40
  THatchBoundary Hatch;             // a HATCH's boundary paths
  bool PaperSpace = false;          // group 67 is 1
  std::string Handle;               // BLOCK_RECORD, LAYOUT: group 5
  std::string Layout;               // LAYOUT: its name (the last group 1)
  std::string LayoutHandle;         // BLOCK_RECORD: its layout (group 340)
  // LWPOLYLINE, POLYLINE, VERTEX: the corners, the width and the flags.
  std::vector<THatchPoint> Vertices;
  std::optional<double> Width;  // the one width of every segment
  bool WidthsVary = false;      // segments of different widths, or tapering
  std::int32_t Flags = 0;       // group 70: 1 closed
  // MINSERT: columns (70) and rows (71) of copies, their spacing (44, 45).
  std::int32_t Columns = 1, Rows = 1;
  double ColumnSpacing = 0, RowSpacing = 0;
  std::string Problem;  // a value that is no number, with its line
  void SetType(std::string_view TypeName) { Kind = KindOf(TypeName); }
  // White: colour 255, or true-colour white whatever the colour number
  // (programs that write true colour give 7 or none beside it): a light
  // module or the background.
  bool Light() const { return Colour == 255 || TrueColour == 0xFFFFFF; }
};

// An entity drawn with its extrusion pointing down (what mirroring a 2D
// entity gives): its coordinates are in an object coordinate system whose
// x axis points the other way (the arbitrary axis algorithm for 0,0,-1).
// The extrusion is a direction: of any length, as CAD applications take it.
// Brought into the drawing's coordinates; false for an entity that does
// not lie in the drawing's plane at all, except an insertion, which is
// placed where its point is in the drawing and marked as tilted.
bool IntoWorld(TEntity& E) {
  double* N = E.Extrusion;
  const double Length = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
  if (!(Length > 0) || !std::isfinite(Length)) return false;
  for (int I = 0; I < 3; ++I) N[I] /= Length;
  if (std::abs(N[0]) <= 1e-9 && std::abs(N[1]) <= 1e-9) {
    if (N[2] > 0) return true;
    for (double& X : E.X) X = -X;
    E.Placement.X = -E.Placement.X;
    E.Placement.XScale = -E.Placement.XScale;
    E.Placement.Rotation = -E.Placement.Rotation;
    return true;
  }
  if (E.Kind != TKind::Insert && E.Kind != TKind::Minsert) return false;
  // The arbitrary axis algorithm: the object's x axis is the world's y or z
  // axis crossed with the extrusion, its y axis the extrusion crossed with x.
  const bool NearZ = std::abs(N[0]) < 1.0 / 64 && std::abs(N[1]) < 1.0 / 64;
  double Ax[3] = {NearZ ? N[2] : -N[1], NearZ ? 0 : N[0], NearZ ? -N[0] : 0};
  const double AxLength = std::sqrt(Ax[0] * Ax[0] + Ax[1] * Ax[1] + Ax[2] * Ax[2]);
  for (double& A : Ax) A /= AxLength;
  const double Ay[3] = {N[1] * Ax[2] - N[2] * Ax[1], N[2] * Ax[0] - N[0] * Ax[2], N[0] * Ax[1] - N[1] * Ax[0]};
  const double X = E.Placement.X, Y = E.Placement.Y;
  E.Placement.X = X * Ax[0] + Y * Ay[0];
  E.Placement.Y = X * Ax[1] + Y * Ay[1];
  E.Placement.Tilted = true;
  return true;
}

// The filled rectangles a polyline of one width draws, as other programs
// draw modules with polylines: an axis-aligned segment whose width fills a
// row (butt ends), a closed axis-aligned rectangle whose width covers its
// hole, or one whose width leaves a hole: a ring of four bands (a finder
// pattern's 7 x 7 ring, a line of width one module around 6 x 6). Nothing
// for any other polyline (an outline, a slanted one).
std::vector<TDrawnRect> RectsOfPolyline(const TEntity& E) {
  if (!E.Width || E.WidthsVary || !(*E.Width > 0)) return {};
  const double W = *E.Width, Half = W / 2;
  std::vector<THatchPoint> V = E.Vertices;
  // The width is a row's height or half a module: coordinates rounded by
  // the program that wrote them (to 3 decimals, or far from the origin)
  // stay well within a twentieth of it, as the grid allows a tenth of a
  // module everywhere else.
  const double Tolerance = W / 20;
  const auto Same = [&](double A, double B) { return std::abs(A - B) <= Tolerance; };
  if (V.size() > 2 && Same(V.front().X, V.back().X) && Same(V.front().Y, V.back().Y)) V.pop_back();
  const bool Closed = (E.Flags & 1) != 0 || V.size() != E.Vertices.size();
  if (!Closed && V.size() == 2) {
    const THatchPoint A = V[0], B = V[1];
    if (Same(A.Y, B.Y) && !Same(A.X, B.X))
      return {TDrawnRect{std::min(A.X, B.X), A.Y + Half, std::max(A.X, B.X), A.Y - Half}};
    if (Same(A.X, B.X) && !Same(A.Y, B.Y))
      return {TDrawnRect{A.X - Half, std::max(A.Y, B.Y), A.X + Half, std::min(A.Y, B.Y)}};
    return {};
  }
  if (!Closed || V.size() != 4) return {};
  const double X[4] = {V[0].X, V[1].X, V[2].X, V[3].X}, Y[4] = {V[0].Y, V[1].Y, V[2].Y, V[3].Y};
  const std::optional<TDrawnRect> R = RectOfCorners(X, Y, Tolerance);
  if (!R) return {};
  const TDrawnRect Outer{R->Left - Half, R->Top + Half, R->Right + Half, R->Bottom - Half};
  // The width closes the hole in the middle, to within the tolerance.
  if (W + Tolerance >= std::min(R->Right - R->Left, R->Top - R->Bottom)) return {Outer};
  const TDrawnRect Hole{R->Left + Half, R->Top - Half, R->Right - Half, R->Bottom + Half};
  return {TDrawnRect{Outer.Left, Outer.Top, Outer.Right, Hole.Top},
          TDrawnRect{Outer.Left, Hole.Bottom, Outer.Right, Outer.Bottom},
          TDrawnRect{Outer.Left, Hole.Top, Hole.Left, Hole.Bottom},
          TDrawnRect{Hole.Right, Hole.Top, Outer.Right, Hole.Bottom}};
}

// Collects what the entities draw: the squares of each block, read when
// the block ends; model space's, read at the end; the placements. Names are
// made text as they arrive: a DXF's from its code page (its header, which
// comes first, gives it), a script's are text already.
class TCollector {
 public:
  explicit TCollector(bool DxfNames) : FDxfNames(DxfNames) {}
  void CodePage(std::string Value) { FCodePage = std::move(Value); }
  void AcadVersion(std::string Value) { FAcadVersion = std::move(Value); }
  void Take(TEntity&& E) {
    if (!E.Problem.empty()) {
      FSymbols.Problem(E.Problem);
      return;
    }
    if ((E.Kind == TKind::Solid || E.Kind == TKind::Trace || E.Kind == TKind::Insert || E.Kind == TKind::Minsert ||
         E.Kind == TKind::Circle) &&
        !IntoWorld(E))
      return;
    if (E.Kind == TKind::BlockRecord) {
      FLayoutOfBlock[E.Name] = E.LayoutHandle;
    } else if (E.Kind == TKind::Layout) {
      FLayoutNames[E.Handle] = E.Layout;
    } else if (E.Kind == TKind::Block) {
      EndBlock();
      FBlock = NameText(E.Name);
      FBlockBaseX = E.Given[0] ? E.X[0] : 0;
      FBlockBaseY = E.Given[0] ? E.Y[0] : 0;
      FInBlock = !IsLayout(E.Name);
      FSpace = IsLayout(E.Name) && !IsModel(E.Name) ? FBlock : std::string();
    } else if (E.Kind == TKind::EndBlock) {
      EndBlock();
    } else if (E.Kind == TKind::Solid || E.Kind == TKind::Trace) {
      if (E.Light()) return;  // the background, or a light module
      if (E.Given[0] && E.Given[1] && E.Given[2]) RectsOf(E).AddSolid(E.X, E.Y, E.Given[3]);
    } else if (E.Kind == TKind::LwPolyline) {
      TakePolyline(E);
    } else if (E.Kind == TKind::Polyline) {
      FPolyline = std::move(E);
      FPolyline->Vertices.clear();
    } else if (E.Kind == TKind::Vertex && FPolyline) {
      if (!E.Vertices.empty()) FPolyline->Vertices.push_back(E.Vertices.front());
      if (E.Width) {
        FPolyline->WidthsVary =
            FPolyline->WidthsVary || E.WidthsVary || (FPolyline->Width && *FPolyline->Width != *E.Width);
        FPolyline->Width = E.Width;
      }
    } else if (E.Kind == TKind::SeqEnd && FPolyline) {
      TakePolyline(*FPolyline);
      FPolyline.reset();
    } else if (E.Kind == TKind::Hatch) {
      TakeHatch(E);
    } else if (E.Kind == TKind::Insert || E.Kind == TKind::Minsert) {
      TakeInsert(E);
    } else if (E.Kind == TKind::Image) {
      ++FImages;
    } else if (E.Kind == TKind::Circle) {
      // A round dot on the module grid, as some programs draw the modules.
      if (!E.Light() && E.Given[0] && E.Radius > 0) RectsOf(E).AddDot(E.X[0], E.Y[0], E.Radius);
    }
  }
  // A script's insertion scale for a block: its module size is multiplied by it.
  void Scale(const std::string& Block, double Factor) { FScales[Block] = Factor; }
  // The symbols of one block or space: its rectangles as held, with its
  // dots made squares only where it has any.
  void ReadPile(const std::string& Name, const TSquarePile& Pile) {
    if (!Pile.HasDots()) return FSymbols.Group(Name, Pile.Rects(), Pile.RingOrdered(), Pile.Slanted());
    FSymbols.Group(Name, Pile.Squares(), Pile.RingOrdered(), Pile.Slanted());
  }
  // All that was read.
  TDrawingRead Finish() {
    EndBlock();
    PlaceAll();
    ReadPile(std::string(ModelSpaceName), FModelRects);
    for (const auto& [Space, Rects] : FPaperRects) ReadPile(Space, Rects);
    TDrawingRead Read = FSymbols.Finish();
    // A picture of a code is no drawing of one: said where nothing else read.
    if (Read.Symbols.empty() && FImages > 0)
      Read.Problems.push_back("the drawing's raster images (" + std::to_string(FImages) +
                              ") are not read: a picture of a code cannot be read here, only one drawn as shapes");
    // Each layout by the name the drawing gives it, where it gives one.
    std::map<std::string, std::string> Names;  // layout block: the layout's name
    for (const auto& [Block, Handle] : FLayoutOfBlock)
      if (const auto Found = FLayoutNames.find(Handle); Found != FLayoutNames.end() && !Found->second.empty())
        Names[NameText(Block)] = NameText(Found->second);
    const auto Named = [&](std::string& Layout) {
      if (const auto Found = Names.find(Layout); Found != Names.end()) Layout = Found->second;
    };
    for (TFoundSymbol& Symbol : Read.Symbols) {
      if (IsLayout(Symbol.BlockName) && !IsModel(Symbol.BlockName)) Named(Symbol.Layout = Symbol.BlockName);
      for (TPlacement& Placement : Symbol.Placements) Named(Placement.Layout);
    }
    for (TFoundSymbol& Symbol : Read.Symbols)
      if (const auto Found = FScales.find(Symbol.BlockName); Found != FScales.end()) Symbol.ModuleSize *= Found->second;
    return Read;
  }

 private:
  std::string NameText(const std::string& Raw) const {
    return FDxfNames ? DxfNameText(Raw, FAcadVersion, FCodePage) : Raw;
  }
  // Model and paper space as blocks (later DXF versions): their squares
  // are model space's, their INSERTs placements.
  static std::string Upper(const std::string& Name) {
    std::string Out = Name;
    for (char& C : Out)
      if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return Out;
  }
  static bool IsLayout(const std::string& Name) {
    return Upper(Name).starts_with("*MODEL_SPACE") || Upper(Name).starts_with("*PAPER_SPACE");
  }
  static bool IsModel(const std::string& Name) { return Upper(Name).starts_with("*MODEL_SPACE"); }
  // The layout an entity outside any block is drawn in: the layout block
  // it is read in, or, in the entities section, the active layout where
  // group 67 says paper space; empty for model space.
  std::string SpaceOf(const TEntity& E) const {
    if (!FSpace.empty()) return FSpace;
    return E.PaperSpace ? std::string(PaperSpace) : std::string();
  }
  // Where an entity's squares go: its block's, a layout's, or model space's.
  TSquarePile& RectsOf(const TEntity& E) {
    if (FInBlock) return FBlockRects;
    const std::string Space = SpaceOf(E);
    return Space.empty() ? FModelRects : FPaperRects[Space];
  }
  // An insertion, or a MINSERT's array of them: in model space or a layout
  // a placement; inside a block one that its own placements carry on.
  void TakeInsert(const TEntity& E) {
    if (static_cast<std::int64_t>(E.Columns) * E.Rows > MaxArray) {
      FSymbols.Problem("a MINSERT of block " + NameText(E.Name) + " places it " + std::to_string(E.Columns) + " x " +
                       std::to_string(E.Rows) + " times: more than " + std::to_string(MaxArray) + " are not read");
      return;
    }
    const double Turn = E.Placement.Rotation * std::numbers::pi / 180;
    for (std::int32_t Row = 0; Row < E.Rows; ++Row)
      for (std::int32_t Column = 0; Column < E.Columns; ++Column) {
        TPlacement Placement = E.Placement;
        const double Dx = Column * E.ColumnSpacing, Dy = Row * E.RowSpacing;
        Placement.X += Dx * std::cos(Turn) - Dy * std::sin(Turn);
        Placement.Y += Dx * std::sin(Turn) + Dy * std::cos(Turn);
        DrawModule(E, Placement);
        if (FInBlock) {
          FInner[FBlock].emplace_back(NameText(E.Name), Placement);
          continue;
        }
        Placement.Layout = SpaceOf(E);
        FTop.emplace_back(NameText(E.Name), Placement);
      }
  }
  // A block of a few rectangles (a module, a finder pattern's ring) placed
  // many times to draw a code: its rectangles drawn where the insertion
  // puts them, at a quarter turn, in the space or block it is placed in.
  void DrawModule(const TEntity& E, const TPlacement& Placement) {
    const auto Found = FModuleBlocks.find(NameText(E.Name));
    if (Found == FModuleBlocks.end()) return;
    const double Quarters = Placement.Rotation / 90;
    if (std::abs(Quarters - std::round(Quarters)) > 1e-9 || !(Placement.XScale != 0) || !(Placement.YScale != 0))
      return;
    const auto Turns = static_cast<std::int32_t>((std::lround(Quarters) % 4 + 4) % 4);
    const auto Put = [&](double X, double Y) {
      X = (X - Found->second.BaseX) * Placement.XScale;
      Y = (Y - Found->second.BaseY) * Placement.YScale;
      for (std::int32_t T = 0; T < Turns; ++T) X = std::exchange(Y, X), X = -X;
      return std::pair(Placement.X + X, Placement.Y + Y);
    };
    for (const TDrawnRect& R : Found->second.Rects) {
      const auto [X1, Y1] = Put(R.Left, R.Top);
      const auto [X2, Y2] = Put(R.Right, R.Bottom);
      RectsOf(E).Add(TDrawnRect{std::min(X1, X2), std::max(Y1, Y2), std::max(X1, X2), std::min(Y1, Y2)});
    }
  }
  // How many placements Name at Depth brings, itself and the blocks inside
  // it (at most MaxPlacements + 1), counted before any is made, so that a
  // small file of arrays inside arrays costs no memory; a block reached
  // again inside itself is said once as such and brings nothing more.
  std::int64_t CountPlacements(const std::string& Name, std::int32_t Depth) {
    const auto Key = std::make_pair(Name, Depth);
    if (const auto Known = FCounts.find(Key); Known != FCounts.end()) return Known->second;
    std::int64_t Count = 1;
    const auto Found = FInner.find(Name);
    if (Depth < MaxDepth && Found != FInner.end()) {
      FOpen.push_back(Name);
      for (const auto& [Inner, Local] : Found->second) {
        if (Holds(Inner)) continue;
        Count = std::min(Count + CountPlacements(Inner, Depth + 1), MaxPlacements + 1);
        if (Count > MaxPlacements) break;
      }
      FOpen.pop_back();
    }
    FCounts.emplace(Key, Count);
    return Count;
  }
  // Whether Inner is a block being counted now, one that would hold
  // itself; the cycle is said once.
  bool Holds(const std::string& Inner) {
    const auto Start = std::find(FOpen.begin(), FOpen.end(), Inner);
    if (Start == FOpen.end()) return false;
    if (FCycles.insert(Inner).second) {
      std::string Path;
      for (auto Each = Start; Each != FOpen.end(); ++Each) Path += *Each + " -> ";
      FSymbols.Problem("block " + Inner + " holds itself (" + Path + Inner +
                       "): the placements through it are not read");
    }
    return true;
  }
  // A block's placements, and those of the blocks inside it through it,
  // Depth blocks deep at the most; a block inside itself ends there. A
  // placement whose scale or place is no finite number, or a scale too
  // small to draw, is said and not placed; turns are brought into 0-360.
  void Place(const std::string& Name, TPlacement Placement, std::int32_t Depth) {
    if (!std::isfinite(Placement.X) || !std::isfinite(Placement.Y) || !UsableScale(Placement.XScale) ||
        !UsableScale(Placement.YScale) || !std::isfinite(Placement.Rotation)) {
      if (FUnplaceable.insert(Name).second)
        FSymbols.Problem("block " + Name +
                         " is placed inside other blocks at a scale or a place that is no finite number: that "
                         "placement is not read");
      return;
    }
    Placement.Rotation = std::fmod(Placement.Rotation, 360.0);
    if (Placement.Rotation < 0) Placement.Rotation += 360;
    if (Placement.Rotation >= 360) Placement.Rotation = 0;
    FSymbols.Place(Name, Placement);
    if (Depth >= MaxDepth) return;
    const auto Found = FInner.find(Name);
    if (Found == FInner.end()) return;
    FOpen.push_back(Name);
    for (const auto& [Inner, Local] : Found->second)
      if (std::find(FOpen.begin(), FOpen.end(), Inner) == FOpen.end())
        Place(Inner, Compose(Placement, Local), Depth + 1);
    FOpen.pop_back();
  }
  // Where a block placed at Local inside a block placed at Outer lands.
  static TPlacement Compose(const TPlacement& Outer, const TPlacement& Local) {
    const double Turn = Outer.Rotation * std::numbers::pi / 180;
    const double X = Local.X * Outer.XScale, Y = Local.Y * Outer.YScale;
    TPlacement Out = Local;
    Out.X = Outer.X + X * std::cos(Turn) - Y * std::sin(Turn);
    Out.Y = Outer.Y + X * std::sin(Turn) + Y * std::cos(Turn);
    Out.XScale = Outer.XScale * Local.XScale;
    Out.YScale = Outer.YScale * Local.YScale;
    // Inside a mirrored block a turn goes the other way.
    Out.Rotation = Outer.Rotation + (Outer.XScale * Outer.YScale < 0 ? -Local.Rotation : Local.Rotation);
    Out.Layout = Outer.Layout;
    Out.Tilted = Outer.Tilted || Local.Tilted;
    return Out;
  }
  // Every placement of the drawing, once they are known to be few enough.
  void PlaceAll() {
    std::int64_t Total = 0;
    for (const auto& [Name, Placement] : FTop) {
      Total = std::min(Total + CountPlacements(Name, 0), MaxPlacements + 1);
      if (Total > MaxPlacements) break;
    }
    FCounts.clear();
    if (Total > MaxPlacements) {
      FSymbols.Problem("blocks inside blocks place them more than " + std::to_string(MaxPlacements) +
                       " times: their placements are not read");
      return;
    }
    for (const auto& [Name, Placement] : FTop) Place(Name, Placement, 0);
  }
  // A polyline's rectangles; one drawn at an angle read in the frame its
  // longest side stands upright in, as rectangles at that angle. Rounding
  // leaves an upright one upright (its corners share their coordinates), so
  // any angle is the drawing's, however small: the tolerance of the upright
  // shapes (a twentieth of the width) would take a square turned by a
  // degree for an upright one.
  void TakePolyline(const TEntity& E) {
    if (E.Light()) return;
    const std::optional<double> Slant = SlantOfCorners({E.Vertices});
    if (!Slant) return RectsOf(E).Add(RectsOfPolyline(E));
    TEntity Upright;
    Upright.Vertices = TurnedBack(E.Vertices, *Slant);
    Upright.Width = E.Width;
    Upright.WidthsVary = E.WidthsVary;
    Upright.Flags = E.Flags;
    for (const TSlantedRect& R : TurnedForward(RectsOfPolyline(Upright), *Slant)) RectsOf(E).AddSlanted(R);
  }
  // A hatch's squares: what its loops fill on the module grid of their
  // corners (turned upright first where they are drawn at an angle), and
  // its circles as round dots. A hatch of any other shape is no symbol's,
  // as a triangle is not.
  void TakeHatch(TEntity& E) {
    if (E.Light()) return;
    TExpected<THatchPaths> Taken = E.Hatch.Take();
    if (!Taken) return;
    const double* N = E.Extrusion;
    if (std::abs(N[0]) > 1e-9 || std::abs(N[1]) > 1e-9 || std::abs(std::abs(N[2]) - 1) > 1e-9) return;
    THatchPaths Paths = std::move(*Taken);
    if (N[2] < 0) {
      for (auto& Loop : Paths.Loops)
        for (THatchPoint& P : Loop) P.X = -P.X;
      for (THatchCircle& C : Paths.Circles) C.X = -C.X;
    }
    for (const THatchCircle& C : Paths.Circles) RectsOf(E).AddDot(C.X, C.Y, C.Radius);
    if (Paths.Loops.empty()) return;
    if (const TExpected<std::vector<TDrawnRect>> Squares = HatchSquares(Paths.Loops)) return RectsOf(E).Add(*Squares);
    const std::optional<double> Slant = SlantOfCorners(Paths.Loops);
    if (!Slant) return;
    for (auto& Loop : Paths.Loops) Loop = TurnedBack(Loop, *Slant);
    if (const TExpected<std::vector<TDrawnRect>> Squares = HatchSquares(Paths.Loops))
      for (const TSlantedRect& R : TurnedForward(*Squares, *Slant)) RectsOf(E).AddSlanted(R);
  }
  void EndBlock() {
    if (FInBlock) ReadPile(FBlock, FBlockRects);
    if (FInBlock && !FBlockRects.Rects().empty() && FBlockRects.Rects().size() <= MostModuleRects)
      FModuleBlocks[FBlock] = TModuleBlock{FBlockBaseX, FBlockBaseY, FBlockRects.Rects()};
    FBlockRects.Clear();
    FInBlock = false;
    FBlock.clear();
    FSpace.clear();
  }
  const bool FDxfNames;
  std::string FCodePage;
  std::string FAcadVersion;
  TSymbolCollector FSymbols;
  std::string FBlock;
  bool FInBlock = false;
  std::string FSpace;                              // the layout block being read, if one is
  std::optional<TEntity> FPolyline;                // an R12 POLYLINE whose VERTEXes come
  static constexpr std::int64_t MaxArray = 10000;  // placements of one MINSERT
  static constexpr std::int32_t MaxDepth = 16;     // blocks inside blocks
  // Placements listed at most: a line each, some hundred bytes each held.
  static constexpr std::int64_t MaxPlacements = 100000;
  std::map<std::pair<std::string, std::int32_t>, std::int64_t> FCounts;           // by block and depth
  std::vector<std::string> FOpen;                                                 // the blocks being gone through
  std::set<std::string> FCycles, FUnplaceable;                                    // said once each
  std::int64_t FImages = 0;                                                       // IMAGE entities
  std::vector<std::pair<std::string, TPlacement>> FTop;                           // in model space and layouts
  std::map<std::string, std::vector<std::pair<std::string, TPlacement>>> FInner;  // inside each block
  TSquarePile FBlockRects, FModelRects;
  double FBlockBaseX = 0, FBlockBaseY = 0;  // the block's base point (group 10 and 20)
  // Blocks of a few rectangles, by name: drawn where they are placed.
  struct TModuleBlock {
    double BaseX, BaseY;
    std::vector<TDrawnRect> Rects;
  };
  static constexpr std::size_t MostModuleRects = 8;
  std::map<std::string, TModuleBlock> FModuleBlocks;
  std::map<std::string, TSquarePile> FPaperRects;     // by layout block
  std::map<std::string, std::string> FLayoutOfBlock;  // block name: its layout's handle
  std::map<std::string, std::string> FLayoutNames;    // layout handle: its name
  std::map<std::string, double> FScales;
};

std::string LineProblem(std::size_t Line, const std::string& What) {
  return "line " + std::to_string(Line) + ": " + What;
}

// An ASCII DXF: group codes and values in pairs of lines.
class TDxfReader {
 public:
  explicit TDxfReader(TCollector& Collector) : FCollector(Collector) {}
  // False once the file can be read no further (Problem says why).
  bool Line(std::string_view Text, std::size_t Number, bool Cut) {
    if (!FCode) {
      const std::optional<std::int32_t> Code = Cut ? std::nullopt : WholeNumber(Text);
      if (!Code) {
        Problem = "line " + std::to_string(Number) + " is no DXF group code";
        return false;
      }
      FCode = *Code;
      return true;
    }
    const std::int32_t Code = *FCode;
    FCode.reset();
    Pair(Code, Trimmed(Text), Number, Cut);
    return !FEnded;
  }
  // Hands on the last entity.
  void Finish() { Flush(); }
  bool Seen() const { return FSeen; }
  // Whether the file's EOF group came.
  bool Ended() const { return FEnded; }
  std::string Problem;

 private:
  void Flush() {
    if (FEntity) FCollector.Take(std::move(*FEntity));
    FEntity.reset();
  }
  // A group of a polyline or one of its vertices: corners (10, 20), widths
  // (43 for all, 40 and 41 at each end), flags (70), colour and space.
  static void PolylineGroup(TEntity& E, std::int32_t Code, std::string_view Value, std::size_t Number, bool Cut) {
    const bool Wanted = Code == 10 || Code == 20 || Code == 40 || Code == 41 || Code == 43 || Code == 62 ||
                        Code == 67 || Code == 70 || Code == 420;
    if (!Wanted) return;
    if (Code == 67) {
      E.PaperSpace = WholeNumber(Value) == 1;
      return;
    }
    const std::optional<double> Number_ = Cut ? std::nullopt : FiniteNumber(Value);
    if (!Number_) {
      E.Problem = LineProblem(Number, "a polyline value that is no finite number");
      return;
    }
    switch (Code) {
      // A POLYLINE's own point is no corner: its VERTEXes give them.
      case 10:
        if (E.Kind != TKind::Polyline) E.Vertices.push_back({*Number_, 0});
        break;
      case 20:
        if (E.Kind != TKind::Polyline && !E.Vertices.empty()) E.Vertices.back().Y = *Number_;
        break;
      case 40:
      case 41:
      case 43:
        E.WidthsVary = E.WidthsVary || (E.Width && *E.Width != *Number_);
        E.Width = *Number_;
        break;
      case 62: E.Colour = static_cast<std::int32_t>(std::clamp(*Number_, -32768.0, 32767.0)); break;
      case 420: E.TrueColour = static_cast<std::int32_t>(std::clamp(*Number_, -1.0, 16777215.0)); break;
      case 70: E.Flags = static_cast<std::int32_t>(std::clamp(*Number_, 0.0, 65535.0)); break;
      default: break;
    }
  }
  void Pair(std::int32_t Code, std::string_view Value, std::size_t Number, bool Cut) {
    if (Code == 0) {
      Flush();
      FSeen = true;
      if (Value == "SECTION")
        FSectionNext = true;
      else if (Value == "ENDSEC")
        FInHeader = false;
      else if (Value == "EOF")
        FEnded = true;
      else if (!FInHeader)
        FEntity.emplace().SetType(Value);
      return;
    }
    if (FSectionNext && Code == 2) {
      FInHeader = Value == "HEADER";
      FSectionNext = false;
      return;
    }
    if (FInHeader) {
      if (Code == 9) FVariable = std::string(Value);
      if (Code == 3 && FVariable == "$DWGCODEPAGE") FCollector.CodePage(std::string(Trimmed(Value)));
      if (Code == 1 && FVariable == "$ACADVER") FCollector.AcadVersion(std::string(Trimmed(Value)));
      return;
    }
    if (!FEntity) return;
    TEntity& E = *FEntity;
    if (E.Kind == TKind::Hatch && Code != 62 && Code != 420 && Code != 210 && Code != 220 && Code != 230) {
      E.Hatch.Group(Code, Cut ? std::nullopt : FiniteNumber(Value));
      return;
    }
    if (E.Kind == TKind::BlockRecord || E.Kind == TKind::Layout) {
      if (Cut) return;
      if (Code == 5) E.Handle = std::string(Value);
      if (Code == 2 && E.Kind == TKind::BlockRecord) E.Name = std::string(Value);
      if (Code == 340 && E.Kind == TKind::BlockRecord) E.LayoutHandle = std::string(Value);
      if (Code == 1 && E.Kind == TKind::Layout) E.Layout = std::string(Value);
      return;
    }
    if (E.Kind == TKind::LwPolyline || E.Kind == TKind::Polyline || E.Kind == TKind::Vertex) {
      PolylineGroup(E, Code, Value, Number, Cut);
      return;
    }
    const bool Read = E.Kind == TKind::Solid || E.Kind == TKind::Trace || E.Kind == TKind::Insert ||
                      E.Kind == TKind::Block || E.Kind == TKind::Hatch || E.Kind == TKind::Minsert ||
                      E.Kind == TKind::Circle;
    if (!Read) return;
    if (Code == 67) {
      E.PaperSpace = WholeNumber(Value) == 1;
      return;
    }
    if (Code == 2) {
      if (Cut) E.Problem = LineProblem(Number, "a name too long to be a block's");
      E.Name = std::string(Value);
      return;
    }
    const bool Corner = (Code >= 10 && Code <= 13) || (Code >= 20 && Code <= 23);
    if (E.Kind == TKind::Circle && Code == 40) {
      const std::optional<double> Radius = Cut ? std::nullopt : FiniteNumber(Value);
      if (!Radius)
        E.Problem = LineProblem(Number, "a radius that is no finite number");
      else
        E.Radius = *Radius;
      return;
    }
    // An array of copies: a MINSERT, or an INSERT with its counts (as later
    // DXF versions write a MINSERT).
    if ((E.Kind == TKind::Minsert || E.Kind == TKind::Insert) && (Code == 70 || Code == 71)) {
      const std::optional<std::int32_t> Count = Cut ? std::nullopt : WholeNumber(Value);
      if (!Count || *Count < 1 || *Count > 32767)
        E.Problem = LineProblem(Number, "a MINSERT count that is no count");
      else
        (Code == 70 ? E.Columns : E.Rows) = *Count;
      return;
    }
    const bool Insert =
        Code == 41 || Code == 42 || Code == 44 || Code == 45 || Code == 50 || Code == 210 || Code == 220 || Code == 230;
    if (Code == 62) {
      const std::optional<std::int32_t> Colour = WholeNumber(Value);
      if (!Colour || *Colour < -32768 || *Colour > 32767)
        E.Problem = LineProblem(Number, "the colour is no whole number");
      else
        E.Colour = *Colour;
      return;
    }
    if (Code == 420) {
      if (const std::optional<std::int32_t> Colour = WholeNumber(Value)) E.TrueColour = *Colour;
      return;
    }
    if (!Corner && !Insert) return;
    const std::optional<double> Number_ = Cut ? std::nullopt : FiniteNumber(Value);
    if (!Number_) {
      E.Problem = LineProblem(Number, "a coordinate that is no finite number");
      return;
    }
    if (Corner) {
      const int I = Code % 10;
      (Code < 20 ? E.X : E.Y)[I] = *Number_;
      E.Given[I] = true;
      if (I == 0) (Code < 20 ? E.Placement.X : E.Placement.Y) = *Number_;
      return;
    }
    if ((Code == 41 || Code == 42) && (E.Kind == TKind::Insert || E.Kind == TKind::Minsert) && !UsableScale(*Number_)) {
      E.Problem = LineProblem(Number, "an INSERT scale of " + FormatShortest(*Number_) + ", which places nothing");
      return;
    }
    if (Code == 41) E.Placement.XScale = *Number_;
    if (Code == 42) E.Placement.YScale = *Number_;
    if (Code == 50) E.Placement.Rotation = *Number_;
    if (Code == 44) E.ColumnSpacing = *Number_;
    if (Code == 45) E.RowSpacing = *Number_;
    if (Code >= 210) E.Extrusion[(Code - 210) / 10] = *Number_;
  }

  TCollector& FCollector;
  std::optional<std::int32_t> FCode;
  std::optional<TEntity> FEntity;
  std::string FVariable;
  bool FSectionNext = false, FInHeader = false, FSeen = false, FEnded = false;
};

// Our block scripts: a line at a time, each (entmake (list (cons C V) ...))
// an entity of those groups, (setq name value ...) the values of the names
// it uses, (command "_-INSERT" "name" "0,0" S S 0) a block's scale.
class TScriptReader {
 public:
  explicit TScriptReader(TCollector& Collector) : FCollector(Collector) {}
  void Line(std::string_view Text, std::size_t Number, bool Cut) {
    if (Cut) return;  // none of our lines is that long
    std::string Own;
    // The script is in the system's code page, where a Shift JIS trail
    // byte may be 0x5C: a line with a name is read as text first, in
    // UTF-8, whose bytes are never a backslash inside a character.
    // A script written on a Japanese Windows and read elsewhere has its
    // names in code page 932: read so where the line is no UTF-8.
    if (Text.find("(cons 2 \"") != std::string_view::npos || Text.find("_-INSERT") != std::string_view::npos) {
      std::optional<std::u16string> Wide = FromAnsiExact(Text);
      if (!Wide && !UTF8ToUTF16(std::string(Text))) Wide = ShiftJISToUTF16(Text);
      if (Wide) Text = Own = UTF16ToUTF8(*Wide);
    }
    const std::string_view Body = Trimmed(Text);
    if (FOpen) {
      if (Body.starts_with("(cons ") && !Groups(Body, *FOpen, Number)) return;
      Finish(std::move(*FOpen));
      FOpen.reset();
      if (Body.starts_with("(cons ")) return;
    }
    if (Body.starts_with("(setq "))
      Names(Body.substr(6));
    else if (Body.starts_with("(entmake (list "))
      Entity(Body.substr(15), Number);
    else if (Body.starts_with("(command \"_-INSERT\" "))
      Insert(Body.substr(20));
  }
  bool Seen() const { return FSeen; }
  // At the end of the file: a hatch cut off there is read as far as it goes.
  void End() {
    if (FOpen) Finish(std::move(*FOpen));
    FOpen.reset();
  }

 private:
  // The next token: a string literal (its inside, escapes resolved), a
  // parenthesised list (whole), or a word up to a space or parenthesis.
  static std::string_view Token(std::string_view& At, std::string* Literal = nullptr) {
    while (!At.empty() && At.front() == ' ') At.remove_prefix(1);
    if (At.empty()) return {};
    if (At.front() == '"') {
      std::size_t I = 1;
      std::string Inside;
      for (; I < At.size() && At[I] != '"'; ++I) {
        if (At[I] == '\\' && I + 1 < At.size()) ++I;
        Inside.push_back(At[I]);
      }
      if (Literal) *Literal = std::move(Inside);
      const std::string_view Whole = At.substr(0, std::min(I + 1, At.size()));
      At.remove_prefix(Whole.size());
      return Whole;
    }
    if (At.front() == '(') {
      std::size_t Depth = 0, I = 0;
      for (; I < At.size(); ++I) {
        if (At[I] == '(') ++Depth;
        if (At[I] == ')' && --Depth == 0) break;
      }
      const std::string_view Whole = At.substr(0, std::min(I + 1, At.size()));
      At.remove_prefix(Whole.size());
      return Whole;
    }
    std::size_t I = 0;
    while (I < At.size() && At[I] != ' ' && At[I] != ')' && At[I] != '(') ++I;
    const std::string_view Word = At.substr(0, I);
    At.remove_prefix(I);
    return Word;
  }
  std::optional<double> Value(std::string_view Word) const {
    if (const auto Named = FNames.find(std::string(Word)); Named != FNames.end()) return Named->second;
    return FiniteNumber(Word);
  }
  void Names(std::string_view At) {
    for (;;) {
      const std::string_view Name = Token(At), Number = Token(At);
      if (Name.empty() || Number.empty() || Name == ")") return;
      if (const std::optional<double> V = FiniteNumber(Number)) FNames[std::string(Name)] = *V;
    }
  }
  void Entity(std::string_view At, std::size_t Number) {
    TEntity E;
    if (!Groups(At, E, Number) && E.Kind == TKind::Hatch) {
      // A hatch's entmake goes on over the lines of its boundary paths.
      FOpen = std::move(E);
      return;
    }
    Finish(std::move(E));
  }
  void Finish(TEntity&& E) {
    if (E.Kind == TKind::None) return;
    FSeen = FSeen || E.Kind == TKind::Solid || E.Kind == TKind::Hatch;
    FCollector.Take(std::move(E));
  }
  // The groups of an entmake list, "(cons C V)" and "(list C x y [z])", up
  // to the end of the line; true when the list closes there.
  bool Groups(std::string_view At, TEntity& E, std::size_t Number) {
    for (std::string_view Pair = Token(At); Pair.starts_with("(cons ") || Pair.starts_with("(list ");
         Pair = Token(At)) {
      if (Pair.starts_with("(list ")) {
        std::string_view Inside = Pair.substr(6, Pair.size() - 7);
        const std::optional<std::int32_t> Code = WholeNumber(Token(Inside));
        const std::optional<double> X = Value(Token(Inside)), Y = Value(Token(Inside));
        if (Code && E.Kind == TKind::Hatch) {
          E.Hatch.Group(*Code, X);
          E.Hatch.Group(*Code + 10, Y);
        }
        continue;
      }
      std::string_view Inside = Pair.substr(6, Pair.size() - 7);
      const std::optional<std::int32_t> Code = WholeNumber(Token(Inside));
      std::string Literal;
      const std::string_view V = Token(Inside, &Literal);
      if (!Code || V.empty()) continue;
      if (V.front() == '"') {
        if (*Code == 0) E.SetType(Literal);
        if (*Code == 2 && E.Kind != TKind::Hatch) E.Name = Literal;
        continue;
      }
      if (V.starts_with("(list ")) {
        std::string_view Coordinates = V.substr(6, V.size() - 7);
        const int I = *Code % 10;
        const std::optional<double> X = Value(Token(Coordinates)), Y = Value(Token(Coordinates));
        if (*Code < 10 || *Code > 13) continue;
        if (!X || !Y) {
          E.Problem = LineProblem(Number, "a coordinate that is no finite number");
          continue;
        }
        E.X[I] = *X;
        E.Y[I] = *Y;
        E.Given[I] = true;
        if (I == 0) E.Placement.X = *X, E.Placement.Y = *Y;
        continue;
      }
      const std::optional<double> Number_ = Value(V);
      if (*Code == 62 && Number_)
        E.Colour =
            *Number_ == std::floor(*Number_) && std::abs(*Number_) < 32768 ? static_cast<std::int32_t>(*Number_) : 0;
      else if (*Code == 420 && Number_)
        E.TrueColour = *Number_ == 0xFFFFFF ? 0xFFFFFF : 0;
      else if (E.Kind == TKind::Hatch && *Code != 420)
        E.Hatch.Group(*Code, Number_);
      if (!Number_) continue;
      if (*Code == 41) E.Placement.XScale = *Number_;
      if (*Code == 42) E.Placement.YScale = *Number_;
      if (*Code == 50) E.Placement.Rotation = *Number_;
    }
    return Trimmed(At).starts_with(")");
  }
  void Insert(std::string_view At) {
    std::string Name;
    Token(At, &Name);
    Token(At);  // the insertion point
    if (const std::optional<double> Scale = FiniteNumber(Token(At)); Scale && *Scale > 0)
      FCollector.Scale(Name, *Scale);
  }

  TCollector& FCollector;
  std::map<std::string, double> FNames;
  std::optional<TEntity> FOpen;  // a hatch whose entmake goes on
  bool FSeen = false;
};

}  // namespace

TDrawingRead ReadDrawing(std::istream& In) {
  TLineReader Lines(In);
  std::string_view Line;
  if (!Lines.Next(Line)) return {{}, {"neither a DXF file nor a block script: the file is empty"}};
  if (Line.starts_with("AutoCAD Binary DXF"))
    return {{}, {"a binary DXF: save the drawing as an ASCII DXF (R12 or later) to read it"}};
  // A DWG starts with its version, "AC1015" and so on, then binary data.
  if (Line.size() >= 6 && Line.starts_with("AC10") && !WholeNumber(Line))
    return {{},
            {"a DWG drawing: save it as a DXF to read it here (on Windows, --read-cad also reads it where it is "
             "open in a running CAD application)"}};
  const bool Dxf = WholeNumber(Line).has_value();
  TCollector Collector(Dxf);
  if (Dxf) {
    TDxfReader Reader(Collector);
    bool Going = Reader.Line(Line, Lines.Number(), Lines.Cut());
    while (Going && Lines.Next(Line)) Going = Reader.Line(Line, Lines.Number(), Lines.Cut());
    Reader.Finish();
    if (!Reader.Problem.empty() && !Reader.Seen())
      return {{}, {"neither a DXF file nor a block script: " + Reader.Problem}};
    TDrawingRead Read = Collector.Finish();
    if (!Reader.Problem.empty()) Read.Problems.push_back(Reader.Problem);
    if (Reader.Problem.empty() && Reader.Seen() && !Reader.Ended())
      Read.Problems.push_back("the file ends early, before its EOF: cut short?");
    if (!Reader.Seen())
      Read.Problems.push_back("neither a DXF file nor a block script: no DXF entities");
    else if (Read.Symbols.empty() && Read.Problems.empty())
      Read.Problems.push_back("no QR symbol in the file");
    return Read;
  }
  TScriptReader Script(Collector);
  do {
    Script.Line(Line, Lines.Number(), Lines.Cut());
  } while (Lines.Next(Line));
  Script.End();
  if (!Script.Seen()) return {{}, {"neither a DXF file nor a block script: no SOLID entities"}};
  TDrawingRead Read = Collector.Finish();
  if (Read.Symbols.empty() && Read.Problems.empty()) Read.Problems.push_back("no QR symbol in the file");
  return Read;
}

TDrawingRead ReadDrawing(std::string_view Bytes) {
  std::istringstream In{std::string(Bytes)};
  return ReadDrawing(In);
}
