// Fortress levels: a keep walled in on four sides, standing on a floor slab.
// Only the keep's top shows at the start; its sides open as the walls come down.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/math.h"
#include "level_planner.h"

namespace levels {

namespace {

// floor(h / 2) for a coordinate in half-tile steps.
int FloorHalf(int h) { return h >= 0 ? h / 2 : -((-h + 1) / 2); }

// A box placed so that its lowest corner tile lands on whole-tile cell (x, y, z) of the fortress.
PlacedShape Part(const VoxelShape& box, int x, int y, int z) {
  const float half = GridPitch() * 0.5f;
  const HalfCell lo = box.minCorner();
  PlacedShape part;
  part.shape = box;
  part.x = static_cast<float>(2 * x - lo.x) * half;
  part.y = static_cast<float>(2 * y - lo.y) * half;
  part.z = static_cast<float>(2 * z - lo.z) * half;
  return part;
}

// A solid square keep, with or without a roof of half-offset layers.
VoxelShape Keep(int width, int height, bool roof) {
  VoxelShape keep = ShapeLibrary::Box(width, height, width, false);
  const HalfCell lo = keep.minCorner();
  if (roof)
    for (int k = 1; k < width; ++k)
      for (int i = 0; i < width - k; ++i)
        for (int j = 0; j < width - k; ++j) keep.addHalf(lo.x + 2 * i + k, 2 * (height - 1 + k), lo.z + 2 * j + k);
  keep.setName(roof ? "keep with a roof" : "keep");
  keep.settle();
  keep.trimToTriples();
  return keep;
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

void LevelPlanner::PlanFortress(Rng& rng, const LevelRecipe& recipe, LevelPlan& plan) {
  const LevelRecipe::Fortress& f = recipe.fortress;
  const int floor = f.plate ? 1 : 0;
  PlacedShape keep;
  keep.shape = Keep(f.keepWidth, f.keepHeight, f.roof);
  keep.y = floor * GridPitch();
  const HalfCell lo = keep.shape.minCorner(), hi = keep.shape.maxCorner();
  // The keep's footprint in whole tiles; a half-offset tile counts in both columns it touches.
  const int x0 = FloorHalf(lo.x), x1 = -FloorHalf(-hi.x), z0 = FloorHalf(lo.z), z1 = -FloorHalf(-hi.z);
  const int t = f.thickness, height = std::max(2, keep.shape.heightTiles() + f.rise);
  const int across = x1 - x0 + 1 + 2 * t, deep = z1 - z0 + 1;
  plan.shapes.push_back(keep);
  // Front and back walls run the whole width; the side walls fit between them.
  auto windows = [&](int w) { return f.windows / 4 + (w < f.windows % 4 ? 1 : 0); };
  plan.shapes.push_back(Part(Wall(across, height, t, windows(0), rng), x0 - t, floor, z0 - t));
  plan.shapes.push_back(Part(Wall(across, height, t, windows(1), rng), x0 - t, floor, z1 + 1));
  plan.shapes.push_back(Part(Wall(t, height, deep, windows(2), rng), x0 - t, floor, z0));
  plan.shapes.push_back(Part(Wall(t, height, deep, windows(3), rng), x1 + 1, floor, z0));
  if (f.plate) {
    plan.shapes.push_back(Part(ShapeLibrary::Box(across, 1, deep + 2 * t, false), x0 - t, 0, z0 - t));
    plan.shapes.back().shape.setName("floor slab");
  }
  // The whole fortress turns as one.
  const int yaw = static_cast<int>(rng() % 24) * 15;
  const eng::Quat turn = eng::QuatFromEuler({0.0f, static_cast<float>(yaw), 0.0f});
  for (PlacedShape& s : plan.shapes) {
    const eng::Vec3 p = turn * eng::Vec3(s.x, 0.0f, s.z);
    s.x = p.x, s.z = p.z;
    s.yawDegrees = yaw;
  }
}

}  // namespace levels
