#include "levels/solve_runner.h"

#include <mutex>

#include "levels/level_choice.h"
#include "levels/level_layout.h"
#include "levels/level_plan.h"
#include "levels/table_name.h"

namespace levels {

namespace {

LevelRow SolveOne(const SolveRequest& request, int difficulty, int level) {
  LevelRow row;
  row.difficulty = difficulty;
  row.level = level;
  row.name = TableName::LevelName(difficulty, level);
  LevelLayout layout;
  if (!LevelLayout::FromFolder(request.dir, difficulty, level, layout)) return row;
  row.kind = layout.kind;
  row.lead = layout.shapeNames.empty() ? "" : layout.shapeNames.front();
  row.found = true;
  const LevelSolver solver(layout);
  // Each level gets its own games, whatever else is solved in the same run; both players get the same deals.
  const std::uint64_t seed = request.seed * 7919ull + static_cast<std::uint64_t>(difficulty * 1000 + level);
  if (request.solver) row.solver = solver.Solve(request.deals, seed, LevelSolver::Player::Solver);
  if (request.human) row.human = solver.Solve(request.deals, seed, LevelSolver::Player::Human);
  return row;
}

}  // namespace

SolveReport RunSolve(const SolveRequest& request, std::ostream& out) {
  const std::size_t count = request.levels.size();
  std::vector<LevelRow> rows(count);
  std::vector<char> done(count, 0);
  std::mutex printing;
  std::size_t printed = 0;
  ParallelFor(static_cast<int>(count), request.threads, [&](int i) {
    rows[i] = SolveOne(request, request.levels[i].first, request.levels[i].second);
    std::lock_guard<std::mutex> lock(printing);
    done[i] = 1;
    for (; printed < count && done[printed]; ++printed) SolveReport({rows[printed]}).PrintRows(out);
    out.flush();
  });
  return SolveReport(std::move(rows));
}

}  // namespace levels
