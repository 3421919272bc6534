#include "levels/level_generation.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numeric>

#include "levels/level_calibrator.h"
#include "levels/level_choice.h"
#include "levels/level_layout.h"
#include "levels/level_repeats.h"
#include "levels/solve_report.h"
#include "levels/table_name.h"

namespace levels {

namespace {

void LogPlan(const LevelPlan& plan, double rate, const char* note, std::ostream& log) {
  char line[200];
  std::snprintf(line, sizeof line, "%-6s %-13s %4d tiles %2d shapes, measured %5.1f%% (aim %5.1f%%)%s\n",
                TableName::Label(plan.difficulty, plan.level).c_str(), LevelKinds::Name(plan.kind), plan.tileCount(),
                static_cast<int>(plan.shapes.size()), rate * 100.0,
                LevelCalibrator::Target(plan.difficulty, plan.level) * 100.0, note);
  log << line << std::flush;
}

// The family of the level's first pile, as the report compares neighbours by it.
std::string LeadOf(const LevelRepeats::Level& level) { return LevelRepeats::LeadFigure(level.layout); }

// In level order, easy first: a level that repeats one before it (level_repeats.h), or leads
// with the pile its neighbour before it leads with, is designed again among the candidates
// that do neither and lead unlike the neighbour after it.
void DesignRepeatsAnew(std::uint64_t seed, const std::vector<std::pair<int, int>>& levels,
                       std::vector<LevelPlan>& plans, std::ostream& log) {
  std::vector<std::size_t> order(levels.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return levels[a] < levels[b]; });
  std::vector<LevelRepeats::Level> kept;
  std::unique_ptr<LevelCalibrator> calibrator;
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::size_t i = order[n];
    const auto [difficulty, level] = levels[i];
    const LevelRepeats::Level* before =
        !kept.empty() && kept.back().difficulty == difficulty && kept.back().level == level - 1 ? &kept.back() : nullptr;
    std::string after;
    if (n + 1 < order.size() && levels[order[n + 1]] == std::make_pair(difficulty, level + 1))
      after = LeadOf({difficulty, level + 1, LevelLayout::FromPlan(plans[order[n + 1]])});
    const auto fits = [&](const LevelRepeats::Level& self) {
      const std::string lead = LeadOf(self);
      return !LevelRepeats::Repeats(self, kept) && (!before || lead != LeadOf(*before)) && lead != after;
    };
    LevelRepeats::Level self{difficulty, level, LevelLayout::FromPlan(plans[i])};
    if (!LevelRepeats::Repeats(self, kept) && (!before || LeadOf(self) != LeadOf(*before))) {
      kept.push_back(std::move(self));
      continue;
    }
    if (!calibrator) calibrator = std::make_unique<LevelCalibrator>(seed);
    double rate = 0.0;
    plans[i] = calibrator->Best(difficulty, level, &rate, [&](const LevelPlan& plan) {
      return fits({difficulty, level, LevelLayout::FromPlan(plan)});
    });
    LogPlan(plans[i], rate, ", designed anew: it repeated a level or its neighbour's lead", log);
    kept.push_back({difficulty, level, LevelLayout::FromPlan(plans[i])});
  }
}

}  // namespace

std::vector<LevelPlan> GenerateLevels(std::uint64_t seed, const std::vector<std::pair<int, int>>& levels, int threads,
                                      std::ostream& log) {
  std::vector<LevelPlan> plans(levels.size());
  std::mutex logging;
  ParallelFor(static_cast<int>(levels.size()), threads, [&](int i) {
    // Each thread of the pool keeps its own calibrator, with its planner's cache of built shapes.
    thread_local std::unique_ptr<LevelCalibrator> calibrator;
    if (!calibrator) calibrator = std::make_unique<LevelCalibrator>(seed);
    const auto [difficulty, level] = levels[i];
    double rate = 0.0;
    plans[i] = calibrator->Best(difficulty, level, &rate);
    std::lock_guard<std::mutex> lock(logging);
    LogPlan(plans[i], rate, "", log);
  });
  DesignRepeatsAnew(seed, levels, plans, log);
  return plans;
}

}  // namespace levels
