// The game's own advertising client, headless through the real loop: simulated
// load delays and failures, the full-screen cards with their count and events,
// the reward, and the banner that shows only where the scene leaves room for it.
#include "ads/house_ad_card.h"
#include "ads/house_ad_client.h"
#include "ads/house_banner_view.h"
#include "ads_fixture.h"
#include "menus/game_settings.h"

namespace adstest {
namespace {

class HouseAds : public AdsFixture {
 protected:
  void CreateHouseEngine(eng::Vec2 screen = {540.0f, 960.0f}) {
    CreateEngine();
    engine->setScreenSize(screen);
    auto owned = std::make_unique<HouseAdClient>(*engine);
    client = owned.get();
    engine->setAdClient(std::move(owned));
    engine->registerScene("Elsewhere", [](eng::Scene& scene) { scene.create("Nothing"); });
  }
  // A load of `format`, answered after the simulated delay; the frames it took.
  std::shared_ptr<eng::FullScreenAd> Load(AdFormat format, const std::string& unit, int* frames = nullptr,
                                          std::optional<eng::ServiceError>* error = nullptr) {
    std::shared_ptr<eng::FullScreenAd> loaded;
    bool answered = false;
    client->load(format, unit, {}, [&](std::shared_ptr<eng::FullScreenAd> ad, std::optional<eng::ServiceError> e) {
      answered = true;
      loaded = std::move(ad);
      if (error) *error = std::move(e);
    });
    const int took = FramesUntil([&] { return answered; }, 600);
    if (frames) *frames = took;
    return loaded;
  }
  // Records every event of a full-screen advertisement, in order.
  void Record(eng::FullScreenAd& ad) {
    ad.events.opened = [this] { events.push_back("opened"); };
    ad.events.impression = [this] { events.push_back("impression"); };
    ad.events.paid = [this](const eng::AdValue& v) { events.push_back("paid " + v.currencyCode); };
    ad.events.clicked = [this] { events.push_back("clicked"); };
    ad.events.closed = [this] { events.push_back("closed"); };
    ad.events.failedToOpen = [this](const eng::ServiceError& e) { events.push_back("failed " + e.message); };
  }
  // A bottom banner, loaded, with its events recorded into `seen`.
  std::shared_ptr<eng::BannerAd> LoadBanner(std::vector<std::string>& seen) {
    auto banner = client->createBanner("house-banner", eng::BannerSize::AnchoredAdaptive(eng::BannerSize::kFullWidth),
                                       eng::BannerPosition::Bottom);
    banner->events.loaded = [&seen] { seen.push_back("loaded"); };
    banner->events.failedToLoad = [&seen](const eng::ServiceError& e) { seen.push_back("failed " + e.message); };
    banner->events.impression = [&seen] { seen.push_back("impression"); };
    banner->events.paid = [&seen](const eng::AdValue&) { seen.push_back("paid"); };
    banner->events.clicked = [&seen] { seen.push_back("clicked"); };
    banner->events.opened = [&seen] { seen.push_back("opened"); };
    banner->events.closed = [&seen] { seen.push_back("closed"); };
    banner->load({});
    return banner;
  }
  HouseAdCard* Card() {
    eng::GameObject* layer = Find("AdCard");
    return layer ? layer->getComponent<HouseAdCard>() : nullptr;
  }

