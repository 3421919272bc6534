// Whole levels of the real board played by taps through the scripted input.
#include "play/autoplayer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

class WholeLevel : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  // Plays E-1 (as `registerLevel` makes it) in "MainGame" with the given policy until the autoplayer reports.
  Autoplayer& Play(Autoplayer::Policy policy, void (*registerLevel)(eng::Engine&, int) = RegisterTestLevel) {
    engine = MakeEngine({540.0f, 960.0f});
    RegisterGame(*engine);
    registerLevel(*engine, 0);
    MenuScript::SelDiff = 0;
    MenuScript::SelLevelB = 0;
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(7, std::move(policy));
    engine->loadScene("MainGame");
    for (int frame = 0; frame < 60 * 60 * 10 && !engine->quitRequested(); ++frame) engine->step();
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
  Autoplayer& player = Play(autoplay::ChooseMove, RegisterFarPilesLevel);
  ASSERT_TRUE(player.finished());
  EXPECT_FALSE(engine->log().contains("Autoplay found no move"));
  EXPECT_TRUE(player.won());
  EXPECT_EQ(MakeCube::CardAmount, 0);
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

}  // namespace
}  // namespace playtest
