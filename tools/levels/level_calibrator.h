#pragma once
// Picks, for every level, the planner's attempt whose measured win rate suits
// the level: easy levels must be all but always won, hard levels should fall
// from about 80 % at the first level to about 60 % at the last, well inside
// the 40 % to 90 % they must keep to. The measuring
// games use their own seeds, apart from the ones `solve` reports with.
#include <cstdint>
#include <vector>

#include "level_plan.h"
#include "level_planner.h"

namespace levels {

class LevelCalibrator {
 public:
  // Every attempt is played a little, the few nearest the aim a lot.
  static constexpr int kScoutDeals = 60;
  static constexpr int kFinalDeals = 300;
  static constexpr int kFinalists = 4;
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
  // Candidates of one attempt: the plan itself for an easy level, a search over
  // severity for a hard one.
  std::vector<Scouted> Scout(int difficulty, int level, int attempt, std::uint64_t games);

  std::uint64_t seed_;
  LevelPlanner planner_;
};

}  // namespace levels
