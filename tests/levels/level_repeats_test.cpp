// Repeats among levels: the rules on small made-up levels, and the packaged
// levels counted against them (no repeat, sixty lead figures and more).
#include <gtest/gtest.h>

#include "levels/level_layout.h"
#include "levels/level_repeats.h"

using levels::LevelLayout;
using levels::LevelRepeats;

namespace {

// A level of piles given as whole-tile cells, each pile at its anchor, the first named `lead`.
LevelRepeats::Level Made(int difficulty, int level, const std::vector<std::vector<eng::Vec3>>& piles,
                         const std::vector<eng::Vec3>& anchors, const std::string& lead = "bee") {
  LevelRepeats::Level made{difficulty, level, {}};
  for (std::size_t s = 0; s < piles.size(); ++s) {
    made.layout.shapes.push_back({anchors[s], eng::Vec3(0.0f), static_cast<int>(s)});
    made.layout.shapeNames.push_back(s == 0 ? lead : "pile");
    for (const eng::Vec3& c : piles[s]) made.layout.tiles.push_back({static_cast<int>(s), c * 18.9f});
  }
  return made;
}

const std::vector<eng::Vec3> kRow{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
const std::vector<eng::Vec3> kColumn{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
const eng::Vec3 kHere(200.0f, 0.0f, 200.0f), kThere(300.0f, 0.0f, 200.0f);

}  // namespace

TEST(LevelRepeats, TheSamePilesInTheSamePlacesRepeatAnywhere) {
  const LevelRepeats::Counts counts = LevelRepeats::Count(
      {Made(0, 3, {kRow, kColumn}, {kHere, kThere}), Made(1, 90, {kColumn, kRow}, {kThere, kHere}),
       Made(1, 91, {kRow, kColumn}, {kThere, kHere})});
  EXPECT_EQ(counts.samePilesAndPlaces, 1);  // E-4 and H-91: the same two piles where they stood, listed the other way
  ASSERT_FALSE(counts.clean());
  EXPECT_NE(counts.findings.front().find("E-4 and H-91"), std::string::npos);
}

TEST(LevelRepeats, EasyLevelsWithinThirtyMayNotShareAWholeSetOfPilesWhereverTheyStand) {
  const auto level = [&](int n, const eng::Vec3& at) { return Made(0, n, {kRow, kColumn}, {at, kThere}); };
  const LevelRepeats::Level first = level(10, kHere);
  EXPECT_TRUE(LevelRepeats::Repeats(level(40, eng::Vec3(250.0f, 0.0f, 250.0f)), {first}));
  EXPECT_FALSE(LevelRepeats::Repeats(level(41, eng::Vec3(250.0f, 0.0f, 250.0f)), {first}));
  // A pile of its own makes the set another.
  EXPECT_FALSE(LevelRepeats::Repeats(Made(0, 12, {kRow, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {kHere, kThere}), {first}));
  EXPECT_EQ(LevelRepeats::Count({first, level(40, kHere + eng::Vec3(9.0f))}).easyPileSets, 1);
}

TEST(LevelRepeats, HardLevelsLeadWithSixtyFiguresNoneAgainWithinTwenty) {
  std::vector<LevelRepeats::Level> levels;
  for (int level = 0; level < 180; ++level)
    levels.push_back(Made(1, level, {kRow}, {eng::Vec3(200.0f + level, 0.0f, 200.0f)}, "figure " + std::to_string(level % 61)));
  LevelRepeats::Counts counts = LevelRepeats::Count(levels);
  EXPECT_EQ(counts.leadFigures, 61);
  EXPECT_EQ(counts.figuresAgain, 0);
  EXPECT_TRUE(counts.clean());
  levels[100].layout.shapeNames[0] = "figure " + std::to_string(90 % 61);
  levels[150].layout.shapeNames[0] = levels[149].layout.shapeNames[0];
  counts = LevelRepeats::Count(levels);
  EXPECT_EQ(counts.figuresAgain, 2);
  for (auto& l : levels) l.layout.shapeNames[0] = "figure " + std::to_string(l.level % 59);
  EXPECT_FALSE(LevelRepeats::Count(levels).clean()) << "59 figures are fewer than sixty";
}

TEST(PackagedLevels, NoLevelRepeatsAnotherAndTheHardLevelsLeadWithSixtyFigures) {
  std::vector<LevelRepeats::Level> levels;
  for (int difficulty = 0; difficulty < 2; ++difficulty)
    for (int level = 0; level < 180; ++level) {
      LevelRepeats::Level l{difficulty, level, {}};
      ASSERT_TRUE(LevelLayout::FromFolder(TRIPILE_SOURCE_LEVELS, difficulty, level, l.layout));
      levels.push_back(std::move(l));
    }
  const LevelRepeats::Counts counts = LevelRepeats::Count(levels);
  EXPECT_EQ(counts.samePilesAndPlaces, 0);
  EXPECT_EQ(counts.easyPileSets, 0);
  EXPECT_GE(counts.leadFigures, LevelRepeats::kLeastFigures);
  EXPECT_EQ(counts.figuresAgain, 0);
  for (const std::string& f : counts.findings) ADD_FAILURE() << f;
}
