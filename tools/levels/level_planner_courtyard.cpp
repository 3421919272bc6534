// Courtyard levels: a keep on a floor slab, walled in on four sides within the
// screen's width. The keep shows over the low front wall; its other sides open
// as the high walls come down.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/math.h"
#include "level_planner.h"

namespace levels {

namespace {

// How much lower than the others the wall facing the opening camera stands.
constexpr int kFrontDrop = 1;

// floor(h / 2) for a coordinate in half-tile steps.
int FloorHalf(int h) { return h >= 0 ? h / 2 : -((-h + 1) / 2); }

// A pile placed so that its lowest corner tile lands on whole-tile cell (x, y, z) of the courtyard.
PlacedShape Part(const VoxelShape& pile, int x, int y, int z) {
  const float half = GridPitch() * 0.5f;
  const HalfCell lo = pile.minCorner();
  PlacedShape part;
  part.shape = pile;
  part.x = static_cast<float>(2 * x - lo.x) * half;
  part.y = static_cast<float>(2 * y - lo.y) * half;
  part.z = static_cast<float>(2 * z - lo.z) * half;
  return part;
}

// A wall with battlements and `windows` openings, one tile each, through which
// the keep shows.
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
  wall.settle();
  wall.trimToTriples();
  return wall;
}

}  // namespace

VoxelShape LevelPlanner::SquareKeep(int width, int height) {
  VoxelShape keep = ShapeLibrary::Box(width, height, width, false);
  keep.setName("keep");
  keep.settle();
  keep.trimToTriples();
  return keep;
}

void LevelPlanner::PlanCourtyard(Rng& rng, const LevelRecipe& recipe, VoxelShape keep, LevelPlan& plan) {
  const LevelRecipe::Courtyard& c = recipe.courtyard;
  PlacedShape middle;
  middle.shape = std::move(keep);
  middle.y = GridPitch();
  const HalfCell lo = middle.shape.minCorner(), hi = middle.shape.maxCorner();
  // The keep's footprint in whole tiles; a half-offset tile counts in both columns it touches.
  const int x0 = FloorHalf(lo.x), x1 = -FloorHalf(-hi.x), z0 = FloorHalf(lo.z), z1 = -FloorHalf(-hi.z);
  const int across = x1 - x0 + 3, deep = z1 - z0 + 1;
  plan.shapes.push_back(std::move(middle));
  if (c.wallHeight > 0) {
    // Front and back walls run the whole width; the side walls fit between them.
    auto windows = [&](int w) { return c.windows / 4 + (w < c.windows % 4 ? 1 : 0); };
    // The front wall stays low, so the opening camera looks over it at the keep.
    const int front = std::max(1, c.wallHeight - kFrontDrop);
    plan.shapes.push_back(Part(Wall(across, front, 1, windows(0), rng), x0 - 1, 1, z0 - 1));
    plan.shapes.push_back(Part(Wall(across, c.wallHeight, 1, windows(1), rng), x0 - 1, 1, z1 + 1));
    plan.shapes.push_back(Part(Wall(1, c.wallHeight, deep, windows(2), rng), x0 - 1, 1, z0));
    plan.shapes.push_back(Part(Wall(1, c.wallHeight, deep, windows(3), rng), x1 + 1, 1, z0));
  }
  // The slab hides the keep from below.
  plan.shapes.push_back(Part(ShapeLibrary::Box(across, 1, deep + 2, false), x0 - 1, 0, z0 - 1));
  plan.shapes.back().shape.setName("floor slab");
  // The whole courtyard turns as one, a little either way, its low wall still to the front.
  const int yaw = (360 + (static_cast<int>(rng() % 5) - 2) * 15) % 360;
  const eng::Quat turn = eng::QuatFromEuler({0.0f, static_cast<float>(yaw), 0.0f});
  for (PlacedShape& s : plan.shapes) {
    const eng::Vec3 p = turn * eng::Vec3(s.x, 0.0f, s.z);
    s.x = p.x, s.z = p.z;
    s.yawDegrees = yaw;
  }
}

}  // namespace levels
