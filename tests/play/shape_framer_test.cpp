// The camera on the real board: it holds still while tiles are taken and
// matched, frames the other pile on a switch from the player's own angle, and
// no zoom brings it nearer than about a tile to the lit pile.
#include <algorithm>

#include "board/board_resources.h"
#include "levels/opening_view.h"
#include "play/shape_framer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

using eng::InputEvent;

class Framer : public PlayFixture {
 protected:
  // E-1 of the test level (two piles) in "MainGame", played up to where the view has settled.
  void OpenLevel(void (*registerLevel)(eng::Engine&, int) = RegisterTestLevel) {
    CreateEngine();
    registerLevel(*engine, 0);
    engine->loadScene("MainGame");
    engine->step();
    play = engine->scene().findAll<PlayScript>().front();
    board = engine->find("Scripts")->getComponent<MakeCube>();
    ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2102; }, 60 * 20));
    Frames(60 * 6);  // the flights land, the rig settles
  }
  eng::GameObject& Camera() { return *play->_camPlayer->gameObject(); }
  FreeLookCam& Rig() { return *engine->scene().findAll<FreeLookCam>().front(); }

  // The tiles on the board, as the framing sees them.
  std::vector<OpeningView::Tile> Tiles() {
    std::vector<OpeningView::Tile> tiles;
    for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
      const CCells& c = board->Cells[i];
      if (c.Idx >= 0) tiles.push_back({c.Sid, board->MjMastObj[c.Sid]->transformPoint(c.OrgPos), eng::QuatFromEuler(c.OrgRot)});
    }
    return tiles;
  }
  std::vector<int> TilesOf(int shape) {
    std::vector<int> out;
    for (int i = 0; i < MakeCube::CardDefAmount; ++i)
      if (board->Cells[i].Idx >= 0 && board->Cells[i].Sid == shape) out.push_back(i);
    return out;
  }
  void Take(int tile) { engine->find("Scripts")->sendMessage("SeledObject", board->Cells[tile].Cobj->name()); }
  // How near the camera is to the surface of the lit pile: its nearest tile corner, less nothing.
  float GapToPile() {
    float gap = 1e9f;
    const float corner = kTileSize * 0.5f * std::sqrt(3.0f);
    for (int t : TilesOf(MakeCube::TouchLocShape))
      gap = std::min(gap, glm::distance(Camera().position(), board->Cells[t].Cobj->position()) - corner);
    return gap;
  }

  MakeCube* board = nullptr;
};

TEST_F(Framer, TakesAndMatchesLeaveTheViewStill) {
  OpenLevel();
  const eng::Vec3 at = Camera().position();
  const eng::Quat facing = Camera().rotation();
  // Three of one face: they fly to the tray and match 0.75 s after the third arrives.
  const std::vector<int> pile = TilesOf(MakeCube::TouchLocShape);
  const int face = board->Cells[pile.front()].Type;
  int taken = 0;
  for (int t : pile)
    if (board->Cells[t].Type == face && taken < 3) Take(t), ++taken, Frames(20);
  ASSERT_EQ(taken, 3);
  float moved = 0.0f, turned = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    moved = std::max(moved, glm::distance(Camera().position(), at));
    turned = std::max(turned, 1.0f - std::abs(glm::dot(Camera().rotation(), facing)));
  }
  EXPECT_EQ(PlayScript::CurrentScore, 10) << "the three matched";
  EXPECT_LT(moved, 1e-3f);
  EXPECT_LT(turned, 1e-6f);
}

TEST_F(Framer, ASwitchFramesTheOtherPileFromThePlayersAngle) {
  OpenLevel();
  FreeLookCam::RotXVal = 4.0f;  // the player turns the pile a little
  Frames(10);
  FreeLookCam::RotXVal = 0.0f;
  const float yaw = Rig().m_LookAngle, tilt = Rig().m_TiltAngle;
  const int other = 1 - MakeCube::TouchLocShape;
  Take(TilesOf(other).front());
  ASSERT_EQ(MakeCube::TouchLocShape, other);
  Frames(60 * 4);
  EXPECT_FLOAT_EQ(Rig().m_LookAngle, yaw) << "a switch keeps the player's angle";
  const OpeningView::Pose pose{engine->find("MastTargetObj/CameraLookPoint")->position(), yaw, tilt,
                               ProtectCameraFromWallClip::closestDistance1};
  const std::vector<OpeningView::Tile> tiles = Tiles();
  EXPECT_LT(glm::distance(Camera().position(), OpeningView::CameraPosition(pose)), 0.5f);
  EXPECT_TRUE(OpeningView::PlayArea(engine->screenSize())
                  .contains(OpeningView::ProjectedBox(tiles, other, pose, engine->screenSize())));
}

