// The menus in a real window under Xvfb: the main menu, level selection with
// records, the saved-game list in Chinese, the settings page in both languages,
// the About page, the daily puzzle, statistics and import pages at every kind of
// window size, and the menu and the level grid in a landscape window. The pictures are kept in the
// working folder for a look, and checked for what each must show.
#include "common/screen_luma.h"
#include "common/window_services.h"
#include "menu_fixture.h"
#include "menus/game_statistics.h"
#include "menus/progress_import.h"
#include "menus/stats_page.h"
#include "state/game_texts.h"

namespace menutest {
namespace {

using screentest::Luma;
using screentest::LumaOf;

class MenuScreens : public MenuFixture {
 protected:
  // A window (540 × 960 unless told) with the GL renderer, scripted input, a fixed clock and a memory store.
  bool OpenWindow(const std::string& language = "English", eng::Vec2 size = {540.0f, 960.0f}) {
    auto services = screentest::WindowServices("Tripile menus", language, size);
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

// A landscape window: the title and the styles on the left, the choices on the right.
TEST_F(MenuScreens, MenuLandscape) {
  if (!OpenWindow("English", {900.0f, 600.0f})) GTEST_SKIP() << "no window";
  StoreSlot(1, now, 0, 12);
  Open("Menu");
  Frames(30);
  ASSERT_TRUE(engine->renderer().screenshot("menu_landscape.png"));
  const float plain = LumaOf("menu_landscape.png", 0.45f, 0.45f, 0.52f, 0.60f).spread;
  EXPECT_GT(LumaOf("menu_landscape.png", 0.08f, 0.10f, 0.45f, 0.40f).spread, plain + 20.0f);  // the title
  EXPECT_GT(LumaOf("menu_landscape.png", 0.56f, 0.15f, 0.94f, 0.65f).spread, plain + 20.0f);  // the pills
  EXPECT_GT(LumaOf("menu_landscape.png", 0.05f, 0.70f, 0.45f, 0.92f).spread, plain + 15.0f);  // the styles
}

// The level grid in landscape: four columns of five rows between the side columns.
TEST_F(MenuScreens, LevelGridLandscape) {
  if (!OpenWindow("English", {900.0f, 600.0f})) GTEST_SKIP() << "no window";
  StoreRecords();
  MenuScript::SelDiff = 0;
  Open("LevelChallenge");
  Frames(30);
  ASSERT_TRUE(engine->renderer().screenshot("menu_levels_landscape.png"));
  // Page 2: levels 21 to 26 open (the first row and two of the second), the rest dim plates.
  const Luma open = LumaOf("menu_levels_landscape.png", 0.28f, 0.05f, 0.72f, 0.17f);
  const Luma locked = LumaOf("menu_levels_landscape.png", 0.28f, 0.82f, 0.72f, 0.95f);
  EXPECT_GT(open.mean, locked.mean + 25.0f);
  // Every row of the grid is on the screen: the lowest is there too, above the window's edge.
  EXPECT_GT(locked.spread, 8.0f);
}

// The settings page on its cream card: the title, a label and a control on every row.
void ExpectSettingsCard(const std::string& file) {
  // Between the first row's label and its switch: plain card.
  const Luma card = LumaOf(file, 0.30f, 0.18f, 0.55f, 0.21f);
  EXPECT_GT(card.mean, 180.0f) << file << ": the cream card";
  EXPECT_GT(LumaOf(file, 0.35f, 0.10f, 0.65f, 0.145f).spread, card.spread + 20.0f) << file << ": the title";
}

TEST_F(MenuScreens, SettingsInEnglish) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  Open("Menu");
  Tap("MenuGroup/Canvas/PbSettings");
  Frames(20);
  ASSERT_TRUE(engine->renderer().screenshot("menu_settings_en.png"));
  ExpectSettingsCard("menu_settings_en.png");
  // The labels down the left of the card, the switches and the slider on the right.
  EXPECT_GT(LumaOf("menu_settings_en.png", 0.12f, 0.22f, 0.40f, 0.70f).spread, 30.0f);
  EXPECT_GT(LumaOf("menu_settings_en.png", 0.62f, 0.22f, 0.88f, 0.62f).spread, 30.0f);
}

TEST_F(MenuScreens, SettingsInChineseLandscape) {
  if (!OpenWindow("ChineseTraditional", {900.0f, 600.0f})) GTEST_SKIP() << "no window";
  StartScript::LangZhFlag = true;
  Open("Menu");
  Tap("MenuGroup/Canvas/PbSettings");
  Frames(20);
  ASSERT_TRUE(engine->renderer().screenshot("menu_settings_zh.png"));
  EXPECT_GT(LumaOf("menu_settings_zh.png", 0.45f, 0.66f, 0.55f, 0.68f).mean, 180.0f) << "the cream card";
  // Two columns of rows.
  EXPECT_GT(LumaOf("menu_settings_zh.png", 0.05f, 0.28f, 0.48f, 0.68f).spread, 30.0f);
  EXPECT_GT(LumaOf("menu_settings_zh.png", 0.52f, 0.28f, 0.95f, 0.68f).spread, 30.0f);
}

// The About page over the settings: the licences in lines of text on the cream card.
TEST_F(MenuScreens, AboutInEnglish) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  Open("Menu");
  Tap("MenuGroup/Canvas/PbSettings");
  Tap("MenuGroup/Settings/Canvas/RowAbout/PbAbout");
  Frames(20);
  ASSERT_TRUE(engine->renderer().screenshot("menu_about_en.png"));
  EXPECT_GT(LumaOf("menu_about_en.png", 0.45f, 0.68f, 0.55f, 0.69f).mean, 180.0f) << "the cream card";
  EXPECT_GT(LumaOf("menu_about_en.png", 0.15f, 0.40f, 0.85f, 0.60f).spread, 30.0f) << "the licences";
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

namespace menutest {
namespace {

// The daily puzzle page, the statistics page and the import's question at a
// window size of every kind the game supports, in one of the two languages.
struct PageShot {
  const char* name;
  eng::Vec2 size;
  const char* language;
};

class PageScreens : public MenuScreens, public ::testing::WithParamInterface<PageShot> {
 protected:
  void StoreProgress() {
    now = {2027, 1, 20, 9, 0, 0};
    for (int day : {20270102, 20270103, 20270104, 20270110, 20270118, 20270119})
      Prefs().setInt("DailyWon" + std::to_string(day), day % 3 + 1);
    const GameStatistics::Outcome outcomes[] = {GameStatistics::Outcome::Won, GameStatistics::Outcome::Won,
                                                GameStatistics::Outcome::Lost, GameStatistics::Outcome::GaveUp};
    for (int i = 0; i < 24; ++i)
      Prefs().changeInts(GameStatistics::Count(Prefs(), {i % 2, outcomes[i % 4], 60 + 7 * i, 100 + 40 * i}, 100 + i));
  }
  // The middle of the screen is the page's cream card, far lighter than the dimmed menu around it.
  void ExpectCard(const std::string& file) {
    EXPECT_GT(LumaOf(file, 0.40f, 0.45f, 0.60f, 0.55f).mean, 150.0f) << file;
  }
};

TEST_P(PageScreens, DailyStatisticsAndTheImportQuestion) {
  const PageShot& shot = GetParam();
  if (!OpenWindow(shot.language, shot.size)) GTEST_SKIP() << "no window";
  StartScript::LangZhFlag = std::string(shot.language) != "English";
  StoreProgress();
  Open("Menu");
  Frames(20);
  const std::string prefix = std::string("menu_") + shot.name;
  Tap("MenuGroup/Canvas/PbDaily");
  Frames(10);
  ASSERT_TRUE(engine->renderer().screenshot(prefix + "_daily.png"));
  ExpectCard(prefix + "_daily.png");
  Escape();
  Frames(30);
  Tap("MenuGroup/Canvas/PbStats");
  Frames(10);
  ASSERT_TRUE(engine->renderer().screenshot(prefix + "_stats.png"));
  ExpectCard(prefix + "_stats.png");
  StatsPage* page = Controller<StatsPage>();
  ProgressImport::Counts counts;
  counts.records = 12;
  counts.unlocks = 5;
  counts.savedGames = 1;
  counts.dailyDays = 3;
  counts.games = 30;
  counts.savedGamesNoRoom = 1;
  page->ConfirmText->text = std::string(Tr("Bring in:")) + "\n" + StatsPage::Summary(counts);
  page->ConfirmPanel->setActive(true);
  Frames(5);
  ASSERT_TRUE(engine->renderer().screenshot(prefix + "_import.png"));
  ExpectCard(prefix + "_import.png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageScreens,
                         ::testing::Values(PageShot{"Phone540x960", {540.0f, 960.0f}, "English"},
                                           PageShot{"Phone1080x1920", {1080.0f, 1920.0f}, "ChineseTraditional"},
                                           PageShot{"Tall1125x2436", {1125.0f, 2436.0f}, "English"},
                                           PageShot{"Landscape900x600", {900.0f, 600.0f}, "ChineseTraditional"},
                                           PageShot{"Wide1920x1080", {1920.0f, 1080.0f}, "English"}),
                         [](const ::testing::TestParamInfo<PageShot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menutest
