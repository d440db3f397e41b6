#pragma once
// The filled rectangles of one block or space as a drawing hands them over,
// held within bounds. A drawing may hold millions of touching shapes (a
// floor's tiles, a fill cut into strips): each time the pile doubles past
// FirstLook rectangles, the groups that can be no part of a symbol however
// the drawing goes on are let go (see DropOversizedGroups), so that memory
// follows what can still be a code, not the size of the file.

#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "drawing/SquareSymbols.h"
#include "drawing/SymbolCollector.h"

class TSquarePile {
 public:
  static constexpr std::size_t FirstLook = std::size_t{1} << 19;
  void Add(const TDrawnRect& R) {
    FRects.push_back(R);
    if (FRects.size() >= FNextLook) Thin();
  }
  void Add(const std::vector<TDrawnRect>& Rects) {
    for (const TDrawnRect& R : Rects) Add(R);
  }
  // What a SOLID or TRACE with these corners draws, the one rule for the
  // file reader and the walk through the CAD application: an upright
  // rectangle (AddRingOrdered when FourthGiven and its corners go round
  // it), half of one (a right triangle: the first three corners, the
  // fourth missing or the third again), one at an angle (AddSlanted);
  // nothing for any other shape. The first three corners must be given.
  void AddSolid(const double (&X)[4], const double (&Y)[4], bool FourthGiven);
  // A rectangle whose SOLID gives its corners in ring order: the CAD
  // application draws it as two triangles touching at a point. Held as a
  // rectangle too, and apart, to say which symbols hold one.
  void AddRingOrdered(const TDrawnRect& R) {
    Add(R);
    FRingOrdered.push_back(R);
  }
  // Half a rectangle: the right triangle of three of Box's corners, the
  // one missing Missing (0 top-left, 1 top-right, 2 bottom-left, 3
  // bottom-right). With the other half (the corner opposite missing) it
  // is the rectangle, added then.
  void AddHalf(const TDrawnRect& Box, int Missing);
  // A round dot, centred on a module: held apart until the module is known.
  void AddDot(double X, double Y, double Radius) { FDots.push_back({X, Y, Radius}); }
  // A copy of the rectangles, each dot among them a module square about its centre:
  // the module the smallest step between the centres of dots side by side
  // in a row or a column (codes of dots have dark modules side by side),
  // else a dot's diameter.
  std::vector<TDrawnRect> Squares() const;
  bool HasDots() const { return !FDots.empty(); }
  // A rectangle drawn at an angle: held apart, read turned back.
  void AddSlanted(const TSlantedRect& R) { FSlanted.push_back(R); }
  // What is held, in the order it came.
  const std::vector<TDrawnRect>& Rects() const { return FRects; }
  const std::vector<TSlantedRect>& Slanted() const { return FSlanted; }
  const std::vector<TDrawnRect>& RingOrdered() const { return FRingOrdered; }
  // Empties the pile and gives its memory back.
  void Clear() { *this = TSquarePile(); }

 private:
  void Thin();
  std::vector<TDrawnRect> FRects;
  std::vector<TDrawnRect> FRingOrdered;
  std::vector<TSlantedRect> FSlanted;
  struct TDot {
    double X, Y, Radius;
  };
  std::vector<TDot> FDots;
  // Halves waiting for theirs: the corners missing, by their rectangle.
  std::map<std::tuple<double, double, double, double>, int> FHalves;
  std::size_t FNextLook = FirstLook;
};
