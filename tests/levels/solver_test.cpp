// A short solver run on packaged levels: the policy plays them to the end.
#include <gtest/gtest.h>

#include "levels/human_player.h"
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
  const levels::SolveResult r = levels::LevelSolver(layout).Solve(10, 1);
  EXPECT_GE(r.tiles, 9);
  EXPECT_EQ(r.tiles % 3, 0);
  EXPECT_EQ(r.deals, 10);
  EXPECT_EQ(r.wins, 10);
}

TEST(LevelSolver, HardLevelsArePlayedToAWinOrALossNeverStuck) {
  for (int level : {0, 179}) {
    const levels::LevelLayout layout = Packaged(1, level);
    const levels::SolveResult r = levels::LevelSolver(layout).Solve(6, 2);
    EXPECT_EQ(r.deals, 6);
    EXPECT_EQ(r.stuck, 0);
    EXPECT_GT(r.shapes, 1);
  }
}

TEST(LevelSolver, TheSameSeedPlaysTheSameGames) {
  const levels::LevelLayout layout = Packaged(1, 90);
  const levels::LevelSolver solver(layout);
  EXPECT_EQ(solver.Solve(8, 5).wins, solver.Solve(8, 5).wins);
}

TEST(HumanPlayer, WinsAnOpenLevelEveryTimeAndTakesEveryTileOnce) {
  // A lone open pile: whatever pose it stands at, something shows, and three undos cover its slips.
  const levels::LevelLayout layout = Packaged(0, 2);
  const levels::SolveResult r = levels::LevelSolver(layout).Solve(30, 3, levels::LevelSolver::Player::Human);
  EXPECT_EQ(r.wins, 30);
  EXPECT_EQ(r.stuck, 0);
  // Each tile goes to the tray once, and a misread taken back goes a second time.
  EXPECT_GE(r.takes, 30L * r.tiles);
  EXPECT_LE(r.takes, 30L * (r.tiles + levels::HumanPlayer::kUndosPerLevel));
}

TEST(HumanPlayer, PlaysHardLevelsToTheirEndAndTheSameSeedTheSameGames) {
  for (int level : {2, 100, 179}) {
    SCOPED_TRACE(level);
    const levels::LevelLayout layout = Packaged(1, level);
    const levels::LevelSolver solver(layout);
    const levels::SolveResult a = solver.Solve(8, 11, levels::LevelSolver::Player::Human);
    EXPECT_EQ(a.deals, 8);
    EXPECT_EQ(a.stuck, 0);
    EXPECT_EQ(solver.Solve(8, 11, levels::LevelSolver::Player::Human).wins, a.wins);
  }
}
