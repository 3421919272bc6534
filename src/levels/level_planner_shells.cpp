// Nested-shell levels: a solid core inside one or two hollow boxes, each box
// made of six panels that are piles of their own. The gaps left in the panels
// are the only way to the core until the panels come down.
#include <algorithm>
#include <cmath>

#include "levels/level_planner.h"

namespace levels {

namespace {

// Panels keep this share of their cells at severity 0, and most at 1: a shell
// without gaps would only be cleared first, which is easy.
constexpr double kLeastCover = 0.5;
constexpr double kMostCover = 0.93;

// The panel of a box surface cell: bottom, top, left, right, front, back.
int PanelOf(int x, int y, int z, int lo, int hi) {
  if (y == lo) return 0;
  if (y == hi) return 1;
  if (x == lo) return 2;
  if (x == hi) return 3;
  return z == lo ? 4 : 5;
}

const char* PanelName(int panel) {
  static const char* names[] = {"floor panel", "lid", "left panel", "right panel", "front panel", "back panel"};
  return names[panel];
}

}  // namespace

Structure LevelPlanner::NestedShells(Design& d) {
  // A core of three in one shell, then a core of four, then a core of three in two shells.
  const int shells = d.progress < 0.7 ? 1 : 2;
  const int core = shells == 1 && d.progress >= 0.35 ? 4 : 3;
  const int span = core + 2 * shells;  // the outer box, tiles across
  const double cover = kLeastCover + (kMostCover - kLeastCover) * d.severity;
  Structure s;
  // Every box is centred on the middle column and stands on the ground.
  const int first = -(span / 2);
  s.Add(Structure::Cuboid(first + shells, shells, first + shells, core, core, core, "core"));
  for (int k = 1; k <= shells; ++k) {
    const int lo = shells - k, hi = shells - k + core + 2 * k - 1;  // the box's extent, counted from its corner
    std::vector<VoxelShape> panels(6);
    for (int p = 0; p < 6; ++p) panels[p].setName(PanelName(p));
    for (int y = lo; y <= hi; ++y)
      for (int x = lo; x <= hi; ++x)
        for (int z = lo; z <= hi; ++z) {
          const bool surface = y == lo || y == hi || x == lo || x == hi || z == lo || z == hi;
          if (!surface || Structure::Lot(d.salt + k, x, y, z) >= cover) continue;
          panels[PanelOf(x, y, z, lo, hi)].addTile(first + x, y, first + z);
        }
    for (VoxelShape& p : panels) s.Add(std::move(p));
  }
  s.StandFigure(d.figure, first + span / 2, first - 1);
  return s;
}

}  // namespace levels
