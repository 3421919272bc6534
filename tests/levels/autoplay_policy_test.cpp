// The shared move policy: what a careful player takes, from what the player sees.
#include <gtest/gtest.h>

#include "levels/autoplay_policy.h"

using autoplay::BoardView;
using autoplay::Choice;
using autoplay::ChooseMove;

namespace {

constexpr int A = 1, B = 17, C = 33, D = 49, E = 5, F = 21;

// Tiles of shape 0 in reach with these faces, numbered from 0; the tray holds `tray`.
BoardView View(const std::vector<int>& faces, const std::vector<int>& tray, int active = 0) {
  BoardView view;
  view.activeShape = active;
  for (std::size_t i = 0; i < faces.size(); ++i)
    view.tiles.push_back({static_cast<int>(i), 0, faces[i], active == 0, true});
  view.trayFaces = tray;
  return view;
}

int FaceTaken(const BoardView& view, const Choice& c) {
  EXPECT_EQ(c.kind, Choice::Kind::Take);
  for (const auto& t : view.tiles)
    if (t.tile == c.tile) return t.face;
  return -1;
}

}  // namespace

TEST(AutoplayPolicy, PicksTheRightFaceForTheTray) {
  struct Case {
    const char* what;
    std::vector<int> faces, tray;
    int expected;
  } cases[] = {
      {"completes a pair in the tray", {B, B, B, A, C}, {A, A}, A},
      {"joins a single that can become a triple", {B, B, B, A, A, C}, {A}, A},
      {"starts the face with a triple in sight", {C, B, B, B, D}, {}, B},
      {"prefers the face with most copies when nothing is in reach", {A, B, B, C}, {}, B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Random random(4);
    const BoardView view = View(c.faces, c.tray);
    EXPECT_EQ(FaceTaken(view, ChooseMove(view, random)), c.expected);
  }
}

TEST(AutoplayPolicy, NeverFillsTheTrayWithoutATripleWhileAnotherShapeIsLeft) {
  // Four free slots gone, no pair to finish here: a later shape is worth a look.
  BoardView view = View({E, F, C}, {A, A, B, B});
  view.tiles.push_back({9, 1, 0, false, true});
  eng::Random random(1);
  const Choice c = ChooseMove(view, random);
  EXPECT_EQ(c.kind, Choice::Kind::SwitchShape);
  EXPECT_EQ(c.shape, 1);
}

TEST(AutoplayPolicy, TakesOnlyTilesOfTheActiveShapeThatItCanSeeAndReach) {
  BoardView view;
  view.activeShape = 1;
  view.tiles = {{0, 0, A, false, true}, {1, 1, B, true, false}, {2, 1, C, true, true}};
  eng::Random random(2);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ChooseMove(view, random).tile, 2);
}

TEST(AutoplayPolicy, SwitchesWhenTheActiveShapeHasNothingInReach) {
  BoardView view;
  view.activeShape = 2;
  view.tiles = {{0, 0, 0, false, true}, {1, 1, 0, false, true}};
  eng::Random random(2);
  const Choice c = ChooseMove(view, random);
  EXPECT_EQ(c.kind, Choice::Kind::SwitchShape);
  EXPECT_EQ(c.shape, 0);
  EXPECT_EQ(ChooseMove(BoardView{}, random).kind, Choice::Kind::None);
}
