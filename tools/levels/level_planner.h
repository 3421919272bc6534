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
  bool chunky = false;       // only piles that are thick every way, so their insides stay hidden
  // A keep walled in on four sides: the keep is the first shape, seen at first only over the walls.
  struct Fortress {
    bool on = false;
    int keepWidth = 5;   // the keep's square footprint, in tiles
    int keepHeight = 3;  // the keep's height below its roof: the taller, the more of it hides
    bool roof = false;   // a half-offset pyramid roof on the keep
    int rise = 0;        // how many tiles the walls stand above the keep (below it when negative)
    int windows = 0;     // openings in the walls, one tile each, through which the keep shows
    int thickness = 1;   // of the walls, in tiles
    bool plate = false;  // a floor slab under it all, so the keep hides from below too
  } fortress;
  float gap = 34.0f;         // room between neighbouring shapes, world units; close piles hide each other's sides
};

class LevelPlanner {
 public:
  explicit LevelPlanner(std::uint64_t seed) : seed_(seed) {}

  // Attempts of one level differ in their shapes; for hard levels `severity`
  // (0 to 1) sets how much of the keep hides, and the generator searches it for
  // the measured win rate that suits the level.
  static constexpr int kAttempts = 8;
  static LevelRecipe Recipe(int difficulty, int level, double severity);
  LevelPlan Plan(int difficulty, int level, int attempt, double severity = 0.0);

 private:
  using Rng = std::mt19937_64;
  const VoxelShape& Built(const ShapeSpec& spec);
  // The spec of `kind` whose tile count is nearest `tiles`, or false when none fits.
  bool Fit(ShapeKind kind, int tiles, bool hollow, int variant, int maxWidth, ShapeSpec& out);
  ShapeSpec PickShape(Rng& rng, int tiles, bool hollow, const LevelRecipe& recipe);
  // Spreads shapes round the middle, clear of anything within `inner` of it.
  static void Arrange(std::vector<PlacedShape>& shapes, float gap, float inner, Rng& rng);
  static void KeepAnchorsPositive(std::vector<PlacedShape>& shapes);
  // The keep, its four walls and the floor slab (level_planner_fortress.cpp).
  void PlanFortress(Rng& rng, const LevelRecipe& recipe, LevelPlan& plan);

  std::uint64_t seed_;
  std::map<std::tuple<int, int, bool, int>, VoxelShape> built_;
};

}  // namespace levels
