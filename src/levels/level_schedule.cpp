#include "levels/level_schedule.h"

#include <algorithm>
#include <random>

namespace levels {

namespace {

constexpr int kLevels = 180;

}  // namespace

template <typename T>
std::vector<T> LevelSchedule::Rounds(const std::vector<T>& choices, int count, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<T> out;
  while (static_cast<int>(out.size()) < count) {
    std::vector<T> round = choices;
    std::shuffle(round.begin(), round.end(), rng);
    // The round may not open with what the last one closed on.
    if (!out.empty() && round.size() > 1 && round.front() == out.back()) std::swap(round.front(), round.back());
    out.insert(out.end(), round.begin(), round.end());
  }
  out.resize(count);
  return out;
}

LevelSchedule::LevelSchedule(std::uint64_t seed, const std::vector<ShapeKind>& easyLeads) {
  hardKinds_ = Rounds(LevelKinds::Hard(), kLevels, seed * 31 + 1);
  leads_[0] = Rounds(easyLeads, kLevels, seed * 31 + 2);
  leads_[1] = Rounds(ShapeLibrary::FigureKinds(), kLevels, seed * 31 + 3);
}

LevelKind LevelSchedule::Kind(int difficulty, int level) const {
  if (difficulty == 0 || level < 0 || level >= kLevels) return LevelKind::Piles;
  return hardKinds_[level];
}

ShapeKind LevelSchedule::Lead(int difficulty, int level) const {
  const std::vector<ShapeKind>& leads = leads_[difficulty != 0 ? 1 : 0];
  return leads[std::clamp(level, 0, kLevels - 1)];
}

}  // namespace levels
