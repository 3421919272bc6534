// The effects in a real window under Xvfb, on E-1 played by the
// autoplayer through scripted input: the mirror floor and the level message at
// the start, the new-record banner at a first win, the game-over text at a
// loss. The pictures stay in the working folder for a look.
#include <SDL_image.h>

#include "common/frame_stepping.h"
#include "common/screen_luma.h"
#include "common/window_engine.h"
#include "effects/mirror_reflection.h"
#include "play/autoplayer.h"
#include "play/first_play_guide.h"
#include "near_the_end.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

using screentest::LumaOf;

// The share of a rectangle's pixels (fractions of the picture, top down) that `pick` accepts.
template <class Pick>
float ShareOf(const std::string& file, float x0, float y0, float x1, float y1, Pick pick) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return -1.0f;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  int hits = 0, count = 0;
  for (int y = static_cast<int>(y0 * rgba->h); y < static_cast<int>(y1 * rgba->h); ++y)
    for (int x = static_cast<int>(x0 * rgba->w); x < static_cast<int>(x1 * rgba->w); ++x, ++count) {
      const auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
      hits += pick(p[0], p[1], p[2]) ? 1 : 0;
    }
  SDL_FreeSurface(rgba);
  return count ? static_cast<float>(hits) / static_cast<float>(count) : -1.0f;
}

bool Gold(int r, int g, int b) { return r > 200 && g > 140 && b < 130; }
// The game-over letters, dimmed with the rest of the screen behind the panel: a muted red.
bool Red(int r, int g, int b) { return r > 45 && r > g + 10 && r > b + 8; }

class EffectsScreens : public testkit::FrameStepping {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override {
    engine.reset();  // before its store's folder goes
    ResetAllStatics();
  }

  // The packaged E-1, or the test level's two low piles in its place.
  bool Open(Autoplayer::Policy policy, bool lowPiles = false, std::unique_ptr<eng::IPrefs> prefs = nullptr) {
    engine = screentest::GameInAWindow("Tripile effects", std::move(prefs));
    if (!engine) return false;
    if (lowPiles) RegisterTestLevel(*engine);
    engine->prefs().setInt(FirstPlayGuide::kKey, 1);  // a returning player: the guide would cover the floor
    if (policy) {
      eng::GameObject* driver = engine->scene().create("Autoplayer");
      driver->setSurvivesLoads(true);
      player = driver->addComponent<Autoplayer>(7, std::move(policy));
    }
    engine->loadScene("MainGame");
    return true;
  }
  void PlayToTheEnd() {
    for (int frame = 0; frame < 60 * 60 * 5 && PlayScript::GameOverType == 0; ++frame) engine->step();
  }

  // As Open, on the packaged E-1 saved (headless) just before `nearTheEnd` held: only the
  // last moves are drawn.
  bool OpenNearTheEnd(Autoplayer::Policy policy, const std::function<bool(const MakeCube&)>& nearTheEnd) {
    SaveNearTheEnd(saved, policy, false, nearTheEnd);
    ResumeTheSavedGame();
    return Open(std::move(policy), false, saved.open());
  }

  Autoplayer* player = nullptr;
  PrefsFile saved;  // the store of a game saved near its end
};

// On low piles, so the floor between their foot and the tray shows whatever the packaged E-1 holds.
TEST_F(EffectsScreens, MirrorFloorAndLevelMessage) {
  if (!Open(nullptr, true)) GTEST_SKIP() << "no window";
  Frames(125);  // the level message rests under the tray
  ASSERT_TRUE(engine->renderer().screenshot("effects_level_message.png"));
  Frames(250);  // the opening is over, the message back behind the tray
  ASSERT_TRUE(engine->renderer().screenshot("effects_mirror_on.png"));
  engine->scene().findAll<MirrorReflection>().front()->setEnabled(false);
  Frames(1);
  ASSERT_TRUE(engine->renderer().screenshot("effects_mirror_off.png"));
  // Gold letters under the tray while the message shows, none once it has gone.
  EXPECT_GT(ShareOf("effects_level_message.png", 0.3f, 0.87f, 0.7f, 0.95f, Gold), 0.04f);
  EXPECT_LT(ShareOf("effects_mirror_on.png", 0.3f, 0.87f, 0.7f, 0.95f, Gold), 0.005f);
  // The reflected tiles between the pile's foot and the tray: detail that the plain floor lacks.
  EXPECT_GT(LumaOf("effects_mirror_on.png", 0.2f, 0.67f, 0.8f, 0.74f).spread,
            LumaOf("effects_mirror_off.png", 0.2f, 0.67f, 0.8f, 0.74f).spread + 4.0f);
}

TEST_F(EffectsScreens, NewRecordAtAFirstWin) {
  if (!OpenNearTheEnd(autoplay::ChooseMove, TwoTriplesLeft)) GTEST_SKIP() << "no window";
  PlayToTheEnd();
  Frames(50);  // the dialog is up and the banner has slid down onto it
  ASSERT_TRUE(player->won());
  ASSERT_TRUE(engine->renderer().screenshot("effects_new_record.png"));
  EXPECT_GT(ShareOf("effects_new_record.png", 0.1f, 0.15f, 0.9f, 0.27f, Gold), 0.08f);
}

TEST_F(EffectsScreens, GameOverTextBehindTheLossPanel) {
  if (!OpenNearTheEnd(Spread, OneTakeFromALoss)) GTEST_SKIP() << "no window";
  PlayToTheEnd();
  Frames(60);  // the text has fallen out from behind the card onto its line
  ASSERT_FALSE(player->won());
  ASSERT_TRUE(engine->renderer().screenshot("effects_loss.png"));
  EXPECT_GT(ShareOf("effects_loss.png", 0.15f, 0.66f, 0.85f, 0.75f, Red), 0.05f);
  // The panel's buttons stay in front of it, in their own colours.
  EXPECT_GT(ShareOf("effects_loss.png", 0.28f, 0.54f, 0.42f, 0.57f, [](int r, int g, int b) { return g > r + 60; }), 0.8f);
  EXPECT_GT(ShareOf("effects_loss.png", 0.28f, 0.61f, 0.42f, 0.64f, [](int r, int g, int b) { return b > r + 60; }), 0.8f);
}

}  // namespace
}  // namespace playtest
