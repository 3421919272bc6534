#pragma once
// Designs and calibrates all 360 levels on every core; the result depends on the seed only.
#include <cstdint>
#include <ostream>
#include <vector>

#include "level_plan.h"

namespace levels {

// Easy levels 1 to 180, then hard levels 1 to 180; one progress line per level.
std::vector<LevelPlan> GenerateAll(std::uint64_t seed, std::ostream& log);

}  // namespace levels
