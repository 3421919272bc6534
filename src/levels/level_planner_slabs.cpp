// Offset-slab levels: trays stacked one on another, each a pile of its own
// (a plate with a rim on three sides), each set back from the one below, so
// it hides all of the lower tray's contents but the front rows; the hardest
// close those with a lip. The contents of all the trays are one pile.
#include <algorithm>
#include <cmath>

#include "levels/level_planner.h"

namespace levels {

namespace {

constexpr int kDepth = 5;  // rows of a tray, the back rim included
// Rows the trays may span from the lowest one's front to the top one's back: a pile
// reaches no more than 100 units either side of its anchor.
constexpr int kMostRows = 11;

}  // namespace

Structure LevelPlanner::OffsetSlabs(Design& d) {
  const int trays = 3 + static_cast<int>(std::lround(d.progress * 2.0));
  const int width = d.rng() % 2 == 0 ? 5 : 6;
  // Each tray is set back one row or two: one row hides more of the tray below.
  std::vector<int> back(trays, 0);
  for (int k = 1; k < trays; ++k) {
    const bool near = Structure::Lot(d.salt, k, 0, 0) < d.severity || back[k - 1] + 2 + kDepth > kMostRows;
    back[k] = back[k - 1] + (near ? 1 : 2);
  }
  // Harder still, the trays' front rows are walled, cell by cell, into a lip that hides the contents from the front.
  const double lips = std::max(0.0, (d.severity - 0.5) / 0.5);
  const int left = -(width / 2), front = -(back.back() + kDepth) / 2;
  VoxelShape contents("tray contents");
  std::vector<VoxelShape> plates;
  for (int k = 0; k < trays; ++k) {
    VoxelShape tray("tray");
    const int z0 = front + back[k], y = 2 * k;
    for (int x = 0; x < width; ++x)
      for (int z = 0; z < kDepth; ++z) tray.addTile(left + x, y, z0 + z);
    for (int z = 0; z < kDepth; ++z) tray.addTile(left, y + 1, z0 + z), tray.addTile(left + width - 1, y + 1, z0 + z);
    for (int x = 1; x < width - 1; ++x) {
      tray.addTile(left + x, y + 1, z0 + kDepth - 1);
      const bool lip = Structure::Lot(d.salt, x, 1, k) < lips;
      (lip ? tray : contents).addTile(left + x, y + 1, z0);
      for (int z = 1; z < kDepth - 1; ++z) contents.addTile(left + x, y + 1, z0 + z);
    }
    plates.push_back(std::move(tray));
  }
  Structure s;
  s.Add(contents);
  // The top tray first, as they come off.
  for (auto it = plates.rbegin(); it != plates.rend(); ++it) s.Add(*it);
  // On the lowest tray's front, the trays rising behind it.
  s.StandFigure(d.figure, 0, front);
  return s;
}

}  // namespace levels
