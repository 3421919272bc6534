// The game's own consent service and its dialog, over the real preference
// store and the real start scene and menu: asked once, the answer kept, asked
// again from the privacy button, and nothing requested after "Don't allow".
#include "ads_fixture.h"
#include "scenes/menu_scenes.h"

namespace adstest {
namespace {

class LocalConsent : public AdsFixture {
 protected:
  void StoreAnswer(int answer, int version = LocalConsentService::kTextVersion) {
    Prefs().setInt(LocalConsentService::kAnswerKey, answer);
    Prefs().setInt(LocalConsentService::kTextVersionKey, version);
  }
  bool DialogShown() { return Shown("ConsentDialog"); }
  int FramesToMenu(int limit = 3000) {
    return FramesUntil([&] { return engine->sceneName() == "Menu"; }, limit);
  }
};

TEST_F(LocalConsent, AFirstRunAsksAndAllowReachesTheMenuAboutOneSecondLater) {
  CreateLocalConsentEngine();
  engine->loadScene(kFirstSceneName);
  ASSERT_GE(FramesUntil([&] { return DialogShown(); }, 30), 0);
  EXPECT_EQ(engine->sceneName(), "Start");
  EXPECT_TRUE(Shown("ConsentDialog/Card/PbDeny"));
  Tap("ConsentDialog/Card/PbAllow");
  EXPECT_EQ(Prefs().getInt(LocalConsentService::kAnswerKey), LocalConsentService::kAllowed);
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(Logged("A2 True"));
  EXPECT_NEAR(FramesToMenu(), 60, 2);
  Frames(20);
  EXPECT_TRUE(Shown("MenuGroup/Canvas/PbPrivacy"));
  EXPECT_EQ(ads->banners.size(), 1u);
}

// The question waits for its answer: Escape neither closes it nor quits the menu beneath.
TEST_F(LocalConsent, EscapeOnTheDialogOverTheMenuDoesNothing) {
  CreateLocalConsentEngine();
  StoreAnswer(LocalConsentService::kRefused);
  OpenStart();
  ASSERT_GE(FramesToMenu(), 0);
  Frames(30);
  Tap("MenuGroup/Canvas/PbPrivacy");
  Frames(3);
  ASSERT_TRUE(DialogShown());
  Escape();
  Frames(3);
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(DialogShown());
}

struct StoredCase {
  const char* what;
  int answer, version;
  bool asks;
};

class StoredAnswer : public LocalConsent, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredAnswer, AsksOnlyWithoutAnAnswerToTheCurrentText) {
  CreateLocalConsentEngine();
  if (GetParam().answer >= 0) StoreAnswer(GetParam().answer, GetParam().version);
  OpenStart();
  Frames(5);
  EXPECT_EQ(DialogShown(), GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredAnswer,
                         ::testing::Values(StoredCase{"Nothing", -1, 0, true}, StoredCase{"Allowed", 1, 1, false},
                                           StoredCase{"Refused", 2, 1, false},
                                           StoredCase{"AllowedToAnOlderText", 1, 0, true},
                                           StoredCase{"Garbage", 7, 1, true}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.what); });

TEST_F(LocalConsent, ASecondRunStartsFromTheStoredYesWithoutAsking) {
  CreateLocalConsentEngine();
  StoreAnswer(LocalConsentService::kAllowed);
  OpenStart();
  EXPECT_NEAR(FramesToMenu(), 63, 3);
  EXPECT_FALSE(Logged("Consent answered"));
}

TEST_F(LocalConsent, DontAllowIsKeptAndNoAdvertisementIsEverRequested) {
  CreateLocalConsentEngine();
  OpenStart();
  ASSERT_GE(FramesUntil([&] { return DialogShown(); }, 30), 0);
  Tap("ConsentDialog/Card/PbDeny");
  EXPECT_EQ(Prefs().getInt(LocalConsentService::kAnswerKey), LocalConsentService::kRefused);
  EXPECT_NEAR(FramesToMenu(), 7 * 60 - 4, 3);  // the start runs its full seven seconds
  Frames(40 * 60);
  StartScript::InterstitialReloadFlag = StartScript::InterstitialShowFlag = true;
  Frames(60);
  EXPECT_TRUE(ads->loads.empty());
  EXPECT_TRUE(ads->banners.empty());
  for (const char* part : {"Request", "Reload", "Banner", "Interstitial", "App open"})
    EXPECT_FALSE(Logged(part)) << part;
  EXPECT_TRUE(Shown("MenuGroup/Canvas/PbPrivacy"));  // so the player can change it
}

TEST_F(LocalConsent, ThePrivacyButtonAsksAgainAndAnAllowBringsTheBannerWithoutAReload) {
  CreateLocalConsentEngine();
  StoreAnswer(LocalConsentService::kRefused);
  OpenStart();
  ASSERT_GE(FramesToMenu(), 0);
  Frames(30);
  eng::Scene* menu = &engine->scene();
  Tap("MenuGroup/Canvas/PbPrivacy");
  Frames(3);
  EXPECT_FALSE(Prefs().hasKey(LocalConsentService::kAnswerKey));
  ASSERT_TRUE(DialogShown());
  // The dialog is modal: the menu's buttons beneath it do nothing.
  Tap("MenuGroup/Canvas/PbEasy");
  EXPECT_EQ(engine->sceneName(), "Menu");
  Tap("ConsentDialog/Card/PbAllow");
  Frames(120);
  EXPECT_EQ(&engine->scene(), menu);
  EXPECT_EQ(ads->banners.size(), 1u);
}

TEST_F(LocalConsent, AnUnansweredDialogStaysOverTheMenu) {
  CreateLocalConsentEngine();
  OpenStart();
  ASSERT_GE(FramesToMenu(), 0);
  Frames(30);
  EXPECT_TRUE(DialogShown());
  Tap("ConsentDialog/Card/PbAllow");
  EXPECT_TRUE(Logged("A2 True"));
  Frames(120);
  EXPECT_EQ(ads->banners.size(), 1u);
}

TEST_F(LocalConsent, TheDialogSpeaksChineseInChinese) {
  CreateLocalConsentEngine("ChineseTraditional");
  OpenStart();
  ASSERT_GE(FramesUntil([&] { return DialogShown(); }, 30), 0);
  EXPECT_EQ(Text("ConsentDialog/Card/Title"), "你的隱私");
  EXPECT_EQ(Text("ConsentDialog/Card/PbAllow/Text"), "允許");
  EXPECT_EQ(Text("ConsentDialog/Card/PbDeny/Text"), "不允許");
}

}  // namespace
}  // namespace adstest
