#pragma once
// Designs and calibrates levels on a pool of threads; each level depends on
// the seed only, whatever else is generated in the same run.
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "levels/level_plan.h"

namespace levels {

// The chosen (difficulty, level) pairs in their order; one progress line per level.
std::vector<LevelPlan> GenerateLevels(std::uint64_t seed, const std::vector<std::pair<int, int>>& levels, int threads,
                                      std::ostream& log);

}  // namespace levels
