#include "levels/level_calibrator.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "levels/level_layout.h"
#include "levels/level_solver.h"

namespace levels {

namespace {

constexpr int kLevels = 180;
// Easy levels are always won up to here.
constexpr int kAlwaysWon = 20;
constexpr double kEasyLast = 0.945;
constexpr double kHardFirst = 0.91, kHardLast = 0.41;
// Close enough to stop trying other designs.
constexpr double kTolerance[2] = {0.006, 0.015};
// No hard level may come out under 30 % in 60 games: designs measured under this are a last resort.
constexpr double kHardLeast = 0.37;

// How far a measured rate misses its aim. An easy level under its aim counts
// three times, and under LevelCalibrator::kEasyLeast ten times more; a hard level far under its
// aim twice, and under kHardLeast ten times.
double Miss(int difficulty, double rate, double target) {
  if (difficulty == 0) {
    const double miss = rate >= target ? rate - target : 3.0 * (target - rate);
    return rate < LevelCalibrator::kEasyLeast ? miss * 10.0 : miss;
  }
  double miss = std::abs(rate - target);
  if (rate < target - 0.04) miss *= 2.0;
  if (rate < kHardLeast) miss *= 10.0;
  return miss;
}

}  // namespace

double LevelCalibrator::Target(int difficulty, int level) {
  if (difficulty == 0) {
    if (level < kAlwaysWon) return 1.0;
    return 1.0 - (1.0 - kEasyLast) * static_cast<double>(level - kAlwaysWon + 1) / (kLevels - kAlwaysWon);
  }
  return kHardFirst - (kHardFirst - kHardLast) * static_cast<double>(level) / (kLevels - 1);
}

double LevelCalibrator::Measure(const LevelPlan& plan, std::uint64_t seed, int deals) {
  const LevelLayout layout = LevelLayout::FromPlan(plan);
  return LevelSolver(layout).Solve(deals, seed, LevelSolver::Player::Human).winRate();
}

std::vector<LevelCalibrator::Scouted> LevelCalibrator::Scout(int difficulty, int level, int attempt, std::uint64_t games,
                                                             const std::function<bool(const LevelPlan&)>& acceptable) {
  const double target = Target(difficulty, level);
  std::vector<Scouted> scouted;
  // The first easy levels want nothing hidden at all, and are won whatever: a few severities
  // still give the candidates piles of their own, so that no level repeats another.
  const int steps = target >= 1.0 ? kAlwaysWonSteps : kSearchSteps;
  // The win rate falls with severity only on the whole, in steps and jumps, so
  // severity is sampled evenly, each attempt a little off the last one's samples.
  const double phase = static_cast<double>(attempt % 4) / 4.0;
  std::vector<std::pair<double, double>> samples;  // severity, rate
  const auto sample = [&](double severity, int order) {
    LevelPlan plan = planner_.Plan(difficulty, level, attempt, severity);
    if (!LevelPlanner::OpensFramed(plan) || (acceptable && !acceptable(plan))) return -1.0;
    const double rate = Measure(plan, games, kScoutDeals[difficulty != 0 ? 1 : 0]);
    scouted.push_back({Miss(difficulty, rate, target), order, std::move(plan)});
    return rate;
  };
  for (int step = 0; step < steps; ++step) {
    const double severity = steps == 1 ? 0.0 : std::min(1.0, (step + phase) / (steps - 1));
    const double rate = sample(severity, step);
    if (rate >= 0.0) samples.emplace_back(severity, rate);
  }
  // Between the first two samples on either side of the aim, halve the gap a few times.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (!(samples[i - 1].second >= target && samples[i].second < target)) continue;
    double lo = samples[i - 1].first, hi = samples[i].first;
    for (int k = 0; k < kRefineSteps; ++k) {
      const double mid = (lo + hi) * 0.5;
      const double rate = sample(mid, steps + k);
      if (rate < 0.0) break;
      (rate >= target ? lo : hi) = mid;
    }
    break;
  }
  return scouted;
}

LevelPlan LevelCalibrator::Best(int difficulty, int level, double* measured,
                                const std::function<bool(const LevelPlan&)>& acceptable) {
  const double target = Target(difficulty, level);
  const std::uint64_t games = (seed_ + 0x5EEDull) * 104729ull + static_cast<std::uint64_t>(difficulty * 1000 + level);
  LevelPlan best;
  double bestMiss = -1.0, bestRate = 0.0;
  for (int attempt = 0; attempt < LevelPlanner::kAttempts; ++attempt) {
    std::vector<Scouted> scouted = Scout(difficulty, level, attempt, games, acceptable);
    std::sort(scouted.begin(), scouted.end(), [](const Scouted& a, const Scouted& b) {
      return std::tie(a.miss, a.order) < std::tie(b.miss, b.order);
    });
    const double tolerance = kTolerance[difficulty != 0 ? 1 : 0];
    for (std::size_t i = 0; i < scouted.size() && i < static_cast<std::size_t>(kFinalists); ++i) {
      double rate = Measure(scouted[i].plan, games + 1, kFinalDeals[difficulty != 0 ? 1 : 0]);
      // The candidate nearest the aim on these games is also, by luck, the one they favour most:
      // one that comes near is measured again on games of its own, and that rate counts.
      if (Miss(difficulty, rate, target) <= tolerance)
        rate = Measure(scouted[i].plan, games + 2, kVerifyDeals[difficulty != 0 ? 1 : 0]);
      double miss = Miss(difficulty, rate, target);
      // The last easy aims stand little above the floor: an easy candidate about to be picked is
      // measured on a second set of games of its own as well, and the lower rate counts.
      if (difficulty == 0 && (bestMiss < 0.0 || miss < bestMiss)) {
        rate = std::min(rate, Measure(scouted[i].plan, games + 3, kVerifyDeals[0]));
        miss = Miss(difficulty, rate, target);
      }
      if (bestMiss < 0.0 || miss < bestMiss) best = std::move(scouted[i].plan), bestMiss = miss, bestRate = rate;
    }
    if (bestMiss >= 0.0 && bestMiss <= tolerance) break;
  }
  // No candidate kept the framing rule: the plain design, for the checker to report.
  if (bestMiss < 0.0) best = planner_.Plan(difficulty, level, 0, 0.0), bestRate = Measure(best, games + 1, kScoutDeals[0]);
  if (measured) *measured = bestRate;
  return best;
}

}  // namespace levels
