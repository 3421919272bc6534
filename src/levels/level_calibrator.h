#pragma once
// Picks, for every level, the design whose win rate, as the human-like player
// measures it (human_player.h), suits the level: easy levels are always won
// over the first twenty and then lose a little more often, down to about 94.5 %
// at the last; hard levels fall from about 91 % at the first to about 41 % at
// the last. Every candidate must keep the opening framing rule
// (opening_framing.h). The measuring games use their own seeds, apart from the
// ones `solve` reports with; an easy pick is checked on two sets of them.
#include <cstdint>
#include <functional>
#include <vector>

#include "levels/level_plan.h"
#include "levels/level_planner.h"

namespace levels {

class LevelCalibrator {
 public:
  // Every candidate is played a little, the few nearest the aim a lot.
  // Easy, hard: an easy aim of 94 % and more needs finer measuring than a hard one.
  static constexpr int kScoutDeals[2] = {150, 40};
  static constexpr int kFinalDeals[2] = {800, 300};
  static constexpr int kVerifyDeals[2] = {1500, 600};
  static constexpr int kFinalists = 3;
  static constexpr int kSearchSteps = 9;
  static constexpr int kAlwaysWonSteps = 3;
  static constexpr int kRefineSteps = 3;  // halvings of the severity between two samples either side of the aim
  // No easy level may show under 92 % in 1000 games, which wander a point or more either way:
  // easy designs measured under this are a last resort.
  static constexpr double kEasyLeast = 0.94;

  explicit LevelCalibrator(std::uint64_t seed) : seed_(seed), planner_(seed) {}

  // The win rate a level aims at.
  static double Target(int difficulty, int level);
  // Win rate of a plan over `deals` games, read back through the game's parser as it would be packaged.
  static double Measure(const LevelPlan& plan, std::uint64_t seed, int deals);
  // The candidate nearest the aim among those `acceptable` lets through (all, without it).
  LevelPlan Best(int difficulty, int level, double* measured = nullptr,
                 const std::function<bool(const LevelPlan&)>& acceptable = {});

 private:
  struct Scouted {
    double miss;  // distance of the quick measurement from the aim
    int order;
    LevelPlan plan;
  };
  // Candidates of one attempt, sampled over severity; only those that keep the framing rule.
  std::vector<Scouted> Scout(int difficulty, int level, int attempt, std::uint64_t games,
                             const std::function<bool(const LevelPlan&)>& acceptable);

  std::uint64_t seed_;
  LevelPlanner planner_;
};

}  // namespace levels
