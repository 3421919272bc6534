// A whole run with the game's own advertisements, headless: the first scene,
// start, the menu, a level won by the autoplayer, level selection and the
// menu again; the log holds the advertising lines in the order the player
// would have seen them happen.
#include "ads/house_ad_client.h"
#include "ads_fixture.h"
#include "play/autoplayer.h"
#include "play/test_level.h"
#include "scenes/menu_scenes.h"

namespace adstest {
namespace {

class WholeRun : public AdsFixture {};

TEST_F(WholeRun, StartMenuLevelWinAndBackShowTheAdvertisementsInOrder) {
  CreateEngine();
  playtest::RegisterTestLevel(*engine);
  engine->setAdClient(std::make_unique<HouseAdClient>(*engine));
  engine->setConsentService(std::make_unique<LocalConsentService>(*engine));
  Prefs().setInt(LocalConsentService::kAnswerKey, LocalConsentService::kAllowed);
  Prefs().setInt(LocalConsentService::kTextVersionKey, LocalConsentService::kTextVersion);

  engine->loadScene(kFirstSceneName);
  ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }, 3 * 60), 0);
  ASSERT_GE(FramesUntil([&] { return Shown("AdBanner/Strip"); }, 120), 0);
  Tap("MenuGroup/Canvas/PbEasy");
  ASSERT_EQ(engine->sceneName(), "LevelChallenge");
  Frames(60);  // the page's input lock
  EXPECT_TRUE(Shown("AdBanner/Strip"));

  eng::GameObject* driver = engine->scene().create("Autoplayer");
  driver->setSurvivesLoads(true);
  Autoplayer* player = driver->addComponent<Autoplayer>(7);
  Tap("UiPanel/Canvas/LvCell0/Button");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  Frames(2);
  EXPECT_FALSE(Shown("AdBanner/Strip"));
  EXPECT_FALSE(Shown("AdCard"));  // none loaded yet on the first play scene
  ASSERT_GE(FramesUntil([&] { return player->finished(); }, 60 * 60 * 5), 0);
  ASSERT_TRUE(player->won());
  EXPECT_FALSE(Shown("AdBanner/Strip"));  // the level end's banner waits for a scene with room

  // After a win the way out leads to level selection; the card goes along.
  Tap("UiPanel/FinalPanel/Canvas/ButtonLevelsDialog");
  Frames(1);
  ASSERT_EQ(engine->sceneName(), "LevelChallenge");
  ASSERT_TRUE(Shown("AdCard"));  // the interstitial loaded at this level's start
  Frames(3 * 60 + 5);
  Tap("AdCard/Card/PbClose");
  EXPECT_FALSE(Shown("AdCard"));
  EXPECT_TRUE(Shown("AdBanner/Strip"));
  Frames(60);
  Tap("UiPanel/Canvas/PbHome");
  Frames(2);
  ASSERT_EQ(engine->sceneName(), "Menu");
  Frames(90);
  EXPECT_TRUE(Shown("AdBanner/Strip"));

  EXPECT_TRUE(LoggedInOrder({
      "A2 True",
      "Banner view loaded an ad with response : ",  // the menu's banner
      "Banner view recorded an impression.",
      "Banner view paid 0 USD.",
      "Start0  0",
      "Reload  Interstitial ",
      "Interstitial ad loaded with response : ",
      "Banner view loaded an ad with response : ",  // the level's end brings it back
      "Interstitial ad full screen content opened.",
      "Interstitial ad recorded an impression.",
      "Banner view loaded an ad with response : ",  // the menu's next start
      "Banner view recorded an impression.",
  }));
  EXPECT_TRUE(
      LoggedInOrder({"Interstitial ad full screen content opened.", "Interstitial ad full screen content closed."}));
  EXPECT_TRUE(Logged("Requesting App Open ad."));
  EXPECT_TRUE(engine->log().errors().empty()) << engine->log().errors().front();
}

}  // namespace
}  // namespace adstest