  HouseAdClient* client = nullptr;
  std::vector<std::string> events;
};

// Back on the menu after a focus change, the "welcome back" card stays until the player
// closes it: a new app-open advertisement never takes it away.
TEST_F(HouseAds, TheWelcomeBackCardStaysUntilThePlayerClosesIt) {
  CreateHouseEngine();
  auto consentService = std::make_unique<eng::ScriptedConsentService>();
  consent = consentService.get();
  engine->setConsentService(std::move(consentService));
  StartScript* start = StartAllowed();
  ASSERT_TRUE(FramesUntil([&] { return start->appOpenAd != nullptr; }, 60 * 12));
  ASSERT_TRUE(FramesUntil([&] { return engine->sceneName() == "Menu"; }, 60 * 10));
  Frames(2);
  for (auto type : {eng::InputEvent::Type::Pause, eng::InputEvent::Type::Resume}) {
    Input().push({.type = type});
    Input().nextFrame();
    Frames(1);
  }
  ASSERT_NE(Card(), nullptr) << "the app-open card shows on the way back";
  eng::GameObject* card = Find("AdCard");
  engine->log().clearHistory();
  Frames(60 * 20);
  EXPECT_EQ(Find("AdCard"), card) << "still the same card twenty seconds on";
  EXPECT_FALSE(Logged("App open ad loaded")) << "nothing was asked for while it showed";
  Card()->Close();  // its count ran out long ago
  Frames(1);
  EXPECT_EQ(Find("AdCard"), nullptr);
  EXPECT_TRUE(Logged("App open ad full screen content closed."));
}

TEST_F(HouseAds, ALoadAnswersAfterTheSimulatedDelayWithAPromotion) {
  CreateHouseEngine();
  Open("Menu");
  int frames = 0;
  auto ad = Load(AdFormat::Interstitial, "house-interstitial", &frames);
  ASSERT_NE(ad, nullptr);
  EXPECT_NEAR(frames, 48, 2);  // 0.8 s
  EXPECT_TRUE(ad->canShow());
  EXPECT_NE(ad->responseInfo().find("unit house-interstitial"), std::string::npos);
  // The promotions take turns.
  EXPECT_NE(Load(AdFormat::Interstitial, "house-interstitial")->responseInfo(), ad->responseInfo());
}

TEST_F(HouseAds, ToldToFailEveryLoadFailsAndAnEmptyUnitAlwaysDoes) {
  CreateHouseEngine();
  Open("Menu");
  std::optional<eng::ServiceError> error;
  EXPECT_EQ(Load(AdFormat::Rewarded, "", nullptr, &error), nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Invalid request: the ad unit id is empty.");
  client->setFailLoads(true);
  EXPECT_EQ(Load(AdFormat::AppOpen, "house-app-open", nullptr, &error), nullptr);
  EXPECT_EQ(error->text(), "code 3: No ad to show.");
  std::vector<std::string> seen;
  auto banner = LoadBanner(seen);
  Frames(60);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed No ad to show."}));
  EXPECT_FALSE(Shown("AdBanner"));
  client->setFailLoads(false);
  EXPECT_NE(Load(AdFormat::AppOpen, "house-app-open"), nullptr);
}

TEST_F(HouseAds, AnInterstitialOpensCountsDownAndClosesOnlyAfterItsCount) {
  CreateHouseEngine();
  Open("Menu");
  auto ad = Load(AdFormat::Interstitial, "house-interstitial");
  Record(*ad);
  ad->show({});
  EXPECT_FALSE(ad->canShow());
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
  EXPECT_EQ(Text("AdCard/Card/Count/Text"), "3");
  EXPECT_FALSE(Shown("AdCard/Card/PbClose"));
  // The dimmer takes taps meant for the menu beneath.
  Tap("MenuGroup/Canvas/PbEasy");
  EXPECT_EQ(engine->sceneName(), "Menu");
  ASSERT_NE(Card(), nullptr);
  Card()->Close();  // too early: nothing happens
  EXPECT_TRUE(Shown("AdCard"));
  Frames(3 * 60);
  EXPECT_FALSE(Shown("AdCard/Card/Count"));
  Tap("AdCard/Card/PbClose");
  EXPECT_FALSE(Shown("AdCard"));
  EXPECT_EQ(events.back(), "closed");
  ad->show({});
  EXPECT_EQ(events.back(), "failed The ad has already been shown.");
}

// Back belongs to the card while it shows: it never quits the menu beneath, and closes the card once it may.
TEST_F(HouseAds, EscapeOnACardClosesItAfterItsCountAndNeverReachesTheMenu) {
  CreateHouseEngine();
  Open("Menu");
  auto ad = Load(AdFormat::Interstitial, "house-interstitial");
  Record(*ad);
  ad->show({});
  Frames(1);
  Escape();
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(Shown("AdCard"));
  Frames(3 * 60);
  Escape();
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_FALSE(Shown("AdCard"));
  EXPECT_EQ(events.back(), "closed");
  Escape();  // with the card gone, Escape is the menu's again
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(HouseAds, TheCallToActionIsAClickThatClosesTheCard) {
  CreateHouseEngine();
  Open("Menu");
  auto ad = Load(AdFormat::AppOpen, "house-app-open");
  Record(*ad);
  ad->show({});
  Frames(1);
  Tap("AdCard/Card/PbAction");
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD", "clicked", "closed"}));
  EXPECT_FALSE(Shown("AdCard"));
}

TEST_F(HouseAds, ARewardedCardGrantsItsRewardWhenTheCountRunsOut) {
  CreateHouseEngine();
  Open("Menu");
  auto ad = Load(AdFormat::Rewarded, "house-rewarded");
  std::optional<eng::Reward> reward;
  ad->show([&](const eng::Reward& r) { reward = r; });
  Frames(4 * 60);
  EXPECT_FALSE(reward);
  Frames(62);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->amount, client->settings().reward.amount);
  EXPECT_EQ(reward->type, client->settings().reward.type);
}

TEST_F(HouseAds, ADestroyedCardGoesWithoutAClosedEventAndASecondCardCannotOpen) {
  CreateHouseEngine();
  Open("Menu");
  auto first = Load(AdFormat::Interstitial, "house-interstitial");
  auto second = Load(AdFormat::AppOpen, "house-app-open");
  Record(*first);
  first->show({});
  Record(*second);
  second->show({});
  EXPECT_EQ(events.back(), "failed Another full screen ad is showing.");
  EXPECT_TRUE(second->canShow());
  first->destroy();
  Frames(1);
  EXPECT_FALSE(Shown("AdCard"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "closed"), 0);
  second->show({});
  EXPECT_TRUE(Shown("AdCard"));
  EXPECT_FALSE(first->canShow());
}

TEST_F(HouseAds, ACardOutlivesSceneLoadsAndFitsAWideWindow) {
  CreateHouseEngine({1920.0f, 1080.0f});
  Open("Menu");
  Load(AdFormat::Interstitial, "house-interstitial")->show({});
  engine->loadScene("LevelChallenge");
  Frames(2);
  ASSERT_TRUE(Shown("AdCard/Card/Panel"));
  const eng::Vec4 r = Find("AdCard/Card/Panel")->getComponent<eng::UiRect>()->screenRect();
  EXPECT_GE(r.y, 0.0f);
  EXPECT_LE(r.y + r.w, 1080.0f);
}

TEST_F(HouseAds, TheBannerShowsInTheMenuAndLevelSelectionOnlyAndCountsOneImpression) {
  CreateHouseEngine();
  Open("Menu");
  std::vector<std::string> seen;
  auto banner = LoadBanner(seen);
  Frames(47);
  EXPECT_TRUE(seen.empty());
  Frames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression", "paid"}));
  EXPECT_TRUE(Shown("AdBanner/Strip"));
  for (const char* scene : {"LevelChallenge", "Elsewhere", "Menu"}) {
    engine->loadScene(scene);
    Frames(2);
    EXPECT_EQ(Shown("AdBanner/Strip"), std::string(scene) != "Elsewhere") << scene;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "impression"), 1);
  banner->destroy();
  Frames(1);
  EXPECT_FALSE(Shown("AdBanner"));
}

// The banner outlives the scenes it shows on: a change of language letters it anew in the same frame.
TEST_F(HouseAds, TheBannerSpeaksANewLanguageAtOnce) {
  CreateHouseEngine();
  Open("Menu");
  std::vector<std::string> seen;
  auto banner = LoadBanner(seen);
  Frames(60);
  ASSERT_EQ(Text("AdBanner/Strip/PbOpen/Text"), "Open");
  GameSettings::ApplyLanguage(*engine, texts::Language::Simplified);
  Frames(1);
  EXPECT_EQ(Text("AdBanner/Strip/PbOpen/Text"), "打开");
  EXPECT_EQ(Text("AdBanner/Strip/Subline"), "三消方块 · 点击查看");
  GameSettings::ApplyLanguage(*engine, texts::Language::Traditional);
  Frames(1);
  EXPECT_EQ(Text("AdBanner/Strip/PbOpen/Text"), "打開");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "impression"), 1);  // the same banner, seen once
}

