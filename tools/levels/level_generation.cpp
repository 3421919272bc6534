#include "level_generation.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/platform/system.h"
#include "level_calibrator.h"
#include "solve_report.h"

namespace levels {

namespace {

constexpr int kLevels = 180;

}  // namespace

std::vector<LevelPlan> GenerateAll(std::uint64_t seed, std::ostream& log) {
  const int count = 2 * kLevels;
  std::vector<LevelPlan> plans(count);
  std::atomic<int> next{0};
  std::mutex logging;
  auto work = [&] {
    // Each worker keeps its own planner and its cache of built shapes.
    LevelCalibrator calibrator(seed);
    for (int i = next++; i < count; i = next++) {
      const int difficulty = i / kLevels, level = i % kLevels;
      double rate = 0.0;
      plans[i] = calibrator.Best(difficulty, level, &rate);
      char line[128];
      std::snprintf(line, sizeof line, "%-6s %4d tiles %2d shapes, measured %5.1f%% (aim %5.1f%%)\n",
                    SolveReport::Label(difficulty, level).c_str(), plans[i].tileCount(),
                    static_cast<int>(plans[i].shapes.size()), rate * 100.0,
                    LevelCalibrator::Target(difficulty, level) * 100.0);
      std::lock_guard<std::mutex> lock(logging);
      log << line;
    }
  };
  const unsigned threads = eng::UsableProcessors();
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return plans;
}

}  // namespace levels
