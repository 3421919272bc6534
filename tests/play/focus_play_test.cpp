// The first level won with the keyboard alone, and again with a game
// controller's buttons alone, through the real play scene headless: the
// focus walks to the tiles a tap would take, Enter or A takes them, Tab or a
// shoulder button lights the other pile, and the focus never rests on a tile
// that cannot be taken, however the camera turns.
#include "common/focus_player.h"
#include "game_fixture.h"

namespace playtest {
namespace {

using focustest::Press;

class FocusPlay : public GameFixture {
 protected:
  void Hold(eng::InputEvent down, eng::InputEvent up, int frames) {
    Step({down});
    for (int i = 1; i < frames; ++i) Step({});
    Step({up});
  }
  void PressKey(Press press) {
    const eng::Key keys[] = {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right,
                             eng::Key::Return, eng::Key::Tab, eng::Key::D};
    const eng::Key key = keys[static_cast<int>(press)];
    Hold({.type = eng::InputEvent::Type::KeyDown, .key = key}, {.type = eng::InputEvent::Type::KeyUp, .key = key},
         press == Press::Turn ? 20 : 1);
    Frames(2);
  }
  void PressPad(Press press) {
    using B = eng::PadButton;
    if (press == Press::Turn) {
      Hold({.type = eng::InputEvent::Type::PadAxis, .axis = eng::PadAxis::RightX, .value = 1.0f},
           {.type = eng::InputEvent::Type::PadAxis, .axis = eng::PadAxis::RightX, .value = 0.0f}, 20);
    } else {
      const B buttons[] = {B::DpadUp, B::DpadDown, B::DpadLeft, B::DpadRight, B::A, B::RightShoulder};
      const B button = buttons[static_cast<int>(press)];
      Hold({.type = eng::InputEvent::Type::PadDown, .pad = button}, {.type = eng::InputEvent::Type::PadUp, .pad = button}, 1);
    }
    Frames(2);
  }
  // After every frame: a tile the focus is on is one the board offers it, that is, one a tap would take now.
  void CheckTheFocus() {
    const eng::FocusTarget* at = engine->ui().focusedTarget();
    if (!at || !at->source) return;
    ++onTiles;
    auto* focus = engine->scene().findAll<TileFocus>().front();
    EXPECT_TRUE(focus->focusTarget(at->key).has_value()) << "the focus rests on a tile that cannot be taken";
  }
  void FramesChecked(int n) {
    for (int i = 0; i < n; ++i) {
      engine->step();
      CheckTheFocus();
    }
  }
  int onTiles = 0;
};

TEST_F(FocusPlay, KeysAloneWinTheFirstLevel) {
  OpenLevel(0, 0);
  RunToPlay();
  focustest::FocusPlayer player(*engine, [&](Press p) { PressKey(p); }, [&](int n) { FramesChecked(n); });
  ASSERT_TRUE(player.PlayToTheEnd(2000));
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_EQ(engine->prefs().getInt("RunMaxLevel"), 1);
  EXPECT_GT(onTiles, 0);
  EXPECT_EQ(engine->input().lastDevice(), eng::InputDevice::Keyboard);
  EXPECT_TRUE(engine->log().contains("switch shape=1"));  // Tab lit the second pile
}

TEST_F(FocusPlay, AGameControllerAloneWinsTheFirstLevel) {
  OpenLevel(0, 0);
  Step({{.type = eng::InputEvent::Type::PadAdded}});
  RunToPlay();
  focustest::FocusPlayer player(*engine, [&](Press p) { PressPad(p); }, [&](int n) { FramesChecked(n); });
  ASSERT_TRUE(player.PlayToTheEnd(2000));
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_EQ(engine->input().lastDevice(), eng::InputDevice::Gamepad);
}

// While the tiles fly in the focus rests on the pile, not on a button of the HUD: a press there gets the
// opening's sign that it must wait, and once play begins the focus goes on to the nearest tile.
TEST_F(FocusPlay, DuringTheFlyInTheFocusRestsOnThePileAndAPressThereIsToldToWait) {
  OpenLevel(0, 0);
  ASSERT_TRUE(FramesUntil([&] { return play().RunStep >= 1000 && !play().StartRunFlag; }, 60));
  PressKey(Press::Down);
  const eng::FocusTarget* at = engine->ui().focusedTarget();
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->key, TileFocus::kLandingPile);
  PressKey(Press::Take);
  EXPECT_GT(play().WaitSignTime, 0.0f);
  EXPECT_EQ(engine->sceneName(), "MainGame");
  RunToPlay();
  Frames(2);
  at = engine->ui().focusedTarget();
  ASSERT_NE(at, nullptr);
  EXPECT_NE(at->source, nullptr);
  EXPECT_NE(at->key, TileFocus::kLandingPile);
}

// W A S D turn the camera and the focus follows what can still be taken; a pad's Start pauses.
TEST_F(FocusPlay, TurningTheCameraKeepsTheFocusOnTakeableTiles) {
  OpenLevel(0, 0);
  RunToPlay();
  PressKey(Press::Down);  // shows the focus on the board
  ASSERT_NE(engine->ui().focusedTarget(), nullptr);
  EXPECT_NE(engine->ui().focusedTarget()->source, nullptr);
  const float look = rig().m_LookAngle;
  for (eng::Key key : {eng::Key::A, eng::Key::W, eng::Key::D, eng::Key::S}) {
    Step({{.type = eng::InputEvent::Type::KeyDown, .key = key}});
    FramesChecked(40);
    Step({{.type = eng::InputEvent::Type::KeyUp, .key = key}});
    FramesChecked(20);
  }
  EXPECT_NE(rig().m_LookAngle, look);
  EXPECT_GT(onTiles, 100);
  const float distance = ProtectCameraFromWallClip::closestDistance1;
  Hold({.type = eng::InputEvent::Type::KeyDown, .key = eng::Key::Minus},
       {.type = eng::InputEvent::Type::KeyUp, .key = eng::Key::Minus}, 30);
  EXPECT_GT(ProtectCameraFromWallClip::closestDistance1, distance + 10.0f);
  Step({{.type = eng::InputEvent::Type::PadDown, .pad = eng::PadButton::Start}});
  Frames(2);
  EXPECT_TRUE(play().DialogOpen());
  // The pause dialog's leading choice has the focus; the tiles under the dialog are no one's.
  const eng::FocusTarget* at = engine->ui().focusedTarget();
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->source, nullptr);
  EXPECT_EQ(engine->scene().findById(at->key)->name(), "ButtonResume");
}

}  // namespace
}  // namespace playtest
