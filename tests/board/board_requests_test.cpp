// Hint and reshuffle requests: what is accepted, what is spent, what the hint
// marks and how long, and the new deal of a reshuffle.
#include <algorithm>

#include "board_fixture.h"

using namespace board_test;

namespace {

// Drives a booted board through SetHint and SetReshuffle messages and reads the outcome from tile
// materials, counters and timers. Start fixes the faces and lands the flights, Hinted and
// ShapeFaces turn the live tiles into plain lists, and the tests compare those lists before and
// after a request. The counters and the busy time are statics of PlayScript and MakeCube, so tests
// that run several cases call SetUp again before each one.
constexpr int A = 1, B = 17, C = 33, D = 49;
const char* kHintFolder = "/Hint/";

class Requests : public BoardFixture {
 protected:
  // Faces can be set only once Start0 has dealt the tiles. The new faces then need a repaint of
  // shape 0, and the flights have to land because a hint passes over tiles still in the air.
  void Start(const std::vector<int>& counts, const std::vector<int>& faces) {
    AddShapes(counts);
    Boot();
    Send("Start0", 0);
    SetFaces(faces);
    board().ChangeShapeCubeMaterial(0, MakeCube::KindNormal);
    LandFlights();
  }
  // Recognises a mark by the folder in the material path, not by the board's own bookkeeping, so
  // it tests what is painted. Tiles come out in ascending order, which lets callers compare with a
  // literal list.
  std::vector<int> Hinted() {
    std::vector<int> out;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j)
      if (board().Cells[j].Idx >= 0 && FaceMaterial(j).find(kHintFolder) != std::string::npos) out.push_back(j);
    return out;
  }
  std::vector<int> ShapeFaces(int sid) {
    std::vector<int> out;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j)
      if (board().Cells[j].Sid == sid && board().Cells[j].Idx >= 0) out.push_back(board().Cells[j].Type);
    return out;
  }
};

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// With an empty tray the hint marks a whole triple. With one tile in the tray it marks the two
// that complete it: after tile 3, a B, these are 4 and 5. Tile 12 opens the second shape and must
// keep its back.
TEST_F(Requests, AHintMarksTakeableTilesOfOneFacePreferringTheTray) {
  struct Case {
    int takeFirst;  // -1: none
    std::vector<int> hinted;
  } cases[] = {{-1, {0, 1, 2}}, {3, {4, 5}}, {7, {6, 8}}};
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    Start({12, 3}, {A, A, A, B, B, B, C, C, C, D, D, D});
    if (c.takeFirst >= 0) Pick(0, c.takeFirst);
    Send("SetHint", 0);
    EXPECT_EQ(Hinted(), c.hinted) << c.takeFirst;
    EXPECT_EQ(PlayScript::HintCount, 4);
    EXPECT_EQ(PlayScript::PlayAudioIndex, PlayScript::AudioIdHint);
    EXPECT_EQ(FaceMaterial(12), "Cells/Material/Normal/Mahjong/mjpng_xx");
  }
}

TEST_F(Requests, AHintDuringTheFlyInMarksNoTileThatHasNotLanded) {
  AddShapes({12});
  Boot();
  Send("Start0", 0);
  SetFaces({A, A, A, B, B, B, C, C, C, D, D, D});
  Seconds(0.14f);  // tiles 0 to 3 fly, the rest still wait
  ASSERT_FALSE(board().Landed(0));
  // The refused request must cost nothing, so the count below is still the full 5.
  Send("SetHint", 0);
  EXPECT_TRUE(Hinted().empty());
  EXPECT_EQ(PlayScript::HintCount, 5);
}

