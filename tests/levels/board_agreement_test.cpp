// The level tools against the real board, driven headless through the engine:
// the tray model on the tray's edge cases, and the one dealing rule both use.
#include <cmath>

#include "board_fixture.h"
#include "levels/face_dealer.h"
#include "levels/tray_model.h"
#include "tray_cases.h"

using namespace board_test;
using namespace tray_cases;

namespace {

class BoardAgreement : public BoardFixture {
 protected:
  // A fresh board with one shape of `count` tiles, started as a new game.
  void StartBoard(const std::vector<int>& counts, std::uint64_t seed = 7) {
    SetUp();
    texts.clear();
    AddShapes(counts);
    Boot(nullptr, seed);
    Send("Start0", 0);
  }
};

}  // namespace

TEST_F(BoardAgreement, TheTrayModelAndTheBoardAgreeOnEveryTrayCase) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const std::vector<int> faces = Faces(c);
    StartBoard({static_cast<int>(faces.size())});
    SetFaces(faces);
    levels::TrayModel model(static_cast<int>(faces.size()));
    int next = 0;
    for (const auto& s : c.steps) {
      if (s.face != 0) {
        Pick(0, next++);
        model.Add(s.face);
      }
      for (int f = static_cast<int>(std::lround(s.seconds * 60.0f)); f > 0; --f) {
        Frames(1);
        model.Advance(kFrame);
      }
    }
    EXPECT_EQ(TrayFaces(), model.Faces());
    EXPECT_EQ(board().SpaceCellsIdx, model.filled());
    EXPECT_EQ(MakeCube::CardAmount, model.cardAmount());
    EXPECT_EQ(MakeCube::FinalFlag, model.won() ? 1 : (model.lost() ? 9 : 0));
    EXPECT_EQ(model.Faces(), c.left);
  }
}

TEST_F(BoardAgreement, TheSolverDealsTheFacesTheBoardDeals) {
  const std::vector<int> counts = {9, 12, 15, 18, 30, 210, 3};
  for (std::uint64_t seed : {1ull, 7ull, 2024ull}) {
    SCOPED_TRACE(seed);
    StartBoard(counts, seed);
    std::vector<int> shapes, dealtByBoard;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
      shapes.push_back(board().Cells[j].Sid);
      dealtByBoard.push_back(board().Cells[j].Type);
    }
    ASSERT_EQ(static_cast<int>(shapes.size()), 297);
    eng::Random random(seed);
    EXPECT_EQ(levels::FaceDealer::Deal(shapes, random), dealtByBoard);
  }
}

// The saved game keeps the board's whole dealing buffer (RecordProgressTab), so
// each shape's deal lands there whole, past its tiles to the end of its last three.
TEST_F(BoardAgreement, TheDealingBufferHoldsEveryShapesDealWhole) {
  const std::vector<int> counts = {14, 3, 9};
  StartBoard(counts, 5);
  eng::Random random(5);
  std::vector<int> buffer;
  for (int s = 0; s < levels::FaceDealer::kDealtShapes; ++s) {
    const int amount = s < static_cast<int>(counts.size()) ? counts[s] : 0;
    const std::vector<int> dealt = levels::FaceDealer::DealShape(amount, random);
    EXPECT_EQ(dealt.size() % 3, 0u);
    buffer.resize(std::max(buffer.size(), dealt.size()));
    std::copy(dealt.begin(), dealt.end(), buffer.begin());
  }
  ASSERT_EQ(buffer.size(), 15u);
  EXPECT_EQ(std::vector<int>(board().TabDefBuf, board().TabDefBuf + buffer.size()), buffer);
}

TEST(FaceDealer, DealsWholeTriplesPerShapeAndLeavesLaterShapesOnThePlaceholder) {
  eng::Random random(3);
  std::vector<int> shapes;
  for (int s = 0; s < 18; ++s)
    for (int k = 0; k < (s == 2 ? 207 : 15); ++k) shapes.push_back(s);
  const std::vector<int> faces = levels::FaceDealer::Deal(shapes, random);
  std::map<std::pair<int, int>, int> count;  // (shape, face) -> tiles
  for (std::size_t j = 0; j < shapes.size(); ++j) ++count[{shapes[j], faces[j]}];
  for (const auto& [key, n] : count) {
    if (key.first >= 16) {
      EXPECT_EQ(key.second, 18);
      continue;
    }
    EXPECT_EQ(n % 3, 0);
    if (key.first != 2) {
      EXPECT_TRUE(n == 6 || n == 3) << n;
    }
  }
  int nines = 0;
  for (const auto& [key, n] : count) nines += key.first == 2 && n == 9 ? 1 : 0;
  EXPECT_EQ(nines, 1);
}
