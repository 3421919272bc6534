// The real board through the real input path: taps against drags, the fly-in,
// the counters of the first frame, the pause dialog and the restart question.
#include <cmath>

#include "board/path_follower.h"
#include "game_fixture.h"

namespace playtest {
namespace {

using eng::InputEvent;
using Taps = GameFixture;

constexpr const char* kTop = "UiPanel/MenuPanel/Canvas/";

struct PointerCase {
  const char* what;
  bool touch;
  bool drag;
};

class PressOnATile : public GameFixture, public ::testing::WithParamInterface<PointerCase> {};

// A press on a tile: a drag from it turns the camera and takes nothing; a tap takes it.
TEST_P(PressOnATile, ADragTurnsTheCameraATapTakesTheTile) {
  const PointerCase& c = GetParam();
  OpenLevel();
  RunToPlay();
  const auto target = TileUnderAPoint();
  ASSERT_TRUE(target);
  const float look = rig().m_LookAngle;
  const auto event = [&](InputEvent::Type mouse, InputEvent::Type finger, eng::Vec2 at) {
    return c.touch ? InputEvent{.type = finger, .position = at, .fingerId = 0}
                   : InputEvent{.type = mouse, .button = 0, .position = at};
  };
  eng::Vec2 at = target->at;
  Step({event(InputEvent::Type::MouseDown, InputEvent::Type::FingerDown, at)});
  for (int i = 0; c.drag && i < 8; ++i) {
    at.x += 12.0f;
    Step({event(InputEvent::Type::MouseMove, InputEvent::Type::FingerMove, at)});
  }
  Step({event(InputEvent::Type::MouseUp, InputEvent::Type::FingerUp, at)});
  Frames(30);
  EXPECT_EQ(TrayCount(), c.drag ? 0 : 1);
  EXPECT_EQ(board().Cells[target->tile].Idx < 0, !c.drag);
  if (c.drag) {
    EXPECT_GT(std::fabs(rig().m_LookAngle - look), 5.0f);
  } else {
    EXPECT_NEAR(rig().m_LookAngle, look, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pointers, PressOnATile,
                         ::testing::Values(PointerCase{"MouseDrag", false, true}, PointerCase{"MouseTap", false, false},
                                           PointerCase{"TouchDrag", true, true}, PointerCase{"TouchTap", true, false}),
                         [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.what); });

struct LevelCase {
  const char* what;
  int diff, level;
};

class FlyIn : public GameFixture, public ::testing::WithParamInterface<LevelCase> {};

// Taps rain on the places the tiles fly to: none is taken before play opens, play
// opens once every tile has landed, and never later than about two and a half seconds.
TEST_P(FlyIn, TapsTakeNothingUntilTheLastTileLandsWhichIsSoon) {
  const LevelCase& c = GetParam();
  OpenLevel(c.diff, c.level);
  Frames(1);
  ASSERT_GT(MakeCube::CardDefAmount, 0);
  bool sawFlight = false;
  int frames = 1;
  for (int j = 0; !play().StartRunFlag && frames < 600; ++frames, j = (j + 7) % MakeCube::CardDefAmount) {
    const CCells& cell = board().Cells[j];
    const eng::Vec3 place = board().MjMastObj[cell.Sid]->transformPoint(cell.OrgPos);
    const eng::Vec3 s = play()._camPlayer->worldToScreenPoint(place);
    sawFlight = sawFlight || !board().Landed(j);
    Step({frames % 2 ? Down({s.x, s.y}) : Up({s.x, s.y})});
    ASSERT_EQ(MakeCube::TakenAmount, 0) << "frame " << frames;
    ASSERT_EQ(TrayCount(), 0) << "frame " << frames;
  }
  EXPECT_TRUE(sawFlight);
  ASSERT_TRUE(play().StartRunFlag);
  for (int j = 0; j < MakeCube::CardDefAmount; ++j) ASSERT_TRUE(board().Landed(j)) << j;
  EXPECT_LE(frames / 60.0f, 2.5f) << MakeCube::CardDefAmount << " tiles";
}

INSTANTIATE_TEST_SUITE_P(Levels, FlyIn,
                         ::testing::Values(LevelCase{"TwoSmallPiles", 0, 0}, LevelCase{"FiveHundredTiles", 1, 135}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.what); });

TEST_F(Taps, TheCountersShowTheLevelFromTheFirstFrame) {
  CreateEngine();
  engine->prefs().setInt("RecordBest0_0", 120);
  MakeCube::CardAmount = 7;  // the last level's count
  OpenLevel();
  Frames(1);
  EXPECT_EQ(TextOf(std::string(kTop) + "TextTiles"), "33");
  EXPECT_EQ(TextOf(std::string(kTop) + "TextScore"), "0");
  EXPECT_EQ(TextOf(std::string(kTop) + "TextBest"), "120");
  EXPECT_EQ(TextOf(std::string(kTop) + "TextLevel"), "E-1");
}

TEST_F(Taps, EscapePausesTheBoardAndResumesIt) {
  OpenLevel();
  RunToPlay();
  // Closer, so that some tiles stand beside the dialog's buttons.
  ProtectCameraFromWallClip::closestDistance1 *= 0.6f;
  Frames(30);
  Key(eng::Key::Escape);
  ASSERT_TRUE(Shown("UiPanel/PausePanel"));
  // A tile beside the dialog's buttons, so the tap lands on the dim over the board.
  const auto target = TileUnderAPoint([this](eng::Vec2 at) { return ClearOfButtons("UiPanel/PausePanel", at); });
  ASSERT_TRUE(target);
  EXPECT_EQ(TextOf("UiPanel/PausePanel/Canvas/TextTitle"), "Paused");
  EXPECT_EQ(TextOf("UiPanel/PausePanel/Canvas/TextNote"), "");
  Tap(target->at);  // on the dim over the board
  Frames(5);
  EXPECT_EQ(TrayCount(), 0);
  Key(eng::Key::Escape);  // its leading choice: resume
  EXPECT_FALSE(Shown("UiPanel/PausePanel"));
  Frames(2);
  Tap(target->at);
  EXPECT_EQ(TrayCount(), 1);
  Key(eng::Key::Escape);
  TapUi("UiPanel/PausePanel/Canvas/ButtonResume");
  EXPECT_FALSE(Shown("UiPanel/PausePanel"));
  EXPECT_EQ(engine->sceneName(), "MainGame");
}

TEST_F(Taps, EscapeDuringTheFlyInDoesNothing) {
  OpenLevel();
  Frames(30);
  Key(eng::Key::Escape);
  EXPECT_FALSE(Shown("UiPanel/PausePanel"));
  RunToPlay();
}

TEST_F(Taps, AgainBeforeAnyTakeRestartsAtOnce) {
  OpenLevel();
  RunToPlay();
  const auto first = play().gameObject()->id();
  TapUi(std::string(kTop) + "ButtonAgain");
  Frames(1);
  EXPECT_FALSE(Shown("UiPanel/ConfirmPanel"));
  EXPECT_NE(play().gameObject()->id(), first);
  EXPECT_TRUE(engine->log().contains("Play Again"));
}

TEST_F(Taps, AgainAfterATakeAsksFirst) {
  OpenLevel();
  RunToPlay();
  const auto target = TileUnderAPoint();
  ASSERT_TRUE(target);
  Tap(target->at);
  ASSERT_EQ(TrayCount(), 1);
  const auto first = play().gameObject()->id();
  TapUi(std::string(kTop) + "ButtonAgain");
  ASSERT_TRUE(Shown("UiPanel/ConfirmPanel"));
  EXPECT_EQ(TextOf("UiPanel/ConfirmPanel/Canvas/TextTitle"), "Restart this level?");
  EXPECT_EQ(TextOf("UiPanel/ConfirmPanel/Canvas/ButtonConfirm/Text"), "Restart");
  Key(eng::Key::Escape);  // the leading choice keeps playing
  EXPECT_FALSE(Shown("UiPanel/ConfirmPanel"));
  EXPECT_EQ(play().gameObject()->id(), first);
  EXPECT_EQ(TrayCount(), 1);
  Frames(50);  // the button's lock runs out
  TapUi(std::string(kTop) + "ButtonAgain");
  TapUi("UiPanel/ConfirmPanel/Canvas/ButtonConfirm");
  Frames(1);
  EXPECT_NE(play().gameObject()->id(), first);
  EXPECT_EQ(TrayCount(), 0);
  EXPECT_EQ(MakeCube::TakenAmount, 0);
}

TEST_F(Taps, RestartFromThePauseDialogAlsoAsksOnceATileIsTaken) {
  OpenLevel();
  RunToPlay();
  Tap(TileUnderAPoint()->at);
  Key(eng::Key::Escape);
  TapUi("UiPanel/PausePanel/Canvas/ButtonRestart");
  EXPECT_FALSE(Shown("UiPanel/PausePanel"));
  ASSERT_TRUE(Shown("UiPanel/ConfirmPanel"));
  TapUi("UiPanel/ConfirmPanel/Canvas/ButtonKeepPlaying");
  EXPECT_FALSE(Shown("UiPanel/ConfirmPanel"));
  EXPECT_EQ(TrayCount(), 1);
}

}  // namespace
}  // namespace playtest
