// Tower-cluster levels: small towers shoulder to shoulder on a floor plate,
// each a pile of its own. A tower with neighbours on every side shows only
// its top, so the inner towers come first and the tray fills with faces of
// several towers before any of them opens.
#include <algorithm>
#include <cmath>

#include "levels/level_planner.h"

namespace levels {

namespace {

constexpr int kFootprint = 2;  // tiles across a tower
// Columns the towers and their alleys may span: the floor plate, a column wider each side,
// must keep within the 100 units a pile reaches on either side of its anchor.
constexpr int kMostSpan = 9;

}  // namespace

Structure LevelPlanner::TowerCluster(Design& d) {
  // Three by three, then four by three, then four by four less the back corners: at most fourteen towers,
  // so that with the figure and the floor plate the level keeps to sixteen shapes.
  const int columns = d.progress < 0.3 ? 3 : 4, rows = d.progress < 0.6 ? 3 : 4;
  // Taller towers hide more of themselves behind their neighbours; each is as tall as its lot rounds the level's height.
  const double height = 3.0 + d.progress * 2.0 + d.severity * 4.0;
  // Gentle levels leave alleys between some columns, through which the towers' sides show.
  const double alleys = std::max(0.0, 1.0 - 2.5 * d.severity);
  std::vector<int> x(columns, 0);
  int spare = kMostSpan - columns * kFootprint;
  for (int i = 1; i < columns; ++i) {
    const bool alley = spare > 0 && Structure::Lot(d.salt, i, 0, 0) < alleys;
    x[i] = x[i - 1] + kFootprint + (alley ? 1 : 0);
    spare -= alley ? 1 : 0;
  }
  struct Tower {
    int column, row, depth;  // depth: towers between it and the cluster's edge
  };
  std::vector<Tower> towers;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      if (rows * columns <= 12 || j < rows - 1 || (i > 0 && i < columns - 1))
        towers.push_back({i, j, std::min({i, j, columns - 1 - i, rows - 1 - j})});
  std::stable_sort(towers.begin(), towers.end(), [](const Tower& a, const Tower& b) { return a.depth > b.depth; });
  const int left = -(x.back() + kFootprint) / 2, front = -(rows * kFootprint) / 2;
  Structure s;
  for (const Tower& t : towers) {
    const int h = Structure::Rounded(height, Structure::Lot(d.salt, t.column, 1, t.row));
    s.Add(Structure::Cuboid(left + x[t.column], 1, front + t.row * kFootprint, kFootprint, h, kFootprint, "tower"));
  }
  s.Add(Structure::Cuboid(left - 1, 0, front - 1, x.back() + kFootprint + 2, 1, rows * kFootprint + 2, "floor plate"));
  s.StandFigure(d.figure, 0, front - 2);
  return s;
}

}  // namespace levels