TEST_F(HouseAds, ATapOnTheBannerOpensItsPromotionFullScreen) {
  CreateHouseEngine();
  Open("Menu");
  std::vector<std::string> seen;
  auto banner = LoadBanner(seen);
  Frames(60);
  Tap("AdBanner/Strip");
  EXPECT_TRUE(Shown("AdCard/Card/PbClose"));  // a landing page closes at once
  Tap("AdCard/Card/PbClose");
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened", "closed"}));
}

struct RoomCase {
  const char* what;
  const char* scene;
  eng::Vec2 screen;
  bool savedGame;  // the menu's Continue button shows
};

class BannerRoom : public HouseAds, public ::testing::WithParamInterface<RoomCase> {};

// Wherever the strip shows, it overlaps no button and no button's caption.
TEST_P(BannerRoom, TheStripNeverCoversAButton) {
  const RoomCase& c = GetParam();
  CreateHouseEngine(c.screen);
  if (c.savedGame) StoreSlot(0, now, 0, 4);
  Open(c.scene);
  std::vector<std::string> seen;
  auto banner = LoadBanner(seen);
  Frames(60);
  eng::GameObject* strip = Find("AdBanner/Strip");
  // A phone-shaped window has room for it; elsewhere it may have to stay away.
  if (c.screen.y > c.screen.x) {
    EXPECT_NE(strip, nullptr);
  }
  if (!strip) return;
  const eng::Vec4 s = strip->getComponent<eng::UiRect>()->screenRect();
  EXPECT_NEAR(s.y, 0.0f, 0.5f);
  EXPECT_NEAR(s.z, c.screen.x, 0.5f);
  int buttons = 0;
  for (eng::UiButton* button : engine->scene().findAll<eng::UiButton>()) {
    eng::GameObject* object = button->gameObject();
    if (!object->activeInHierarchy() || object == strip || object->parent() == strip) continue;
    ++buttons;
    object->visit([&](eng::GameObject& part) {
      const auto* rect = part.activeInHierarchy() ? part.getComponent<eng::UiRect>() : nullptr;
      if (rect) {
        EXPECT_GE(rect->screenRect().y, s.y + s.w) << part.name() << " under " << object->name();
      }
    });
  }
  EXPECT_GT(buttons, 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerRoom,
                         ::testing::Values(RoomCase{"MenuPhone", "Menu", {540.0f, 960.0f}, false},
                                           RoomCase{"MenuWithContinue", "Menu", {540.0f, 960.0f}, true},
                                           RoomCase{"MenuReference", "Menu", {1080.0f, 1920.0f}, true},
                                           RoomCase{"MenuTallPhone", "Menu", {1125.0f, 2436.0f}, false},
                                           RoomCase{"LevelsPhone", "LevelChallenge", {540.0f, 960.0f}, false},
                                           RoomCase{"LevelsTallPhone", "LevelChallenge", {1125.0f, 2436.0f}, false},
                                           RoomCase{"MenuLandscape", "Menu", {960.0f, 540.0f}, false},
                                           RoomCase{"LevelsLandscape", "LevelChallenge", {1920.0f, 1080.0f}, false}),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace adstest
