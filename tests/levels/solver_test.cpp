// A short solver run on packaged levels: the policy plays them to the end.
#include <gtest/gtest.h>

#include "levels/level_layout.h"
#include "levels/level_plan.h"
#include "levels/level_solver.h"

namespace {

levels::LevelLayout Packaged(int difficulty, int level) {
  levels::LevelLayout layout;
  EXPECT_TRUE(levels::LevelLayout::FromFolder(TRIPILE_SOURCE_LEVELS, difficulty, level, layout));
  return layout;
}

}  // namespace

TEST(LevelSolver, TheFirstEasyLevelIsAlwaysWon) {
  const levels::LevelLayout layout = Packaged(0, 0);
  const levels::SolveResult r = levels::LevelSolver(layout, levels::GridPitch()).Solve(10, 1);
  EXPECT_GE(r.tiles, 9);
  EXPECT_EQ(r.tiles % 3, 0);
  EXPECT_EQ(r.deals, 10);
  EXPECT_EQ(r.wins, 10);
}

TEST(LevelSolver, HardLevelsArePlayedToAWinOrALossNeverStuck) {
  for (int level : {0, 179}) {
    const levels::LevelLayout layout = Packaged(1, level);
    const levels::SolveResult r = levels::LevelSolver(layout, levels::GridPitch()).Solve(6, 2);
    EXPECT_EQ(r.deals, 6);
    EXPECT_EQ(r.stuck, 0);
    EXPECT_GT(r.shapes, 1);
  }
}

TEST(LevelSolver, TheSameSeedPlaysTheSameGames) {
  const levels::LevelLayout layout = Packaged(1, 90);
  const levels::LevelSolver solver(layout, levels::GridPitch());
  EXPECT_EQ(solver.Solve(8, 5).wins, solver.Solve(8, 5).wins);
}
