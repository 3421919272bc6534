// Every game is a fresh deal: a new start of a level and its Again both deal
// the faces anew from the run's random source, which a launch seeds once.
#include <map>

#include "game_fixture.h"

namespace playtest {
namespace {

using FreshDeal = GameFixture;

constexpr int kPackagedLevel = 5;  // E-6 as packaged (E-1 is the test level)

// Faces by tile and the lead pile's faces alone: either repeating would show a player the same game.
struct Deal {
  std::vector<int> board;
  std::vector<int> leadPile;
};

TEST_F(FreshDeal, EachStartAndEachAgainDealsTheLevelAnew) {
  OpenLevel(0, kPackagedLevel);
  auto deal = [&] {
    RunToPlay();
    Deal d{BoardFaces(), {}};
    for (int j = 0; j < MakeCube::CardDefAmount; ++j)
      if (board().Cells[j].Sid == 0) d.leadPile.push_back(board().Cells[j].Type);
    return d;
  };
  const Deal first = deal();
  ASSERT_GE(first.leadPile.size(), 9u);
  TapUi("UiPanel/MenuPanel/Canvas/ButtonAgain");
  Frames(2);
  const Deal again = deal();
  OpenLevel(0, kPackagedLevel);
  const Deal restarted = deal();
  ASSERT_EQ(again.board.size(), first.board.size());
  EXPECT_TRUE(engine->log().contains("Play Again"));
  EXPECT_NE(again.leadPile, first.leadPile);
  EXPECT_NE(restarted.leadPile, first.leadPile);
  EXPECT_NE(restarted.leadPile, again.leadPile);
  // Still a whole deal each time: every face dealt in threes.
  for (const Deal* d : {&first, &again, &restarted}) {
    std::map<int, int> copies;
    for (int face : d->board) ++copies[face];
    for (const auto& [face, count] : copies) EXPECT_EQ(count % 3, 0) << "face " << face;
  }
}

}  // namespace
}  // namespace playtest
