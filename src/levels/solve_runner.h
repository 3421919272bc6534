#pragma once
// Runs the solver over a choice of levels on a pool of threads, printing each
// level's row in level order as soon as it and the rows before it are done.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "levels/solve_report.h"

namespace levels {

struct SolveRequest {
  std::string dir;
  int deals = 200;
  std::uint64_t seed = 1;
  std::vector<std::pair<int, int>> levels;  // (difficulty, level index)
  int threads = 0;                          // 0: one per processor the process may use
  bool solver = true;                       // the players that play every level
  bool human = false;
};

SolveReport RunSolve(const SolveRequest& request, std::ostream& out);

}  // namespace levels
