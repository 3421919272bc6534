// The tray model on the tray's edge cases, frame by frame at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/tray_model.h"
#include "tray_cases.h"

using namespace tray_cases;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Plays a case on the model; the board's level holds exactly the arriving tiles.
levels::TrayModel Play(const Case& c) {
  levels::TrayModel tray(static_cast<int>(Faces(c).size()));
  for (const Step& s : c.steps) {
    if (s.face != 0) tray.Add(s.face);
    for (int f = static_cast<int>(std::lround(s.seconds * 60.0f)); f > 0; --f) tray.Advance(kFrame);
  }
  return tray;
}

}  // namespace

TEST(TrayModel, FollowsTheTrayRulesOnEveryEdgeCase) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const levels::TrayModel tray = Play(c);
    EXPECT_EQ(tray.Faces(), c.left);
    EXPECT_EQ(tray.filled(), static_cast<int>(c.left.size()));
    EXPECT_EQ(tray.lost(), c.finalFlag == 9);
    EXPECT_EQ(tray.won(), c.finalFlag == 1);
  }
}

TEST(TrayModel, SettleRunsThePendingCheckAndTheWin) {
  levels::TrayModel tray(6);
  for (int face : {A, B, A, B, A}) tray.Add(face);
  EXPECT_TRUE(tray.checkPending());
  tray.Settle();
  EXPECT_EQ(tray.Faces(), (std::vector<int>{B, B}));
  EXPECT_EQ(tray.cardAmount(), 3);
  tray.Add(B);
  tray.Settle();
  EXPECT_TRUE(tray.won());
  EXPECT_EQ(tray.triplesRemoved(), 2);
}

TEST(TrayModel, TakesTheLastArrivalBackOnlyWhileItHasNotMatchedAndTheLevelGoesOn) {
  levels::TrayModel tray(9);
  for (int face : {A, B}) tray.Add(face);
  tray.Settle();
  ASSERT_TRUE(tray.TakeBackLast());
  EXPECT_EQ(tray.Faces(), std::vector<int>{A});
  EXPECT_FALSE(tray.TakeBackLast()) << "one undo per arrival";
  for (int face : {A, A}) tray.Add(face);
  tray.Settle();
  EXPECT_EQ(tray.filled(), 0);
  EXPECT_FALSE(tray.TakeBackLast()) << "a matched tile stays matched";
  levels::TrayModel full(9);
  for (int face : {A, B, C, D, E, F}) full.Add(face);
  full.Settle();
  ASSERT_TRUE(full.lost());
  EXPECT_FALSE(full.TakeBackLast()) << "a lost level is over";
}
