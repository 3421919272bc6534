// --ads chooses the advertising client; the consent service always answers from the store.
#include "ads/house_ad_client.h"
#include "ads_fixture.h"
#include "engine/ads/null_ad_client.h"

namespace adstest {
namespace {

using AdsOption = AdsFixture;

TEST_F(AdsOption, HouseOrNoneAndNoneByDefaultWithoutAWindow) {
  const struct {
    std::map<std::string, std::string> options;
    bool house;
  } cases[] = {{{}, false}, {{{"--ads", "none"}}, false}, {{{"--ads", "house"}}, true}};
  for (const auto& c : cases) {
    CreateEngine();
    ASSERT_EQ(ApplyGameOptions(*engine, c.options), "");
    EXPECT_EQ(dynamic_cast<HouseAdClient*>(&engine->ads()) != nullptr, c.house);
    EXPECT_EQ(dynamic_cast<eng::NullAdClient*>(&engine->ads()) != nullptr, !c.house);
    EXPECT_NE(dynamic_cast<LocalConsentService*>(&engine->consent()), nullptr);
  }
}

TEST_F(AdsOption, AnythingElseIsAnError) {
  CreateEngine();
  EXPECT_EQ(ApplyGameOptions(*engine, {{"--ads", "admob"}}), "--ads expects house or none, got 'admob'");
}

// Headless runs without advertisements still go through the consent flow; every load fails quietly.
TEST_F(AdsOption, WithNoneEveryLoadFailsWithAnErrorText) {
  CreateEngine();
  ASSERT_EQ(ApplyGameOptions(*engine, {{"--ads", "none"}}), "");
  Prefs().setInt(LocalConsentService::kAnswerKey, LocalConsentService::kAllowed);
  Prefs().setInt(LocalConsentService::kTextVersionKey, LocalConsentService::kTextVersion);
  Open("Start");
  ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }), 0);
  ASSERT_GE(FramesUntil([&] { return Logged("App open ad failed to load"); }, 10 * 60), 0);
  EXPECT_TRUE(LoggedError("Banner view failed to load an ad with error : " + eng::NullAdClient::NoAds().text()));
  EXPECT_TRUE(LoggedError("App open ad failed to load an ad with error : " + eng::NullAdClient::NoAds().text()));
}

}  // namespace
}  // namespace adstest
