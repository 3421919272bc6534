// A broken play scene or a changing window never stops the game: what is missing is logged and skipped.
#include "play_fixture.h"

namespace playtest {
namespace {

class BrokenScene : public PlayFixture {
 protected:
  // A play controller alone: no board, no HUD, no camera, no templates, no sounds.
  void OpenBare() {
    engine = MakeEngine({540.0f, 960.0f});
    // The controller is the only object in the scene, so each lookup it makes for a text, template
    // or camera comes back with nothing.
    engine->registerScene("Bare", [](eng::Scene& s) { s.create("PlayScripts")->addComponent<PlayScript>(); });
    engine->loadScene("Bare");
    play = engine->scene().findAll<PlayScript>().front();
  }
};

// Each kind of input is driven once without its targets: a press and release, a bonus, the lock
// and hint buttons, then the win. The log lines prove that the missing part was really looked for
// and not just never reached.
TEST_F(BrokenScene, ALoneControllerPlaysThroughAWinLoggingWhatIsMissing) {
  MenuScript::SelSoundFlag = true;
  OpenBare();
  RunToPlay();
  EXPECT_TRUE(engine->log().contains("Missing HUD text UiPanel/MenuPanel/Canvas/TextScore"));
  Step({Down({270.0f, 480.0f})});
  Step({Up({270.0f, 480.0f})});
  PlayScript::UnablePairFlag = true;
  // Index 4 pays 300, and its pop-up would be BonusAdd300; index 0 pays 100, as the resize test
  // shows.
  PlayScript::BonusIdx[0] = 4;
  play->OnButtonLock(0);
  play->OnButtonHint();
  Frames(3);
  EXPECT_TRUE(PlayScript::LockStatusFlag);
  EXPECT_EQ(PlayScript::CurrentScore, 300) << "the bonus counts even without its pop-up";
  EXPECT_TRUE(engine->log().contains("BonusScore/BonusAdd300"));
  MakeCube::FinalFlag = 1;
  // 120 frames are two seconds, well past the half second between the record and the final dialog.
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 10002; }, 120));
  EXPECT_TRUE(engine->log().contains("Particles/MyParticleUiB_Final_Eff_Heal_2"));
}

TEST_F(BrokenScene, ALoneControllerReachesTheLossRest) {
  OpenBare();
  RunToPlay();
  // The exit needs a scene to go to; an empty one will do, as only its name is checked.
  engine->registerScene("LevelChallenge", [](eng::Scene&) {});
  MakeCube::FinalFlag = 9;
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 20001; }, 120));
  play->OnButtonExit();
  Frames(2);
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
}

// Both sizes are in pixels, width first.
struct ScreenCase {
  const char* what;
  eng::Vec2 start, resized;
};

class Resize : public PlayFixture, public ::testing::WithParamInterface<ScreenCase> {};

// The layout is made for the starting screen; a resize later keeps picks, drags and the HUD working.
TEST_P(Resize, PlayGoesOnAfterTheWindowChangesSize) {
  const ScreenCase& c = GetParam();
  Open(c.start);
  RunToPlay();
  Step({{.type = eng::InputEvent::Type::Resize, .width = static_cast<int>(c.resized.x),
         .height = static_cast<int>(c.resized.y)}});
  Frames(2);
  // Looked up after the resize and two frames, so the tap goes where the tile is now and not where
  // it stood on the starting screen.
  const eng::Vec2 tile = ScreenOf("MJ:0:0:18");
  Step({Down(tile)});
  Step({Up(tile)});
  EXPECT_EQ(Count("SeledObject"), 1) << "the pick limit follows the new layout";
  Frames(5);
  // The drag is scaled to the new window so it fits each case: at 540 wide it is five steps of
  // 10.8 pixels, at 64 wide five of 1.28, or 6.4 pixels in all. Even that short path must count as
  // a drag.
  const eng::Vec2 from{c.resized.x * 0.5f, c.resized.y * 0.3f};
  const float step = c.resized.x * 0.02f;
  Step({Down(from)});
  for (int i = 1; i <= 5; ++i) Step({Move(from + eng::Vec2(step * i, 0.0f))});
  // Read before the release, while the drag is still turning the camera.
  EXPECT_GT(FreeLookCam::RotXVal, 0.0f);
  Step({Up(from + eng::Vec2(step * 5, 0.0f))});
  PlayScript::BonusIdx[0] = 0;
  Frames(3);
  EXPECT_EQ(PlayScript::CurrentScore, 100);
}

// The cases shrink a tall phone screen, grow a window, turn it to landscape and squeeze it to 64
// by 64, where fixed pixel limits would be hardest to meet.
INSTANTIATE_TEST_SUITE_P(Screens, Resize,
                         ::testing::Values(ScreenCase{"PhoneToWindow", {1125.0f, 2436.0f}, {540.0f, 960.0f}},
                                           ScreenCase{"WindowToReference", {540.0f, 960.0f}, {1080.0f, 1920.0f}},
                                           ScreenCase{"WindowToLandscape", {540.0f, 960.0f}, {960.0f, 540.0f}},
                                           ScreenCase{"WindowToTiny", {540.0f, 960.0f}, {64.0f, 64.0f}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace playtest