TEST_F(Requests, AHintMarksOnlyTilesThePlayerCanSee) {
  // Two layers under a camera looking straight down: the lower layer is hidden.
  std::vector<int> faces(16, A);
  // Tiles 0 to 15 are all A and form the lower layer; 16 to 31 lie above them, three B and then
  // thirteen C.
  for (int k = 0; k < 16; ++k) faces.push_back(k < 3 ? B : C);
  AddShapes({32});
  Boot();
  eng::GameObject* eye = engine->scene().create("Eye");
  eye->addComponent<eng::Camera>();
  Send("Start0", 0);
  SetFaces(faces);
  LandFlights();
  // One and a half tile sizes along x and z is the middle of a row of four, so the camera stands
  // over the centre of the layers.
  const eng::Vec3 centre = engine->find("MjMastObj/PMjMast:0")->position() + eng::Vec3(1.5f * kTileSize, 0, 1.5f * kTileSize);
  eye->setPosition(centre + eng::Vec3(0.0f, 400.0f, 0.0f));
  eye->setEulerAngles(eng::Vec3(90.0f, 0.0f, 0.0f));
  // Pick goes by tile, not by sight, so it can take a covered A. The tray would now favour A, but
  // the fifteen left are hidden and the marks must go to the upper layer.
  Pick(0, 0);  // an A in the tray, but every other A is covered
  Send("SetHint", 0);
  std::vector<int> hinted = Hinted();
  ASSERT_EQ(hinted.size(), 3u);
  for (int j : hinted) {
    EXPECT_GE(j, 16);
    EXPECT_EQ(board().Cells[j].Type, C);
  }
}

TEST_F(Requests, HintMarksClearAfterThreeSecondsAtTheNextPickAndAtAShapeSwitch) {
  enum class Clear { Time, Pick, Switch };
  for (Clear how : {Clear::Time, Clear::Pick, Clear::Switch}) {
    SetUp();
    texts.clear();
    Start({6, 3}, {A, A, A, B, B, B});
    Send("SetHint", 0);
    ASSERT_EQ(Hinted().size(), 3u);
    // Marked tiles breathe inside a glow, so they show from any side.
    Seconds(0.3f);
    for (int j : Hinted()) {
      eng::GameObject* tile = board().Cells[j].Cobj;
      EXPECT_GT(tile->localScale().x, kTileSize * 1.05f) << j;
      EXPECT_NE(tile->findChild("HintGlow"), nullptr) << j;
    }
    switch (how) {
      // With the 0.3 s above, the first check falls at 2.9 s and the second at 3.1 s, either side
      // of the 3 s limit.
      case Clear::Time:
        Seconds(2.6f);
        EXPECT_EQ(Hinted().size(), 3u);
        Seconds(0.2f);
        break;
      // Tile 4 is an unmarked B, so tiles 0 to 2 stay on the board and can be checked for their
      // rest size afterwards.
      case Clear::Pick: Pick(0, 4); break;
      case Clear::Switch: Pick(1, 6); break;
    }
    EXPECT_TRUE(Hinted().empty()) << static_cast<int>(how);
    for (int m : board().HintBack) EXPECT_EQ(m, -1);
    Seconds(0.02f);  // the glow leaves at the end of the frame
    for (int j : {0, 1, 2}) {
      eng::GameObject* tile = board().Cells[j].Cobj;
      EXPECT_FLOAT_EQ(tile->localScale().x, kTileSize) << j << ": back to rest size";
      EXPECT_EQ(tile->findChild("HintGlow"), nullptr) << j;
    }
  }
}

TEST_F(Requests, AHintOnAnEmptyAreaRaisesTheMessageAndSpendsNothing) {
  Start({3, 3}, {A, A, A, B, B, B});
  for (int t : {0, 1, 2}) Pick(0, t);
  // Emptying shape 0 while shape 1 still has tiles has already raised this flag. It is lowered
  // here so that only the hint can raise it again.
  PlayScript::UnablePairFlag = false;
  Send("SetHint", 0);
  EXPECT_TRUE(PlayScript::UnablePairFlag);
  EXPECT_EQ(PlayScript::HintCount, 5);
  EXPECT_EQ(board().ShowHintTime, 0.0f);
}

TEST_F(Requests, HintsAreRefusedWithoutAllowanceAndWhileMarksShow) {
  Start({6}, {A, A, A, B, B, B});
  Send("SetHint", 0);
  Send("SetHint", 0);
  EXPECT_EQ(PlayScript::HintCount, 4);
  // Waits out the 3 s of the first marks, so the next refusal can come only from the spent
  // allowance.
  Seconds(3.2f);
  PlayScript::HintCount = 0;
  Send("SetHint", 0);
  EXPECT_TRUE(Hinted().empty());
  EXPECT_EQ(PlayScript::HintCount, 0);
}

