// Bridge levels: a bridge across the view on piers, with parapets, built of
// short spans, each a pile of its own, with tunnels bored along it. The tiles in the tunnels are
// one pile and show only at the tunnel mouths, at the bridge's two ends.
#include <algorithm>
#include <cmath>

#include "levels/level_planner.h"

namespace levels {

namespace {

constexpr int kSpan = 2;       // columns of the bridge per span pile
constexpr int kPierEvery = 3;  // columns between the piers under the bridge

}  // namespace

Structure LevelPlanner::BridgeBores(Design& d) {
  // At most eleven columns: a pile reaches no more than 100 units either side of its anchor.
  const int length = 8 + static_cast<int>(std::lround(d.progress * 3.0));
  const int width = d.rng() % 2 == 0 ? 5 : 7;
  // Bores along the middle course, every other row inside the outer ones. On
  // gentler levels they run only part of the way in; each bore's ends go as
  // deep as their lots round the level's reach.
  std::vector<int> bores;
  for (int z = 1; z < width - 1; z += 2) bores.push_back(z);
  const double reach = length * (0.3 + 0.7 * d.severity) * 0.5;
  auto bored = [&](int x, int z) {
    if (std::find(bores.begin(), bores.end(), z) == bores.end()) return false;
    const int fromLeft = Structure::Rounded(reach, Structure::Lot(d.salt, z, 6, 0));
    const int fromRight = Structure::Rounded(reach, Structure::Lot(d.salt, z, 7, 0));
    return x < fromLeft || x >= length - fromRight;
  };
  const int left = -(length / 2), front = -(width / 2);
  VoxelShape tunnels("tunnel tiles");
  std::vector<VoxelShape> spans((length + kSpan - 1) / kSpan, VoxelShape("bridge span"));
  for (int x = 0; x < length; ++x) {
    VoxelShape& span = spans[x / kSpan];
    // Piers under the bridge, arches between them.
    if (x % kPierEvery == 0 || x == length - 1)
      for (int z = 0; z < width; ++z) span.addTile(left + x, 0, front + z);
    for (int z = 0; z < width; ++z) {
      span.addTile(left + x, 1, front + z);
      span.addTile(left + x, 3, front + z);
      (bored(x, z) ? tunnels : span).addTile(left + x, 2, front + z);
    }
    // Parapets along both edges of the deck, every other column.
    if (x % 2 == 0) span.addTile(left + x, 4, front), span.addTile(left + x, 4, front + width - 1);
  }
  Structure s;
  s.Add(tunnels);
  for (VoxelShape& span : spans) s.Add(std::move(span));
  s.StandFigure(d.figure, 0, front - 1);
  return s;
}

}  // namespace levels
