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
  int maxHeight = 99;        // tallest shape, in tiles
  bool chunky = false;       // only piles that are thick every way, so their insides stay hidden
  // Share of a solid pile's inner tiles that stay (hard levels): the more, the more hides.
  double fill = -1.0;        // negative: piles are wholly solid or hollow, by hollowShare
  // A courtyard: a keep on a floor slab inside four walls, all within the screen. The keep is the
  // first shape, the one the camera opens on; the higher the walls, the less of it shows.
  struct Courtyard {
    bool on = false;
    bool boxKeep = false;  // a square keep of whole tiles rather than a pile of the library
    int keepWidth = 5;     // the square keep's footprint, in tiles
    int keepHeight = 5;    // the square keep's height
    int wallHeight = 0;    // no walls when 0
    int windows = 0;       // openings in the walls, one tile each, through which the keep shows
  } courtyard;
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
  const VoxelShape& Built(const ShapeRecipe& shapeKind);
  // The size of `kind` whose tile count is nearest `tiles` within the recipe's bounds, or false when none fits.
  bool Fit(ShapeKind kind, int tiles, bool hollow, int variant, const LevelRecipe& recipe, ShapeRecipe& out);
  ShapeRecipe PickShape(Rng& rng, int tiles, bool hollow, const LevelRecipe& recipe);
  // The keep of a courtyard: the largest chunky pile of one kind within its bounds.
  VoxelShape PickKeep(Rng& rng, const LevelRecipe& recipe);
  // The pile as the recipe wants it: a solid one keeps its shell and `fill` of its inside.
  VoxelShape Filled(const ShapeRecipe& shapeKind, const LevelRecipe& recipe, std::uint64_t salt);
  // Spreads shapes round the middle, clear of anything within `inner` of it.
  static void Arrange(std::vector<PlacedShape>& shapes, float gap, float inner, Rng& rng);
  static void KeepAnchorsPositive(std::vector<PlacedShape>& shapes);
  // The keep, its four walls and the floor slab (level_planner_courtyard.cpp).
  void PlanCourtyard(Rng& rng, const LevelRecipe& recipe, VoxelShape keep, LevelPlan& plan);
  // A solid square keep: only its top shows over walls as high as it.
  static VoxelShape SquareKeep(int width, int height);

  std::uint64_t seed_;
  std::map<std::tuple<int, int, bool, int>, VoxelShape> built_;
};

}  // namespace levels
