// The view of the real play scene: the View button and a double tap on empty
// space bring back the lit pile's opening view (the tap only while its setting
// is on), and a window that changes shape frames the pile in its new play area.
#include <cmath>

#include "game_fixture.h"
#include "levels/opening_view.h"
#include "menus/game_settings.h"

namespace playtest {
namespace {

struct Pose {
  float look, tilt, distance;
};

class View : public GameFixture {
 protected:
  Pose Now() { return {rig().m_LookAngle, rig().m_TiltAngle, ProtectCameraFromWallClip::closestDistance1}; }
  // The opening view, once the opening move has ended and the rig rests.
  Pose Opening() {
    RunToPlay();
    Frames(120);
    return Now();
  }
  // A drag across the play area and a turn of the wheel: the player's own view.
  void LookElsewhere() {
    const eng::Vec2 from{200.0f, 500.0f};
    Step({Down(from)});
    for (int i = 1; i <= 12; ++i) Step({Move(from + eng::Vec2(12.0f * i, 6.0f * i))});
    Frames(20);
    Step({Up(from + eng::Vec2(144.0f, 72.0f))});
    Step({{.type = eng::InputEvent::Type::Wheel, .wheel = -1.0f}});
    Frames(30);
  }
  // A point of the play area where a tap meets neither a tile nor a control.
  eng::Vec2 EmptySpace() {
    const OpeningView::Rect area = OpeningView::PlayArea(engine->screenSize());
    for (float y = area.bottom + 20.0f; y < area.top - 20.0f; y += 15.0f)
      for (float x = area.left + 20.0f; x < area.right - 20.0f; x += 15.0f) {
        const auto hit = engine->physics().raycast(play()._camPlayer->screenPointToRay({x, y}), 2000.0f);
        if (!hit && ClearOfButtons("UiPanel/MenuPanel/Canvas", {x, y})) return {x, y};
      }
    ADD_FAILURE() << "no empty space in the play area";
    return {0.0f, 0.0f};
  }
  void DoubleTap(eng::Vec2 at) {
    Tap(at);
    Frames(6);
    Tap(at);
  }
  static float AngleApart(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }
  void ExpectAt(const Pose& want, const char* what) {
    const Pose got = Now();
    EXPECT_LT(AngleApart(got.look, want.look), 1.0f) << what;
    EXPECT_NEAR(got.tilt, want.tilt, 1.0f) << what;
    EXPECT_NEAR(got.distance, want.distance, 0.5f) << what;
  }
  void ExpectMoved(const Pose& from) {
    const Pose got = Now();
    ASSERT_TRUE(AngleApart(got.look, from.look) > 5.0f || std::fabs(got.distance - from.distance) > 5.0f)
        << "the view did not change";
  }
};

TEST_F(View, TheViewButtonBringsBackTheOpeningView) {
  OpenLevel();
  const Pose opening = Opening();
  LookElsewhere();
  ExpectMoved(opening);
  TapUi("UiPanel/MenuPanel/Canvas/ButtonView");
  Frames(240);
  ExpectAt(opening, "after View");
}

TEST_F(View, ADoubleTapOnEmptySpaceDoesTooAndOneTapDoesNot) {
  OpenLevel();
  const Pose opening = Opening();
  LookElsewhere();
  const Pose elsewhere = Now();
  const eng::Vec2 empty = EmptySpace();
  Tap(empty);
  Frames(240);
  ExpectAt(elsewhere, "after one tap");
  DoubleTap(empty);
  Frames(240);
  ExpectAt(opening, "after a double tap");
  EXPECT_EQ(TrayCount(), 0);
}

TEST_F(View, WithItsSettingOffADoubleTapLeavesTheView) {
  CreateEngine();
  GameSettings::SetTapResetsView(engine->prefs(), false);
  OpenLevel();
  Opening();
  LookElsewhere();
  const Pose elsewhere = Now();
  DoubleTap(EmptySpace());
  Frames(240);
  ExpectAt(elsewhere, "with the double tap off");
}

struct ResizeCase {
  const char* what;
  eng::Vec2 to;
};

class Reframe : public View, public ::testing::WithParamInterface<ResizeCase> {};

// The lit pile, whole inside the new play area once the view has eased there; the tray
// tiles in their slots; and the level goes on: a take lands in the tray.
TEST_P(Reframe, TheCameraFramesThePileInTheNewPlayArea) {
  OpenLevel();
  Opening();
  const std::vector<int> takeable = board().TakeableTiles();
  ASSERT_FALSE(takeable.empty());
  const eng::Vec3 s = play()._camPlayer->worldToScreenPoint(board().Cells[takeable.front()].Cobj->position());
  Tap({s.x, s.y});
  Frames(60);
  ASSERT_EQ(TrayCount(), 1);
  const eng::Vec2 to = GetParam().to;
  Step({{.type = eng::InputEvent::Type::Resize, .width = static_cast<int>(to.x), .height = static_cast<int>(to.y)}});
  Frames(240);
  const OpeningView::Rect area = OpeningView::PlayArea(to);
  for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
    const CCells& cell = board().Cells[j];
    if (cell.Idx < 0 || cell.Sid != MakeCube::TouchLocShape) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const eng::Vec3 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f);
      const eng::Vec3 p = play()._camPlayer->worldToScreenPoint(cell.Cobj->transformPoint(local));
      EXPECT_TRUE(p.x >= area.left - 1.0f && p.x <= area.right + 1.0f && p.y >= area.bottom - 1.0f &&
                  p.y <= area.top + 1.0f)
          << "tile " << j << " at " << p.x << " " << p.y;
    }
  }
  const SpaceCell& slot = board().SpaceCells[0];
  ASSERT_TRUE(slot.Exist && slot.Cobj);
  EXPECT_LT(glm::distance(slot.Cobj->position(), board().SpaceOrgObj[0]->position()), 0.5f);
  const auto target = TileUnderAPoint([&](eng::Vec2 at) {
    return at.x > area.left && at.x < area.right && at.y > area.bottom && at.y < area.top &&
           ClearOfButtons("UiPanel/MenuPanel/Canvas", at);
  });
  ASSERT_TRUE(target);
  Tap(target->at);
  Frames(60);
  EXPECT_EQ(TrayCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, Reframe,
                         ::testing::Values(ResizeCase{"ToLandscape900x600", {900.0f, 600.0f}},
                                           ResizeCase{"ToLandscape1920x1080", {1920.0f, 1080.0f}},
                                           ResizeCase{"ToPhone360x640", {360.0f, 640.0f}}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.what); });

