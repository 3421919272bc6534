#include "levels/level_generation.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "levels/level_calibrator.h"
#include "levels/level_choice.h"
#include "levels/solve_report.h"
#include "levels/table_name.h"

namespace levels {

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
    char line[160];
    std::snprintf(line, sizeof line, "%-6s %-13s %4d tiles %2d shapes, measured %5.1f%% (aim %5.1f%%)\n",
                  TableName::Label(difficulty, level).c_str(), LevelKinds::Name(plans[i].kind), plans[i].tileCount(),
                  static_cast<int>(plans[i].shapes.size()), rate * 100.0, LevelCalibrator::Target(difficulty, level) * 100.0);
    std::lock_guard<std::mutex> lock(logging);
    log << line << std::flush;
  });
  return plans;
}

}  // namespace levels
