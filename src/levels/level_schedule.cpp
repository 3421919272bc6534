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

std::vector<ShapeKind> LevelSchedule::Spaced(const std::vector<ShapeKind>& choices, int count, int gap,
                                             std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  gap = std::clamp(gap, 0, static_cast<int>(choices.size()) - 1);
  std::vector<ShapeKind> out, deck;
  while (static_cast<int>(out.size()) < count && !choices.empty()) {
    if (deck.empty()) {
      deck = choices;
      std::shuffle(deck.begin(), deck.end(), rng);
    }
    // The first card of the deck not used within the gap; a fresh deck when none is.
    const auto recent = [&](ShapeKind k) {
      const std::size_t from = out.size() > static_cast<std::size_t>(gap) ? out.size() - gap : 0;
      return std::find(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), k) != out.end();
    };
    const auto card = std::find_if_not(deck.begin(), deck.end(), recent);
    if (card == deck.end()) {
      std::vector<ShapeKind> rest = choices;
      std::shuffle(rest.begin(), rest.end(), rng);
      deck.insert(deck.end(), rest.begin(), rest.end());
      continue;
    }
    out.push_back(*card);
    deck.erase(card);
  }
  return out;
}

LevelSchedule::LevelSchedule(std::uint64_t seed, const std::vector<ShapeKind>& easyLeads) {
  hardKinds_ = Rounds(LevelKinds::Hard(), kLevels, seed * 31 + 1);
  leads_[0] = Spaced(easyLeads, kLevels, static_cast<int>(easyLeads.size()) - 1, seed * 31 + 2);
  leads_[1] = Spaced(ShapeLibrary::FigureKinds(), kLevels, kFigureGap, seed * 31 + 3);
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
