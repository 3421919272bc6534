// The camera's look point settles on the middle of the active pile, not its foot.
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

class Framer : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }
};

// The middle of the bounding box of a shape's tiles, from where they land.
eng::Vec3 PileMiddle(const MakeCube& board, int shape) {
  eng::Vec3 low(1e9f), high(-1e9f);
  for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
    const CCells& cell = board.Cells[i];
    if (cell.Sid != shape || cell.Idx < 0) continue;
    const eng::Vec3 p = board.MjMastObj[shape]->transformPoint(cell.OrgPos);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return (low + high) * 0.5f;
}

TEST_F(Framer, LookPointSettlesOnTheActivePileAndFollowsASwitch) {
  auto engine = MakeEngine({540.0f, 960.0f});
  RegisterGame(*engine);
  RegisterTestLevel(*engine);
  engine->loadScene("MainGame");
  for (int frame = 0; frame < 60 * 8; ++frame) engine->step();
  auto* board = engine->find("Scripts")->getComponent<MakeCube>();
  eng::GameObject* look = engine->find("MastTargetObj/CameraLookPoint");
  ASSERT_NE(look, nullptr);
  const eng::Vec3 anchor = board->MjMastObj[MakeCube::TouchLocShape]->position();
  const eng::Vec3 middle = PileMiddle(*board, MakeCube::TouchLocShape);
  ASSERT_GT(middle.y - anchor.y, 1.0f);  // the test pile stands above its foot
  EXPECT_LT(glm::distance(look->position(), middle), 0.5f);

  const int other = 1 - MakeCube::TouchLocShape;
  for (int i = 0; i < MakeCube::CardDefAmount; ++i)
    if (board->Cells[i].Sid == other) {
      engine->find("Scripts")->sendMessage("SeledObject", board->Cells[i].Cobj->name());
      break;
    }
  ASSERT_EQ(MakeCube::TouchLocShape, other);
  for (int frame = 0; frame < 60 * 3; ++frame) engine->step();
  EXPECT_LT(glm::distance(look->position(), PileMiddle(*board, other)), 0.5f);
}

}  // namespace
}  // namespace playtest
