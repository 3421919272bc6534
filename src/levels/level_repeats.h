#pragma once
// Repeats among levels, judged on the levels as the game reads them: no two
// levels may hold the same piles in the same places; no two easy levels within
// kEasyGap of each other the same whole set of piles (wherever they stand);
// and the hard levels lead with at least kLeastFigures different figures, none
// again within kFigureGap levels. The checker counts them over the packaged
// files; the generator designs a repeating level anew.
#include <string>
#include <vector>

#include "levels/level_layout.h"

namespace levels {

class LevelRepeats {
 public:
  static constexpr int kEasyGap = 30;
  static constexpr int kFigureGap = 20;
  static constexpr int kLeastFigures = 60;

  struct Level {
    int difficulty = 0;
    int level = 0;
    LevelLayout layout;
  };
  struct Counts {
    int samePilesAndPlaces = 0;  // pairs of levels
    int easyPileSets = 0;        // pairs of easy levels within kEasyGap sharing a whole pile set
    int leadFigures = 0;         // different figures the hard levels lead with
    int figuresAgain = 0;        // hard levels whose figure led one of the kFigureGap levels before
    std::vector<std::string> findings;  // one line per repeat, and a short count of figures
    bool clean() const { return findings.empty(); }
  };

  // `levels` in any order; each difficulty's levels by their numbers.
  static Counts Count(const std::vector<Level>& levels);
  // True when `candidate` repeats one of `others` by the first two rules.
  static bool Repeats(const Level& candidate, const std::vector<Level>& others);

  // The keys the rules compare: every pile with its place; every pile's tiles alone, in its own
  // frame and wherever it stands; the figure (its family, as the shape text names it) a level leads with.
  static std::string PilesAndPlaces(const LevelLayout& layout);
  static std::string PileSet(const LevelLayout& layout);
  static std::string LeadFigure(const LevelLayout& layout);
};

}  // namespace levels
