// Whole levels of the real board played by taps through the scripted input,
// in phone and landscape windows and across a resize.
#include "play/autoplayer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

class WholeLevel : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  // Plays E-1 (as `registerLevel` makes it) in "MainGame" with the given policy until the autoplayer
  // reports; `during` runs every frame.
  Autoplayer& Play(Autoplayer::Policy policy, eng::Vec2 screen = {540.0f, 960.0f},
                   const std::function<void(int frame)>& during = {},
                   void (*registerLevel)(eng::Engine&, int) = RegisterTestLevel) {
    engine = MakeEngine(screen);
    RegisterGame(*engine);
    registerLevel(*engine, 0);
    MenuScript::SelDiff = 0;
    MenuScript::SelLevelB = 0;
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(7, std::move(policy));
    engine->loadScene("MainGame");
    for (int frame = 0; frame < 60 * 60 * 10 && !engine->quitRequested(); ++frame) {
      if (during) during(frame);
      engine->step();
    }
    return *player;
  }

  std::unique_ptr<eng::Engine> engine;
};

TEST_F(WholeLevel, SensibleTapsWinTheFirstEasyLevel) {
  Autoplayer& player = Play(autoplay::ChooseMove);
  ASSERT_TRUE(player.finished());
  EXPECT_TRUE(player.won());
  EXPECT_EQ(PlayScript::GameOverType, 2);
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_GE(PlayScript::CurrentScore, 10);
  EXPECT_EQ(engine->prefs().getInt("RecordBest0_0"), PlayScript::CurrentScore);
  EXPECT_EQ(engine->prefs().getInt("RecordCount0_0"), 1);
  EXPECT_EQ(engine->prefs().getInt("RunMaxLevel"), 1);
  EXPECT_NE(engine->find("UiPanel/FinalPanel"), nullptr);
}

// No tile of the second pile is on the screen once the first is cleared: the player
// turns and zooms until one is, and never gives up.
TEST_F(WholeLevel, APileOutOfSightIsFoundByTurningAndZooming) {
  Autoplayer& player = Play(autoplay::ChooseMove, {540.0f, 960.0f}, {}, RegisterFarPilesLevel);
  ASSERT_TRUE(player.finished());
  EXPECT_FALSE(engine->log().contains("Autoplay found no move"));
  EXPECT_TRUE(player.won());
  EXPECT_EQ(MakeCube::CardAmount, 0);
}

// Taps that only ever light the other pile take nothing: the player sees it is going
// round in circles and ends the run, instead of tapping for ever.
TEST_F(WholeLevel, TapsThatTakeNothingEndTheRun) {
  Autoplayer& player = Play([](const autoplay::BoardView& view, eng::Random&) {
    for (const autoplay::TileView& t : view.tiles)
      if (t.shape != view.activeShape && t.reachable) return autoplay::Choice{autoplay::Choice::Kind::Take, t.tile, t.shape};
    return autoplay::Choice{};
  });
  ASSERT_TRUE(player.finished());
  EXPECT_FALSE(player.won());
  EXPECT_TRUE(engine->log().contains("Autoplay found no move"));
  EXPECT_EQ(MakeCube::TakenAmount, 0);
}

// H-18 started as `--diff 1 --level 17 --seed 2 --autoplay` starts it: with the lit pile's last
// tiles out of sight of the usual poses, the player looks for them nearer in than the zoom
// comes, and must still find them (or lose) rather than wait on a zoom that never arrives.
TEST_F(WholeLevel, APackagedLevelFromTheCommandLinePlaysToItsEnd) {
  engine = MakeEngine({540.0f, 960.0f}, 1.0f / 60.0f, 2);
  RegisterGame(*engine);
  ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", "1"}, {"--level", "17"}, {"--autoplay", ""}}), "");
  engine->loadScene("MainGame");
  for (int frame = 0; frame < 60 * 60 * 10 && !engine->quitRequested(); ++frame) engine->step();
  ASSERT_TRUE(engine->quitRequested());
  EXPECT_FALSE(engine->log().contains("Autoplay found no move"));
  EXPECT_TRUE(PlayScript::GameOverType == 2 || PlayScript::GameOverType == 9) << PlayScript::GameOverType;
}

// The first level of each hard kind, played by the autoplayer through the sight model the
// solver plays by: what the model offers, the real camera reaches, nearly every time.
TEST_F(WholeLevel, TheFirstHardLevelOfEachKindPlaysThroughTheSightModel) {
  for (int level : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE("H-" + std::to_string(level + 1));
    ResetAllStatics();
    engine = MakeEngine({540.0f, 960.0f}, 1.0f / 60.0f, 3);
    RegisterGame(*engine);
    MenuScript::SelDiff = 1;
    MenuScript::SelLevelB = level;
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(11);
    engine->loadScene("MainGame");
    for (int frame = 0; frame < 60 * 60 * 10 && !engine->quitRequested(); ++frame) engine->step();
    ASSERT_TRUE(player->finished());
    EXPECT_FALSE(engine->log().contains("Autoplay found no move"));
    EXPECT_LE(player->modelMisses(), 3);
    EXPECT_TRUE(PlayScript::GameOverType == 2 || PlayScript::GameOverType == 9) << PlayScript::GameOverType;
  }
}

TEST_F(WholeLevel, SpreadingFacesFillsTheTrayAndLoses) {
  Autoplayer& player = Play(Spread);
  ASSERT_TRUE(player.finished());
  EXPECT_FALSE(player.won());
  EXPECT_EQ(PlayScript::GameOverType, 9);
  EXPECT_EQ(MakeCube::FinalFlag, 9);
  EXPECT_NE(engine->find("UiPanel/OverPanel"), nullptr);
  EXPECT_FALSE(engine->prefs().hasKey("RecordBest0_0"));
}

struct WindowCase {
  const char* what;
  eng::Vec2 start;
  eng::Vec2 resized;  // the window's size from a few takes into the level on (0: never)
};

class WindowShapes : public WholeLevel, public ::testing::WithParamInterface<WindowCase> {};

// Landscape windows and windows resized mid-level win the level too: the HUD, the
// tray and the camera follow the window, and every take lands where it should.
TEST_P(WindowShapes, SensibleTapsWinTheLevel) {
  const WindowCase& c = GetParam();
  bool resized = false;
  Autoplayer& player = Play(autoplay::ChooseMove, c.start, [&](int) {
    if (resized || c.resized.x == 0.0f || MakeCube::TakenAmount < 4) return;
    resized = true;
    auto& input = static_cast<eng::ScriptedInput&>(engine->inputSource());
    input.push({.type = eng::InputEvent::Type::Resize, .width = static_cast<int>(c.resized.x),
                .height = static_cast<int>(c.resized.y)});
  });
  ASSERT_TRUE(player.finished());
  EXPECT_TRUE(player.won());
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_EQ(c.resized.x != 0.0f, resized);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapes,
                         ::testing::Values(WindowCase{"Landscape900x600", {900.0f, 600.0f}, {0.0f, 0.0f}},
                                           WindowCase{"Landscape1920x1080", {1920.0f, 1080.0f}, {0.0f, 0.0f}},
                                           WindowCase{"PhoneTurnedToLandscape", {540.0f, 960.0f}, {900.0f, 600.0f}},
                                           WindowCase{"FullScreenBackToPhone", {1920.0f, 1080.0f}, {540.0f, 960.0f}}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace playtest
