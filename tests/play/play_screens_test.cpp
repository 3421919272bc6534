// The play screen in a real window under Xvfb: during play, at a win and at a
// loss, played by the autoplayer through scripted input. The pictures are kept
// in the working folder for a look, and checked for what each must show.
#include "common/screen_luma.h"
#include "engine/platform/window.h"
#include "play/autoplayer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

using screentest::LumaOf;

class PlayScreens : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  // A 540 × 960 window with the GL renderer, fed by scripted input and a fixed clock.
  bool Open(Autoplayer::Policy policy) {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.language = "English";
    services.assetDir = TRIPILE_ASSET_DIR;
    auto window = eng::SdlWindow::open("Tripile play screens", 540, 960, *services.log);
    if (!window) return false;
    auto renderer = eng::GlRenderer::create(*services.log, *window, {.keepsFrames = true});
    if (!renderer) return false;
    services.renderer = std::move(renderer);
    services.window = std::move(window);
    engine = std::make_unique<eng::Engine>(std::move(services));
    RegisterGame(*engine);
    RegisterTestLevel(*engine);
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    player = driver->addComponent<Autoplayer>(7, std::move(policy));
    engine->loadScene("MainGame");
    return true;
  }
  void PlayToTheEnd() {
    for (int frame = 0; frame < 60 * 60 * 5 && !engine->quitRequested(); ++frame) engine->step();
  }

  std::unique_ptr<eng::Engine> engine;
  Autoplayer* player = nullptr;
};

TEST_F(PlayScreens, DuringPlayAndAtAWin) {
  if (!Open(autoplay::ChooseMove)) GTEST_SKIP() << "no window";
  for (int frame = 0; frame < 420; ++frame) engine->step();
  ASSERT_TRUE(engine->renderer().screenshot("play_during.png"));
  PlayToTheEnd();
  ASSERT_TRUE(player->won());
  ASSERT_TRUE(engine->renderer().screenshot("play_win.png"));
  // The final dialog dims the board; its title band carries text, the card beneath is plain.
  EXPECT_LT(LumaOf("play_win.png", 0.0f, 0.8f, 1.0f, 1.0f).mean, LumaOf("play_during.png", 0.0f, 0.8f, 1.0f, 1.0f).mean);
  EXPECT_GT(LumaOf("play_win.png", 0.2f, 0.32f, 0.8f, 0.37f).spread,
            LumaOf("play_win.png", 0.2f, 0.52f, 0.8f, 0.55f).spread + 15.0f);
}

TEST_F(PlayScreens, AtALoss) {
  if (!Open(Spread)) GTEST_SKIP() << "no window";
  PlayToTheEnd();
  ASSERT_TRUE(player->finished());
  ASSERT_FALSE(player->won());
  ASSERT_TRUE(engine->renderer().screenshot("play_loss.png"));
  // The title band of the game-over card carries text; the card beneath it is plain.
  EXPECT_GT(LumaOf("play_loss.png", 0.2f, 0.36f, 0.8f, 0.40f).spread,
            LumaOf("play_loss.png", 0.2f, 0.48f, 0.8f, 0.52f).spread + 15.0f);
}

}  // namespace
}  // namespace playtest
