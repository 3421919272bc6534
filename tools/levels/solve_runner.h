#pragma once
// Runs the solver over a choice of levels on every core, printing each level's
// row as it finishes in level order.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "solve_report.h"

namespace levels {

struct SolveRequest {
  std::string dir;
  int deals = 200;
  std::uint64_t seed = 1;
  std::vector<std::pair<int, int>> levels;  // (difficulty, level index)
};

// "all", "E-12" or "H-3" into the list of levels; false for anything else.
bool ParseLevelChoice(const std::string& choice, std::vector<std::pair<int, int>>& out);
SolveReport RunSolve(const SolveRequest& request, std::ostream& out);

}  // namespace levels
