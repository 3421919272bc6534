// The screens in each of the game's languages in a real window under Xvfb: the
// menu, the settings page, the help page, a level in play and an
// advertisement's card, in English, Simplified and Traditional Chinese. Each
// picture is kept in the working folder to be looked at (every text whole
// inside its card, no character drawn as a box); what a test can tell is
// checked here: every text is the catalogue's, and Chinese is drawn in its own
// script's face.
#include "ads/house_ad_card.h"
#include "ads/house_promotion.h"
#include "common/screen_luma.h"
#include "common/window_services.h"
#include "menu_fixture.h"
#include "state/game_texts.h"
#include "play/first_play_guide.h"
#include "play/play_script.h"

namespace menutest {
namespace {

struct LanguageCase {
  const char* system;  // the system language the game starts in
  const char* suffix;  // of the pictures kept
  texts::Language language;
  eng::HanScript script;
};

class LanguageScreens : public MenuFixture, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  bool OpenWindow() {
    auto services = screentest::WindowServices("Tripile languages", GetParam().system);
    if (!services) return false;
    engine = std::make_unique<eng::Engine>(std::move(*services));
    engine->setNow([this] { return now; });
    RegisterGame(*engine);
    return true;
  }
  std::string Shot(const std::string& what) {
    const std::string file = "language_" + what + "_" + GetParam().suffix + ".png";
    EXPECT_TRUE(engine->renderer().screenshot(file)) << file;
    return file;
  }
};

TEST_P(LanguageScreens, MenuSettingsHelpPlayAndCard) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  const LanguageCase& c = GetParam();
  StoreSlot(0, now, 0, 4);
  Open("Start");
  ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }, 60 * 10), 0);
  Frames(30);
  EXPECT_EQ(GameLanguage(), c.language);
  EXPECT_EQ(engine->hanScript(), c.script);
  EXPECT_EQ(Text("MenuGroup/Canvas/Tagline"), texts::Text(c.language, "Match three. Clear the piles."));
  // The title's colours stand out from the plain backdrop beside it.
  const std::string menu = Shot("menu");
  EXPECT_GT(screentest::LumaOf(menu, 0.25f, 0.12f, 0.75f, 0.25f).spread,
            screentest::LumaOf(menu, 0.0f, 0.55f, 0.12f, 0.65f).spread + 20.0f);

  Tap("MenuGroup/Canvas/PbSettings");
  Frames(10);
  EXPECT_EQ(Text("MenuGroup/Settings/Canvas/Title"), texts::Text(c.language, "Settings"));
  Shot("settings");
  Tap("MenuGroup/Settings/Canvas/PbDone");
  Frames(30);

  Tap("MenuGroup/Canvas/PbHelp");
  Frames(10);
  EXPECT_EQ(Text("MenuGroup/Canvas/HelpImage/TextTitle"), texts::Text(c.language, "How to play"));
  Shot("help");
  Frames(80);
  Tap("MenuGroup/Canvas/HelpImage/PbHelpClose");
  Frames(30);

  engine->prefs().setInt(FirstPlayGuide::kKey, 1);
  MenuScript::SelDiff = 0;
  MenuScript::SelLevelB = 2;
  engine->loadScene("MainGame");
  auto play = [&] { return engine->scene().findAll<PlayScript>().front(); };
  ASSERT_GE(FramesUntil([&] { return play()->RunStep == 2102 && play()->BusyTime <= 0.0f; }, 1200), 0);
  Frames(20);
  Shot("play");

  HouseAdCard::Setup card;
  card.promotion = &HousePromotions()[1];
  card.header = Tr("ALSO IN TRIPILE");
  card.closeCount = 0.0f;
  HouseAdCard::Open(*engine, card);
  Frames(10);
  EXPECT_EQ(Text("AdCard/Card/Title"), texts::Text(c.language, HousePromotions()[1].title));
  Shot("card");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageScreens,
    ::testing::Values(LanguageCase{"English", "en", texts::Language::English, eng::HanScript::Traditional},
                      LanguageCase{"ChineseSimplified", "zh_hans", texts::Language::Simplified,
                                   eng::HanScript::Simplified},
                      LanguageCase{"ChineseTraditional", "zh_hant", texts::Language::Traditional,
                                   eng::HanScript::Traditional}),
    [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace menutest