// A pick from the camera, inside the play area, meets a tile of the pile first: a tap there takes it.
bool TakeableOnScreen(eng::Engine& engine, PlayScript& play, const MakeCube& board, int shape) {
  const eng::Camera& camera = *play._camPlayer;
  const OpeningView::Rect area = OpeningView::PlayArea(engine.screenSize());
  for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
    const CCells& cell = board.Cells[i];
    if (cell.Idx < 0 || cell.Sid != shape || !cell.Cobj) continue;
    for (int axis = 0; axis < 6; ++axis) {
      eng::Vec3 offset(0.0f);
      offset[axis / 2] = axis % 2 ? 0.45f : -0.45f;
      const eng::Vec3 s = camera.worldToScreenPoint(cell.Cobj->transformPoint(offset));
      if (s.z <= 0.0f || s.x < area.left || s.x > area.right || s.y < area.bottom || s.y > area.top) continue;
      const auto hit = engine.physics().raycast(camera.screenPointToRay({s.x, s.y}), 3000.0f);
      if (hit && hit->object() == cell.Cobj) return true;
    }
  }
  return false;
}

TEST_F(Framer, ASwitchToAPileBoredDeepInAnotherTurnsToWhereItsTilesCanBeTaken) {
  OpenLevel(RegisterTunnelLevel);
  ASSERT_FALSE(TakeableOnScreen(*engine, *play, *board, 1)) << "from the front the bore shows nothing to take";
  Take(TilesOf(1).front());
  ASSERT_EQ(MakeCube::TouchLocShape, 1);
  Frames(60 * 3);
  EXPECT_TRUE(TakeableOnScreen(*engine, *play, *board, 1));
}

enum class ZoomIn { Wheel, PageDown, Pinch };

class FramerZoom : public Framer, public ::testing::WithParamInterface<ZoomIn> {
 protected:
  void StepIn() {
    switch (GetParam()) {
      case ZoomIn::Wheel: Step({{.type = InputEvent::Type::Wheel, .wheel = 1.0f}}); break;
      case ZoomIn::PageDown:
        Step({{.type = InputEvent::Type::KeyDown, .key = eng::Key::PageDown}});
        Step({{.type = InputEvent::Type::KeyUp, .key = eng::Key::PageDown}});
        break;
      case ZoomIn::Pinch:
        Step({Finger(InputEvent::Type::FingerDown, 0, {200.0f, 500.0f}),
              Finger(InputEvent::Type::FingerDown, 1, {300.0f, 500.0f})});
        Step({Finger(InputEvent::Type::FingerMove, 1, {400.0f, 500.0f})});
        Step({Finger(InputEvent::Type::FingerUp, 0, {200.0f, 500.0f}), Finger(InputEvent::Type::FingerUp, 1, {400.0f, 500.0f})});
        Step({});  // the lifted fingers leave
        break;
    }
  }
};

TEST_P(FramerZoom, NeverComesNearerThanATileToTheLitPileAndStillReachesTheFarLimit) {
  OpenLevel();
  for (int n = 0; n < 120; ++n) {
    StepIn();
    ASSERT_GT(GapToPile(), kTileSize * 0.99f) << "after " << n << " steps in";
  }
  EXPECT_NEAR(ProtectCameraFromWallClip::closestDistance1, ShapeFramer::NearestDistance, 1e-3f);
  for (int n = 0; n < 80; ++n) Step({{.type = InputEvent::Type::Wheel, .wheel = -1.0f}});
  EXPECT_GE(ProtectCameraFromWallClip::closestDistance1, 300.0f);
}

std::string ZoomName(const ::testing::TestParamInfo<ZoomIn>& info) {
  switch (info.param) {
    case ZoomIn::Wheel: return "Wheel";
    case ZoomIn::PageDown: return "PageDown";
    case ZoomIn::Pinch: break;
  }
  return "Pinch";
}

INSTANTIATE_TEST_SUITE_P(Inputs, FramerZoom, ::testing::Values(ZoomIn::Wheel, ZoomIn::PageDown, ZoomIn::Pinch),
                         ZoomName);

}  // namespace
}  // namespace playtest
