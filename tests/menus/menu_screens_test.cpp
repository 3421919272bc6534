// The menus in a real window under Xvfb: the main menu, level selection with
// records, and the saved-game list in Chinese. The pictures are kept in the
// working folder for a look, and checked for what each must show.
#include "common/screen_luma.h"
#include "common/window_services.h"
#include "menu_fixture.h"

namespace menutest {
namespace {

using screentest::Luma;
using screentest::LumaOf;

class MenuScreens : public MenuFixture {
 protected:
  // A 540 × 960 window with the GL renderer, scripted input, a fixed clock and a memory store.
  bool OpenWindow(const std::string& language = "English") {
    auto services = screentest::WindowServices("Tripile menus", language);
    if (!services) return false;
    engine = std::make_unique<eng::Engine>(std::move(*services));
    engine->setNow([this] { return now; });
    RegisterGame(*engine);
    return true;
  }
  void StoreRecords() {
    Prefs().setInt("RunMaxLevel", 26);
    for (int level = 0; level < 26; ++level) {
      Prefs().setInt("RecordBest0_" + std::to_string(level), 90 + 30 * (level % 7));
      Prefs().setInt("RecordCount0_" + std::to_string(level), 1 + level % 3);
    }
    Prefs().setInt("CurrentLevel0", 25);
    Prefs().setInt("SelPage0", 1);
  }
};

TEST_F(MenuScreens, Menu) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  StoreSlot(1, now, 0, 12);
  Open("Menu");
  Frames(30);
  ASSERT_TRUE(engine->renderer().screenshot("menu_main.png"));
  // The title picture stands out from the plain backdrop beside it.
  EXPECT_GT(LumaOf("menu_main.png", 0.25f, 0.12f, 0.75f, 0.25f).spread,
            LumaOf("menu_main.png", 0.0f, 0.55f, 0.12f, 0.65f).spread + 20.0f);
  Tap("MenuGroup/Canvas/PbHelp");
  Frames(10);
  ASSERT_TRUE(engine->renderer().screenshot("menu_help.png"));
  // The cream help card covers the middle of the screen.
  EXPECT_GT(LumaOf("menu_help.png", 0.2f, 0.45f, 0.8f, 0.55f).mean,
            LumaOf("menu_main.png", 0.2f, 0.45f, 0.8f, 0.55f).mean + 40.0f);
}

TEST_F(MenuScreens, LevelChallenge) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  StoreRecords();
  MenuScript::SelDiff = 0;
  Open("LevelChallenge");
  Frames(30);
  ASSERT_TRUE(engine->renderer().screenshot("menu_levels.png"));
  // Page 2: levels 21 to 26 are open honey tiles, the rest dim plates.
  const Luma open = LumaOf("menu_levels.png", 0.07f, 0.17f, 0.25f, 0.27f);
  const Luma locked = LumaOf("menu_levels.png", 0.07f, 0.70f, 0.25f, 0.80f);
  EXPECT_GT(open.mean, locked.mean + 30.0f);
}

TEST_F(MenuScreens, SavedGamesInChinese) {
  if (!OpenWindow("ChineseTraditional")) GTEST_SKIP() << "no window";
  StartScript::LangZhFlag = true;
  StoreSlot(0, {2026, 1, 5, 20, 15, 0}, 0, 12);
  StoreSlot(3, {2026, 1, 6, 8, 30, 45}, 1, 40);
  StoreSlot(4, {2025, 12, 30, 22, 1, 2}, 0, 3);
  Open("Menu");
  Frames(2);
  Tap("MenuGroup/Canvas/PbContinue");
  Frames(20);
  ASSERT_TRUE(engine->renderer().screenshot("menu_saved_zh.png"));
  // Three rows with text on the card, then plain card beneath them.
  EXPECT_GT(LumaOf("menu_saved_zh.png", 0.15f, 0.33f, 0.85f, 0.38f).spread,
            LumaOf("menu_saved_zh.png", 0.15f, 0.66f, 0.85f, 0.70f).spread + 10.0f);
}

}  // namespace
}  // namespace menutest
