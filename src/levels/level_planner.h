#pragma once
// Designs the 360 levels. Easy levels are open piles, from one small pile to
// several of several shapes. Every hard level is a structure of its scheduled
// kind (level_kind.h) with a small figure standing at its foot, the pile the
// level opens on, so the opening camera sees the structure rise behind it.
// Both difficulties grow with the level number; `severity` (0 to 1) sets how
// much of a level hides, and the calibrator searches it for the win rate the
// level aims at. The same seed always gives the same levels.
#include <cstdint>
#include <map>
#include <random>
#include <tuple>

#include "levels/level_plan.h"
#include "levels/level_schedule.h"
#include "levels/level_structure.h"
#include "levels/shape_library.h"

namespace levels {

class LevelPlanner {
 public:
  explicit LevelPlanner(std::uint64_t seed) : seed_(seed), schedule_(seed, LeadPiles()) {}

  // Attempts of one level differ in their choices: shapes, sizes, turns.
  static constexpr int kAttempts = 8;
  // Easy levels have one pile up to here, then two to five.
  static constexpr int kFirstSeveralPiles = 36;
  LevelPlan Plan(int difficulty, int level, int attempt, double severity = 0.0);
  const LevelSchedule& schedule() const { return schedule_; }
  // True when the plan can be written and keeps the opening framing rule (opening_framing.h).
  static bool OpensFramed(const LevelPlan& plan);

 private:
  using Rng = std::mt19937_64;
  // What every kind's design reads: the level's place in the list and its choices.
  struct Design {
    int level = 0;
    int attempt = 0;
    double progress = 0.0;  // 0 at the first level, 1 at the last
    double severity = 0.0;
    std::uint64_t salt = 0;  // for the lots of single cells
    Rng rng;
    VoxelShape figure;  // what stands at the foot of a hard level's structure
  };

  const VoxelShape& Built(const ShapeRecipe& shapeKind);
  // The largest size of `kind` within the bounds whose tile count is nearest `tiles`; false when none fits.
  bool Fit(ShapeKind kind, int tiles, bool hollow, int variant, int maxAcross, int maxHeight, ShapeRecipe& out);

  // Easy levels (level_planner_piles.cpp).
  void PlanPiles(Design& d, ShapeKind lead, LevelPlan& plan);
  // A pile's inner tiles kept by lot: `fill` 1 keeps the pile solid, 0 leaves its shell.
  VoxelShape Filled(const ShapeRecipe& pile, double fill, std::uint64_t salt);
  // Hard levels: one structure per kind, its hidden pile first (one file each).
  Structure Courtyard(Design& d);
  Structure NestedShells(Design& d);
  Structure TowerCluster(Design& d);
  Structure Wells(Design& d);
  Structure OffsetSlabs(Design& d);
  Structure BridgeBores(Design& d);
  // The structure of `kind` with the figure `lead` on top, placed as the level's shapes.
  void PlanStructure(Design& d, LevelKind kind, ShapeKind lead, LevelPlan& plan);

  bool FirstOfItsKind(int difficulty, int level) const;
  static void KeepAnchorsPositive(std::vector<PlacedShape>& shapes);
  // True when the opening camera frames `pile` whole, standing alone square on, at its nearest.
  static bool FramesAlone(const PlacedShape& pile);
  // The open piles that can lead an easy level: those whose smallest size frames.
  static std::vector<ShapeKind> LeadPiles();

  std::uint64_t seed_;
  LevelSchedule schedule_;
  std::map<std::tuple<int, int, bool, int>, VoxelShape> built_;
};

}  // namespace levels
