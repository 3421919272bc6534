// Whole games played headless through the board's messages only: the flights
// come in, picks take tiles, and the level ends in a win or a loss.
#include "board_fixture.h"

using namespace board_test;

namespace {

class Game : public BoardFixture {
 protected:
  void StartLevel(const std::vector<int>& shapes) {
    AddShapes(shapes);
    Boot(nullptr, 2024);
    Frames(20);
    Send("Start0", 0);
    while (!MakeCube::FinalPathFlag) Frames(1);
  }
  // Takes three tiles of one face from the active shape, switching shapes when it is empty.
  bool TakeATriple() {
    const int shape = MakeCube::TouchLocShape;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
      if (board().Cells[j].Idx < 0) continue;
      if (board().Cells[j].Sid != shape) {
        Pick(board().Cells[j].Sid, j);  // a tile of another shape: the shape switches
        return true;
      }
      std::vector<int> same = TilesWithFace(shape, board().Cells[j].Type);
      if (same.size() < 3) return false;
      for (int k = 0; k < 3; ++k) {
        Pick(shape, same[k]);
        Frames(6);
      }
      Seconds(1.0f);
      return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(Game, TakingTriplesClearsTheLevelAndWins) {
  StartLevel({12, 9, 6});
  for (int moves = 0; moves < 100 && MakeCube::CardAmount > 0; ++moves) ASSERT_TRUE(TakeATriple());
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_EQ(PlayScript::CurrentScore, 90);
  Seconds(0.6f);
  EXPECT_EQ(MakeCube::FinalFlag, MakeCube::FinalWon);
  EXPECT_EQ(board().SpaceCellsIdx, 0);
}

TEST_F(Game, SixTilesOfThreeFacesInTwosLose) {
  StartLevel({12});
  std::vector<int> picks;
  for (int j = 0; j < MakeCube::CardDefAmount && picks.size() < 6; ++j) {
    const std::vector<int> same = TilesWithFace(0, board().Cells[j].Type);
    if (same.front() != j) continue;  // one pair per face, from its first tile
    picks.push_back(same[0]);
    picks.push_back(same[1]);
  }
  ASSERT_EQ(picks.size(), 6u);
  for (int t : picks) {
    Pick(0, t);
    Frames(10);
  }
  EXPECT_EQ(MakeCube::FinalFlag, 0);
  Seconds(1.0f);
  EXPECT_EQ(MakeCube::FinalFlag, MakeCube::FinalLost);
  EXPECT_EQ(MakeCube::CardAmount, 12);
}
