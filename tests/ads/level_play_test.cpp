// No full-screen advertisement while a level is being played: from the end of
// the opening flights to the final dialog or the game-over panel, on the real
// play scene and board. The play scene's start and its exit still show one.
#include "ads_fixture.h"
#include "play/test_level.h"

namespace adstest {
namespace {

class LevelInPlay : public AdsFixture {
 protected:
  // Start and the menu with advertising allowed, an interstitial and an app-open ad loaded, then level E-1.
  void StartLevelWithAdsLoaded() {
    CreateScriptedEngine();
    playtest::RegisterTestLevel(*engine);
    start = StartAllowed();
    ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }), 0);
    start->RequestAndLoadInterstitialAd();
    firstInterstitial = ads->completeLoad(AdFormat::Interstitial, "first");
    start->RequestAndLoadAppOpenAd();
    appOpen = ads->completeLoad(AdFormat::AppOpen);
    MenuScript::SelDiff = 0;
    MenuScript::SelLevelB = 0;
    engine->loadScene("MainGame");
    Frames(3);
    play = Controller<PlayScript>();
    ASSERT_NE(play, nullptr);
  }
  // Runs the opening; the interstitial the opening's end asks for arrives.
  void RunToPlay() {
    ASSERT_GE(FramesUntil([&] { return play->RunStep == 2102; }, 60 * 20), 0);
    Frames(10);
    interstitial = ads->completeLoad(AdFormat::Interstitial, "second");
    ASSERT_NE(interstitial, nullptr);
  }
  void Foreground() {
    Input().push(eng::InputEvent{eng::InputEvent::Type::Pause});
    Input().nextFrame();
    Input().push(eng::InputEvent{eng::InputEvent::Type::Resume});
    Input().nextFrame();
    Frames(2);
  }

  StartScript* start = nullptr;
  PlayScript* play = nullptr;
  std::shared_ptr<eng::ScriptedFullScreenAd> firstInterstitial, interstitial, appOpen;
};

// Fixed: an interstitial or app-open advertisement could cover the board in the middle of a level.
TEST_F(LevelInPlay, NothingCoversTheBoardDuringPlayButTheStartAndTheExitShowTheInterstitial) {
  StartLevelWithAdsLoaded();
  EXPECT_EQ(firstInterstitial->shows, 1);  // the play scene's start
  RunToPlay();
  EXPECT_TRUE(firstInterstitial->destroyed);
  StartScript::InterstitialShowFlag = true;
  Frames(2);
  EXPECT_FALSE(StartScript::InterstitialShowFlag);
  EXPECT_EQ(interstitial->shows, 0);
  MenuScript::ScenePage = 0;  // as after a start straight into the level
  Foreground();
  EXPECT_EQ(appOpen->shows, 0);
  EXPECT_FALSE(LoggedError("App open ad is not ready yet."));

  Tap("UiPanel/MenuPanel/Canvas/ButtonExit");
  EXPECT_EQ(interstitial->shows, 1);
  EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(LevelInPlay, OnceTheGameOverPanelShowsAnInterstitialMayShowAgain) {
  StartLevelWithAdsLoaded();
  RunToPlay();
  MakeCube::FinalFlag = 9;
  ASSERT_GE(FramesUntil([&] { return play->RunStep == 20001; }), 0);
  StartScript::InterstitialShowFlag = true;
  Frames(2);
  EXPECT_EQ(interstitial->shows, 1);
}

}  // namespace
}  // namespace adstest
