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
constexpr double kHardTolerance = 0.05;

}  // namespace

double LevelCalibrator::Target(int difficulty, int level) {
  if (difficulty == 0) return 1.0;
  return 0.80 - 0.20 * static_cast<double>(level) / (kLevels - 1);
}

double LevelCalibrator::Measure(const LevelPlan& plan, std::uint64_t seed, int deals) {
  const LevelLayout layout = LevelLayout::FromTexts(LevelWriter::LevelText(plan), LevelWriter::ShapeText(plan));
  return LevelSolver(layout, GridPitch()).Solve(deals, seed).winRate();
}

std::vector<LevelCalibrator::Scouted> LevelCalibrator::Scout(int difficulty, int level, int attempt, std::uint64_t games) {
  const double target = Target(difficulty, level);
  std::vector<Scouted> scouted;
  if (difficulty == 0) {
    LevelPlan plan = planner_.Plan(difficulty, level, attempt);
    const double rate = Measure(plan, games, kScoutDeals);
    scouted.push_back({1.0 - rate, 0, std::move(plan)});
    return scouted;
  }
  // Harder with more severity, give or take the luck of the deals: halve the interval.
  double lo = 0.0, hi = 1.0;
  for (int step = 0; step < kSearchSteps; ++step) {
    const double severity = (lo + hi) * 0.5;
    LevelPlan plan = planner_.Plan(difficulty, level, attempt, severity);
    const double rate = Measure(plan, games, kScoutDeals);
    (rate > target ? lo : hi) = severity;
    scouted.push_back({std::abs(rate - target), step, std::move(plan)});
  }
  return scouted;
}

LevelPlan LevelCalibrator::Best(int difficulty, int level, double* measured) {
  const double target = Target(difficulty, level);
  const std::uint64_t games = (seed_ + 0x5EEDull) * 104729ull + static_cast<std::uint64_t>(difficulty * 1000 + level);
  LevelPlan best;
  double bestMiss = -1.0, bestRate = 0.0;
  for (int attempt = 0; attempt < LevelPlanner::kAttempts; ++attempt) {
    std::vector<Scouted> scouted = Scout(difficulty, level, attempt, games);
    std::sort(scouted.begin(), scouted.end(), [](const Scouted& a, const Scouted& b) {
      return std::tie(a.miss, a.order) < std::tie(b.miss, b.order);
    });
    for (std::size_t i = 0; i < scouted.size() && i < static_cast<std::size_t>(kFinalists); ++i) {
      const double rate = Measure(scouted[i].plan, games + 1, kFinalDeals);
      const double miss = difficulty == 0 ? 1.0 - rate : std::abs(rate - target);
      if (bestMiss < 0.0 || miss < bestMiss) best = std::move(scouted[i].plan), bestMiss = miss, bestRate = rate;
    }
    // Close enough: an easy level all but always won, a hard one near its aim.
    if (bestMiss <= (difficulty == 0 ? 1.0 - kEasyEnough : kHardTolerance)) break;
  }
  if (measured) *measured = bestRate;
  return best;
}

}  // namespace levels