class TallPhone : public View, public ::testing::WithParamInterface<ResizeCase> {};

// On a phone taller than the design (the HUD lowered clear of the notch) the tray's
// slots are where its wells are from the level start: a taken tile settles in its well.
TEST_P(TallPhone, ATakenTileSettlesInItsTrayWellFromTheLevelStart) {
  CreateEngine(nullptr, "English", GetParam().to);
  OpenLevel();
  Opening();
  const std::vector<int> takeable = board().TakeableTiles();
  ASSERT_FALSE(takeable.empty());
  const eng::Vec3 s = play()._camPlayer->worldToScreenPoint(board().Cells[takeable.front()].Cobj->position());
  Tap({s.x, s.y});
  Frames(60);
  ASSERT_EQ(TrayCount(), 1);
  const eng::GameObject* well = engine->find("UiPanel/BottomPanel/Canvas/TrayWell0");
  ASSERT_NE(well, nullptr);
  EXPECT_LT(glm::distance(board().SpaceCells[0].Cobj->position(), well->position()), 0.5f);
}

// Phones of 375 x 812, 390 x 844, 393 x 852 and 430 x 932 points at three pixels a point.
INSTANTIATE_TEST_SUITE_P(Phones, TallPhone,
                         ::testing::Values(ResizeCase{"Phone1125x2436", {1125.0f, 2436.0f}},
                                           ResizeCase{"Phone1170x2532", {1170.0f, 2532.0f}},
                                           ResizeCase{"Phone1179x2556", {1179.0f, 2556.0f}},
                                           ResizeCase{"Phone1290x2796", {1290.0f, 2796.0f}}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace playtest
