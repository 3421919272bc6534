#include "solve_runner.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "board/table_name.h"
#include "engine/platform/system.h"
#include "level_layout.h"
#include "level_plan.h"

namespace levels {

namespace {

constexpr int kLevels = 180;

LevelRow SolveOne(const SolveRequest& request, int difficulty, int level) {
  LevelRow row;
  row.difficulty = difficulty;
  row.level = level;
  row.name = TableName::LevelName(difficulty, level);
  LevelLayout layout;
  if (!LevelLayout::FromFolder(request.dir, difficulty, level, layout)) return row;
  row.found = true;
  const LevelSolver solver(layout, GridPitch());
  // Each level gets its own games, whatever else is solved in the same run.
  row.result = solver.Solve(request.deals, request.seed * 7919ull + static_cast<std::uint64_t>(difficulty * 1000 + level));
  return row;
}

}  // namespace

bool ParseLevelChoice(const std::string& choice, std::vector<std::pair<int, int>>& out) {
  out.clear();
  if (choice == "all") {
    for (int difficulty = 0; difficulty < 2; ++difficulty)
      for (int level = 0; level < kLevels; ++level) out.emplace_back(difficulty, level);
    return true;
  }
  if (choice.size() < 3 || (choice[0] != 'E' && choice[0] != 'H') || choice[1] != '-') return false;
  const int number = std::atoi(choice.c_str() + 2);
  if (number < 1 || number > kLevels) return false;
  out.emplace_back(choice[0] == 'H' ? 1 : 0, number - 1);
  return true;
}

SolveReport RunSolve(const SolveRequest& request, std::ostream& out) {
  const std::size_t count = request.levels.size();
  std::vector<LevelRow> rows(count);
  std::vector<char> done(count, 0);
  std::atomic<std::size_t> next{0};
  std::mutex printing;
  std::size_t printed = 0;
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      rows[i] = SolveOne(request, request.levels[i].first, request.levels[i].second);
      std::lock_guard<std::mutex> lock(printing);
      done[i] = 1;
      for (; printed < count && done[printed]; ++printed) SolveReport({rows[printed]}).PrintRows(out);
      out.flush();
    }
  };
  const unsigned threads = std::max(1u, std::min<unsigned>(eng::UsableProcessors(), static_cast<unsigned>(count)));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return SolveReport(std::move(rows));
}

}  // namespace levels
