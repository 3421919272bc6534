#pragma once
// Which kind of level each hard level is, and which figure or pile leads each
// level: hard kinds come round in shuffled rounds, so each is used equally
// often, and no two neighbouring levels share a kind; a lead figure comes back
// no sooner than kFigureGap levels later, an easy lead pile (there are fewer)
// as late as their number allows. The same seed always gives the same schedule.
#include <cstdint>
#include <vector>

#include "levels/level_kind.h"
#include "levels/shape_library.h"

namespace levels {

class LevelSchedule {
 public:
  // `easyLeads`: the piles that may lead an easy level; hard levels are led by the library's figures.
  static constexpr int kFigureGap = 20;

  LevelSchedule(std::uint64_t seed, const std::vector<ShapeKind>& easyLeads);

  LevelKind Kind(int difficulty, int level) const;
  // The shape of the level's first pile: a figure on top of a hard level's
  // structure, the first open pile of an easy one.
  ShapeKind Lead(int difficulty, int level) const;

 private:
  // `count` picks from `choices`, shuffled round by round, never the same twice running.
  template <typename T>
  static std::vector<T> Rounds(const std::vector<T>& choices, int count, std::uint64_t seed);
  // `count` picks from shuffled decks of `choices`, none within `gap` picks of its last.
  static std::vector<ShapeKind> Spaced(const std::vector<ShapeKind>& choices, int count, int gap, std::uint64_t seed);

  std::vector<LevelKind> hardKinds_;
  std::vector<ShapeKind> leads_[2];
};

}  // namespace levels
