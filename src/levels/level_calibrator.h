#pragma once
// Picks, for every level, the design whose measured win rate suits the level:
// easy levels are always won over the first twenty and then lose a little more
// often, down to about 98.4 % at the last (high enough that 100 games of every
// level still show 95 % or more); hard levels fall from about 91 % at the
// first to about 48 % at the last. Every candidate must keep the opening
// framing rule (opening_framing.h). The measuring games use their own seeds,
// apart from the ones `solve` reports with.
#include <cstdint>
#include <vector>

#include "levels/level_plan.h"
#include "levels/level_planner.h"

namespace levels {

class LevelCalibrator {
 public:
  // Every candidate is played a little, the few nearest the aim a lot.
  // Easy, hard: an easy aim of 98.4 % needs finer measuring than a hard one.
  static constexpr int kScoutDeals[2] = {200, 60};
  static constexpr int kFinalDeals[2] = {1500, 600};
  static constexpr int kFinalists = 3;
  static constexpr int kSearchSteps = 9;

  explicit LevelCalibrator(std::uint64_t seed) : seed_(seed), planner_(seed) {}

  // The win rate a level aims at.
  static double Target(int difficulty, int level);
  // Win rate of a plan over `deals` games, read back through the game's parser as it would be packaged.
  static double Measure(const LevelPlan& plan, std::uint64_t seed, int deals);
  LevelPlan Best(int difficulty, int level, double* measured = nullptr);

 private:
  struct Scouted {
    double miss;  // distance of the quick measurement from the aim
    int order;
    LevelPlan plan;
  };
  // Candidates of one attempt, sampled over severity; only those that keep the framing rule.
  std::vector<Scouted> Scout(int difficulty, int level, int attempt, std::uint64_t games);

  std::uint64_t seed_;
  LevelPlanner planner_;
};

}  // namespace levels
