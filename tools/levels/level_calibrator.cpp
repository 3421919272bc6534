#include "level_calibrator.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "level_layout.h"
#include "level_solver.h"
#include "level_writer.h"

namespace levels {

namespace {

constexpr int kLevels = 180;
constexpr double kEasyEnough = 0.99;

}  // namespace

double LevelCalibrator::Target(int difficulty, int level) {
  if (difficulty == 0) return 1.0;
  return 0.80 - 0.25 * static_cast<double>(level) / (kLevels - 1);
}

double LevelCalibrator::Measure(const LevelPlan& plan, std::uint64_t seed, int deals) {
  const LevelLayout layout = LevelLayout::FromTexts(LevelWriter::LevelText(plan), LevelWriter::ShapeText(plan));
  return LevelSolver(layout, GridPitch()).Solve(deals, seed).winRate();
}

LevelPlan LevelCalibrator::Best(int difficulty, int level, double* measured) {
  const double target = Target(difficulty, level);
  const std::uint64_t games = (seed_ + 0x5EEDull) * 104729ull + static_cast<std::uint64_t>(difficulty * 1000 + level);
  struct Scouted {
    double miss;
    int order;
    LevelPlan plan;
  };
  std::vector<Scouted> scouted;
  if (difficulty == 0) {
    for (int attempt = 0; attempt < LevelPlanner::kAttempts; ++attempt) {
      LevelPlan plan = planner_.Plan(difficulty, level, attempt);
      const double rate = Measure(plan, games, kScoutDeals);
      // An easy level that is always won needs no second look.
      if (rate >= kEasyEnough && Measure(plan, games + 1, kFinalDeals) >= kEasyEnough) {
        if (measured) *measured = rate;
        return plan;
      }
      scouted.push_back({1.0 - rate, attempt, std::move(plan)});
    }
  } else {
    // Harder with more severity, give or take the luck of the deals: halve the interval.
    double lo = 0.0, hi = 1.0;
    for (int step = 0; step < kSearchSteps; ++step) {
      const double severity = (lo + hi) * 0.5;
      LevelPlan plan = planner_.Plan(difficulty, level, 0, severity);
      const double rate = Measure(plan, games, kScoutDeals);
      (rate > target ? lo : hi) = severity;
      scouted.push_back({std::abs(rate - target), step, std::move(plan)});
    }
  }
  std::sort(scouted.begin(), scouted.end(),
            [](const Scouted& a, const Scouted& b) { return std::tie(a.miss, a.order) < std::tie(b.miss, b.order); });
  std::size_t best = 0;
  double bestMiss = -1.0, bestRate = 0.0;
  for (std::size_t i = 0; i < scouted.size() && i < static_cast<std::size_t>(kFinalists); ++i) {
    const double rate = Measure(scouted[i].plan, games + 1, kFinalDeals);
    const double miss = difficulty == 0 ? 1.0 - rate : std::abs(rate - target);
    if (bestMiss < 0.0 || miss < bestMiss) best = i, bestMiss = miss, bestRate = rate;
  }
  if (measured) *measured = bestRate;
  return scouted[best].plan;
}

}  // namespace levels