TEST_F(Requests, ReshufflesAreRefusedWhileBlockedBusyOrSpent) {
  struct Case {
    const char* name;
    int count;
    float busy;
    float secondAfter;  // seconds before a second request, -1 for none
    int countAfter;
  } cases[] = {
      {"accepted", 3, 0.0f, -1.0f, 2},
      {"again after 1 s", 3, 0.0f, 1.0f, 2},
      {"again after 3.1 s", 3, 0.0f, 3.1f, 1},
      {"none left", 0, 0.0f, -1.0f, 0},
      {"board busy", 3, 1.0f, -1.0f, 3},
  };
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    Start({6}, {A, A, A, B, B, B});
    PlayScript::ReshuffleCount = c.count;
    MakeCube::BusyTime = c.busy;
    Send("SetReshuffle", 0);
    if (c.secondAfter >= 0.0f) {
      Seconds(c.secondAfter);
      Send("SetReshuffle", 0);
    }
    EXPECT_EQ(PlayScript::ReshuffleCount, c.countAfter) << c.name;
  }
}

TEST_F(Requests, AReshuffleDealsTheActiveShapeAnewAndRepaintsIt) {
  Start({12, 3}, {A, A, A, B, B, B, C, C, C, D, D, D});
  Pick(0, 0);
  const std::vector<int> before = ShapeFaces(0);
  const std::vector<int> other = ShapeFaces(1);
  Send("SetReshuffle", 0);
  const std::vector<int> after = ShapeFaces(0);
  // Equal sorted lists with unequal originals mean the same eleven faces were dealt to other
  // tiles. The tile in the tray takes no part.
  EXPECT_EQ(Sorted(after), Sorted(before));
  EXPECT_NE(after, before);
  EXPECT_EQ(ShapeFaces(1), other);
  EXPECT_EQ(TrayFaces(), (std::vector<int>{A}));
  EXPECT_EQ(PlayScript::PlayAudioIndex, PlayScript::AudioIdReshuffle);
  for (int j = 1; j < 12; ++j) {
    const int i = MakeCube::FaceIndex(board().Cells[j].Type);
    EXPECT_EQ(FaceMaterial(j), "Cells/Material/Normal/Mahjong/" + MakeCube::TabMahjongMats[i]) << j;
  }
  EXPECT_EQ(FaceMaterial(12), "Cells/Material/Normal/Mahjong/mjpng_xx");
}

TEST_F(Requests, AReshuffleEndsTheMatchSeries) {
  Start({9}, {A, A, A, B, B, B, C, C, C});
  for (int t : {0, 1, 2}) Pick(0, t);
  Seconds(0.8f);
  EXPECT_EQ(board().RepeatCount, 1);
  Send("SetReshuffle", 0);
  EXPECT_EQ(board().RepeatCount, 0);
  // The reshuffle moved the faces, so they are set again to make tiles 3 to 5 a triple. It follows
  // soon enough to continue a series, so a count of 1 instead of 2 shows the reset.
  SetFaces({A, A, A, B, B, B, C, C, C});
  for (int t : {3, 4, 5}) Pick(0, t);
  Seconds(0.8f);
  EXPECT_EQ(board().RepeatCount, 1);
}

TEST_F(Requests, TheLastTripleBlocksReshufflesForTwoSeconds) {
  Start({3}, {A, A, A});
  for (int t : {0, 1, 2}) Pick(0, t);
  // The match comes 0.75 s after the last pick and makes the board busy for 2 s. The first request
  // falls just inside that time, the second at about 2.8 s, just after it.
  Seconds(0.8f);
  Send("SetReshuffle", 0);
  EXPECT_EQ(PlayScript::ReshuffleCount, 3);
  Seconds(2.0f);
  Send("SetReshuffle", 0);
  EXPECT_EQ(PlayScript::ReshuffleCount, 2);
}
