#pragma once
// Designs the 360 levels: how many tiles and shapes each level gets, which
// shapes, how big, solid or hollow, and where each stands. Both difficulties
// ramp up with the level number; the same seed always gives the same levels.
#include <cstdint>
#include <map>
#include <random>
#include <tuple>

#include "level_plan.h"
#include "shape_library.h"

namespace levels {

// What a level asks of the shape picker.
struct LevelRecipe {
  int tiles = 12;            // tiles wanted over all shapes
  int shapes = 1;            // number of shapes
  double hollowShare = 1.0;  // chance that a shape is a shell
  int maxWidth = 7;          // widest shape across, in tiles
};

class LevelPlanner {
 public:
  explicit LevelPlanner(std::uint64_t seed) : seed_(seed) {}

  static LevelRecipe Recipe(int difficulty, int level);
  LevelPlan Plan(int difficulty, int level);

 private:
  using Rng = std::mt19937_64;
  const VoxelShape& Built(const ShapeSpec& spec);
  // The spec of `kind` whose tile count is nearest `tiles`, or false when none fits.
  bool Fit(ShapeKind kind, int tiles, bool hollow, int variant, int maxWidth, ShapeSpec& out);
  ShapeSpec PickShape(Rng& rng, int tiles, bool hollow, int maxWidth);
  static void Arrange(std::vector<PlacedShape>& shapes, Rng& rng);

  std::uint64_t seed_;
  std::map<std::tuple<int, int, bool, int>, VoxelShape> built_;
};

}  // namespace levels
