// Courtyard levels: a keep on a floor slab, walled in on four sides, each wall
// a pile of its own. Over walls as high as the keep only its top shows; lower
// walls and windows let its sides show too.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "levels/level_planner.h"

namespace levels {

namespace {

// How much lower than the others the wall facing the opening camera stands.
constexpr int kFrontDrop = 1;
constexpr int kWindowsPerStep = 12;

// floor(h / 2) for a coordinate in half-tile steps.
int FloorHalf(int h) { return h >= 0 ? h / 2 : -((-h + 1) / 2); }

// A wall with battlements and `windows` openings, one tile each, through which the keep shows.
VoxelShape Wall(int across, int height, int deep, int windows, std::mt19937_64& rng) {
  const bool alongX = across >= deep;
  const int length = alongX ? across : deep;
  std::set<std::pair<int, int>> holes;
  for (int tries = 0; static_cast<int>(holes.size()) < windows && tries < 64 && length > 2 && height > 2; ++tries)
    holes.emplace(1 + static_cast<int>(rng() % (length - 2)), 1 + static_cast<int>(rng() % (height - 2)));
  VoxelShape wall("wall");
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < across; ++x)
      for (int z = 0; z < deep; ++z)
        if (!holes.count({alongX ? x : z, y})) wall.addTile(x, y, z);
  for (int i = 0; i < length; i += 2) wall.addTile(alongX ? i : 0, height, alongX ? 0 : i);
  return wall;
}

// Keeps of the library: solid piles that round off or narrow upwards, so they read over the walls.
const std::vector<ShapeKind>& KeepKinds() {
  static const std::vector<ShapeKind> kinds{ShapeKind::Tower, ShapeKind::Sphere, ShapeKind::Cone};
  return kinds;
}

}  // namespace

Structure LevelPlanner::Courtyard(Design& d) {
  // The keep grows with the levels; every third one is a square keep of whole tiles.
  const int width = 3 + static_cast<int>(std::lround(d.progress * 2.0));
  const int height = 4 + static_cast<int>(d.progress * 1.99);
  const bool square = d.rng() % 3 == 0;
  const ShapeKind kind = KeepKinds()[d.rng() % KeepKinds().size()];
  // Library keeps stand centred on the middle column; a square keep is laid the same way.
  VoxelShape keep = Structure::Cuboid(-(width / 2), 1, -(width / 2), width, height, width, "square keep");
  ShapeRecipe pile;
  if (!square && Fit(kind, 1000, false, 0, width, height, pile)) keep = Built(pile).movedBy(0, 1, 0);
  const HalfCell lo = keep.minCorner(), hi = keep.maxCorner();
  const int keepTop = hi.y / 2;
  // The keep's footprint in whole tiles; a half-offset tile counts in both columns it touches.
  const int x0 = FloorHalf(lo.x), x1 = -FloorHalf(-hi.x), z0 = FloorHalf(lo.z), z1 = -FloorHalf(-hi.z);
  const int across = x1 - x0 + 3, deep = z1 - z0 + 1;
  // The walls' height sets the difficulty coarsely, up to two over the keep; windows fill in between two heights.
  const double wallHeight = (keepTop + 2) * d.severity;
  const int wall = static_cast<int>(std::ceil(wallHeight));
  const int windows = static_cast<int>(std::lround((wall - wallHeight) * kWindowsPerStep));
  auto share = [&](int w) { return windows / 4 + (w < windows % 4 ? 1 : 0); };
  Structure s;
  s.Add(keep);
  if (wall > 0) {
    // Front and back walls run the whole width; the side walls fit between them.
    const int front = std::max(1, wall - kFrontDrop);
    s.Add(Wall(across, front, 1, share(0), d.rng).movedBy(x0 - 1, 1, z0 - 1));
    s.Add(Wall(across, wall, 1, share(1), d.rng).movedBy(x0 - 1, 1, z1 + 1));
    s.Add(Wall(1, wall, deep, share(2), d.rng).movedBy(x0 - 1, 1, z0));
    s.Add(Wall(1, wall, deep, share(3), d.rng).movedBy(x1 + 1, 1, z0));
  }
  // The slab hides the keep from below.
  s.Add(Structure::Cuboid(x0 - 1, 0, z0 - 1, across, 1, deep + 2, "floor slab"));
  s.StandFigure(d.figure, 0, z0 - 3);
  return s;
}

}  // namespace levels
