/*
 * Builds the hatch as one flat list: fixed head, a run of groups per outline, fixed tail. Readers
 * go by the counts in it, so 91 must equal the number of runs.
 */
#include "drawing/HatchGroups.h"

std::vector<THatchGroup> HatchGroups(const std::vector<TOutline>& Outlines,
                                     const std::vector<THatchGroup>& ColourGroups) {
  std::vector<THatchGroup> Groups = {
      {0, std::string("HATCH")}, {100, std::string("AcDbEntity")}, {8, std::string("0")}};
  Groups.insert(Groups.end(), ColourGroups.begin(), ColourGroups.end());
  const std::vector<THatchGroup> Head = {
      {100, std::string("AcDbHatch")},
      {10, std::vector<double>{0, 0, 0}},  // elevation
      {210, std::vector<double>{0, 0, 1}},
      {2, std::string("SOLID")},
      {70, 1},  // solid fill
      {71, 0},  // not associative
      {91, static_cast<std::int32_t>(Outlines.size())},
  };
  Groups.insert(Groups.end(), Head.begin(), Head.end());
  for (const TOutline& Loop : Outlines) {
    Groups.push_back({92, Loop.Hole ? 2 : 3});
    Groups.push_back({72, 0});
    Groups.push_back({73, 1});
    // Must equal the number of corner points that follow, since nothing else marks their end.
    Groups.push_back({93, static_cast<std::int32_t>(Loop.Corners.size())});
    // The row is negated as an integer, so row 0 gives 0 and not -0: column 4, row 7 becomes (4,
    // -7).
    for (const TOutlineCorner& C : Loop.Corners)
      Groups.push_back({10, std::vector<double>{static_cast<double>(C.Column), static_cast<double>(-C.Row)}});
    Groups.push_back({97, 0});
  }
  Groups.push_back({75, 0});
  Groups.push_back({76, 1});
  Groups.push_back({98, 0});
  return Groups;
}
