// The consent dialog and the house advertisements in a real window under Xvfb:
// the dialog in English and in Chinese, the banner on the menu, an
// interstitial card before and after its count; and the window's focus events
// reaching the controller. The pictures are kept in the working folder for a look.
#include <SDL.h>

#include "ads/house_ad_client.h"
#include "ads_fixture.h"
#include "common/screen_luma.h"
#include "common/window_services.h"

namespace adstest {
namespace {

using screentest::LumaOf;

// The window's own events as the input, as the game reads them.
class WindowEvents : public eng::IInputSource {
 public:
  explicit WindowEvents(eng::SdlWindow& window) : window_(window) {}
  std::vector<eng::InputEvent> poll() override { return window_.poll(); }

 private:
  eng::SdlWindow& window_;
};

class AdScreens : public AdsFixture {
 protected:
  // The window; it is also the input source when asked (else scripted input drives it).
  bool OpenWindow(const std::string& language = "English", bool windowInput = false) {
    auto services = screentest::WindowServices("Tripile ads", language);
    if (!services) return false;
    if (windowInput) services->input = std::make_unique<WindowEvents>(static_cast<eng::SdlWindow&>(*services->window));
    engine = std::make_unique<eng::Engine>(std::move(*services));
    engine->setNow([this] { return now; });
    RegisterGame(*engine);
    return true;
  }
  void UseHouseAds() {
    auto client = std::make_unique<HouseAdClient>(*engine);
    house = client.get();
    engine->setAdClient(std::move(client));
  }
  void UseLocalConsent(bool allowed) {
    engine->setConsentService(std::make_unique<LocalConsentService>(*engine));
    if (!allowed) return;
    Prefs().setInt(LocalConsentService::kAnswerKey, LocalConsentService::kAllowed);
    Prefs().setInt(LocalConsentService::kTextVersionKey, LocalConsentService::kTextVersion);
  }
  bool Screenshot(const std::string& file) { return engine->renderer().screenshot(file); }
  void ConsentDialog(const std::string& language, const std::string& file) {
    if (!OpenWindow(language)) GTEST_SKIP() << "no window";
    InstallScriptedAds();
    UseLocalConsent(false);
    Open("Start");
    Frames(30);
    ASSERT_TRUE(Shown("ConsentDialog"));
    ASSERT_TRUE(Screenshot(file));
    // A cream card over a dimmed start scene, with a text block and the two buttons on it.
    EXPECT_GT(LumaOf(file, 0.2f, 0.36f, 0.8f, 0.40f).mean, 200.0f);
    EXPECT_GT(LumaOf(file, 0.15f, 0.34f, 0.85f, 0.58f).spread, 20.0f);
    EXPECT_LT(LumaOf(file, 0.0f, 0.02f, 1.0f, 0.08f).mean, 60.0f);
    EXPECT_LT(LumaOf(file, 0.3f, 0.69f, 0.7f, 0.73f).mean, 170.0f);  // the green Allow
  }

  HouseAdClient* house = nullptr;
};

TEST_F(AdScreens, ConsentDialogInEnglish) { ConsentDialog("English", "ads_consent_en.png"); }

TEST_F(AdScreens, ConsentDialogInChinese) { ConsentDialog("ChineseTraditional", "ads_consent_zh.png"); }

TEST_F(AdScreens, BannerOnTheMenu) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  UseHouseAds();
  UseLocalConsent(true);
  StoreSlot(0, now, 0, 12);  // with Continue, the menu's fullest layout
  Open("Start");
  ASSERT_GE(FramesUntil([&] { return Shown("AdBanner/Strip"); }, 4 * 60), 0);
  Frames(20);
  ASSERT_EQ(engine->sceneName(), "Menu");
  ASSERT_TRUE(Screenshot("ads_banner_menu.png"));
  // A dark strip with a light headline along the bottom edge, the style buttons' captions above it.
  const auto strip = LumaOf("ads_banner_menu.png", 0.0f, 0.95f, 1.0f, 1.0f);
  EXPECT_GT(strip.spread, 25.0f);
  EXPECT_LT(LumaOf("ads_banner_menu.png", 0.0f, 0.99f, 0.05f, 1.0f).mean, 40.0f);
  EXPECT_GT(LumaOf("ads_banner_menu.png", 0.15f, 0.91f, 0.85f, 0.94f).spread, 20.0f);
}

TEST_F(AdScreens, InterstitialCard) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  UseHouseAds();
  Open("Menu");
  std::shared_ptr<eng::FullScreenAd> ad;
  house->load(AdFormat::Interstitial, "house-interstitial", {},
              [&](std::shared_ptr<eng::FullScreenAd> loaded, std::optional<eng::ServiceError>) { ad = loaded; });
  ASSERT_GE(FramesUntil([&] { return ad != nullptr; }, 120), 0);
  ad->show({});
  Frames(20);
  ASSERT_TRUE(Screenshot("ads_interstitial.png"));
  EXPECT_FALSE(Shown("AdCard/Card/PbClose"));
  Frames(3 * 60);
  ASSERT_TRUE(Shown("AdCard/Card/PbClose"));
  ASSERT_TRUE(Screenshot("ads_interstitial_closable.png"));
  // The card's paper, a picture stage in the middle, and a dimmed menu round it.
  EXPECT_GT(LumaOf("ads_interstitial.png", 0.2f, 0.64f, 0.8f, 0.66f).mean, 200.0f);
  EXPECT_GT(LumaOf("ads_interstitial.png", 0.15f, 0.28f, 0.85f, 0.44f).spread, 25.0f);
  EXPECT_LT(LumaOf("ads_interstitial.png", 0.0f, 0.0f, 1.0f, 0.1f).mean, 60.0f);
}

// The window's own focus events, as SDL reports them, reach the controller's handler.
TEST_F(AdScreens, WindowFocusReachesTheAppStateHandler) {
  if (!OpenWindow("English", true)) GTEST_SKIP() << "no window";
  InstallScriptedAds();
  auto owned = std::make_unique<eng::ScriptedConsentService>();
  consent = owned.get();
  engine->setConsentService(std::move(owned));
  Open("Start");
  AnswerAllowed();
  Frames(5);
  auto push = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  // Focus and minimise come together: one background, one foreground.
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_MINIMIZED);
  Frames(2);
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(2);
  EXPECT_TRUE(LoggedInOrder({"App State is Background", "App State is Foreground"}));
  EXPECT_EQ(CountLogged("App State is "), 2);
}

}  // namespace
}  // namespace adstest
