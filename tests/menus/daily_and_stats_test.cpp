// The menu's daily puzzle page and statistics page through the real menu:
// today's two puzzles, the month with its won days and the streaks; the
// statistics of the stored games; Export and Import of the progress file
// through the page, which asks before it changes anything and refuses a
// damaged file with a clear line.
#include <filesystem>

#include "common/temp_dir.h"
#include "engine/platform/system.h"
#include "menu_fixture.h"
#include "menus/daily_days.h"
#include "menus/daily_page.h"
#include "menus/game_statistics.h"
#include "menus/progress_file.h"
#include "menus/stats_page.h"

namespace menutest {
namespace {

constexpr const char* kDaily = "MenuGroup/Daily/Canvas/";
constexpr const char* kStats = "MenuGroup/Stats/Canvas/";

class DailyAndStats : public MenuFixture {
 protected:
  // A run of the game on the store of `dir`, with `dir` as its data folder.
  void Run(const std::string& language = "English") {
    engine.reset();
    ResetAllStatics();
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(std::getenv("MENU_TEST_LOG") != nullptr);
    services.language = language;
    services.assetDir = TRIPILE_ASSET_DIR;
    services.dataDir = dir.file("");
    services.screenSize = {540.0f, 960.0f};
    services.prefs = eng::SqlitePrefs::open(dir.file("prefs.sqlite"), *services.log);
    engine = std::make_unique<eng::Engine>(std::move(services));
    engine->setNow([this] { return now; });
    RegisterGame(*engine);
    StartScript::LangZhFlag = language != "English";
    Open("Menu");
  }
  void Finish(int diff, GameStatistics::Outcome outcome, int seconds, int score) {
    Prefs().changeInts(GameStatistics::Count(Prefs(), {diff, outcome, seconds, score}, 100));
  }

  // A key pressed and let go, and a frame for the focus to follow.
  void Press(eng::Key key) {
    Input().key(key);
    Frames(3);
  }
  bool FocusOn(const std::string& path) {
    const eng::FocusTarget* at = engine->ui().focusedTarget();
    eng::GameObject* object = Find(path);
    return at && object && at->key == object->id();
  }

  TempDir dir;
};

TEST_F(DailyAndStats, TheDailyPageShowsTodaysPuzzlesTheMonthAndTheStreaks) {
  now = {2027, 1, 3, 9, 0, 0};
  Run();
  for (int day : {20270101, 20270102}) Prefs().setInt(DailyDays::Key(day), DailyDays::kEasyWon);
  Prefs().setInt(DailyDays::Key(20270103), DailyDays::kEasyWon | DailyDays::kHardWon);
  Prefs().setInt(DailyDays::Key(20261220), DailyDays::kHardWon);
  Tap("MenuGroup/Canvas/PbDaily");
  ASSERT_TRUE(Shown(std::string(kDaily) + "Card"));
  EXPECT_EQ(Text(std::string(kDaily) + "Today/TextToday"), "Today, 2027-01-03");
  DailyPage* page = Controller<DailyPage>();
  EXPECT_EQ(page->PuzzleTexts[0]->text, "E-66 · won ✓");
  EXPECT_EQ(page->PuzzleTexts[1]->text, "H-9 · won ✓");
  EXPECT_EQ(Text(std::string(kDaily) + "Today/TextStreak"), "Streak 3 days   ·   Best 3 days");
  EXPECT_EQ(Text(std::string(kDaily) + "Calendar/TextMonth"), "January 2027");
  // 1 January 2027 is a Friday: the fifth cell of the first week; the third is won at both.
  EXPECT_FALSE(page->DayCells[3]->activeSelf());
  EXPECT_TRUE(page->DayCells[4]->activeSelf());
  EXPECT_EQ(page->DayTexts[6]->text, "3");
  const eng::Color easyOnly = page->DayFills[4]->color, both = page->DayFills[6]->color, open = page->DayFills[7]->color;
  EXPECT_NE(easyOnly.r, both.r);
  EXPECT_NE(open.g, easyOnly.g) << "a day not won stays plain";
  EXPECT_EQ(page->TodayRing->localPosition(), page->DayCells[6]->localPosition());
  EXPECT_FALSE(Shown(std::string(kDaily) + "Calendar/PbMonthNext")) << "no month after this one";
  Tap(std::string(kDaily) + "Calendar/PbMonthBack");
  EXPECT_EQ(Text(std::string(kDaily) + "Calendar/TextMonth"), "December 2026");
  Escape();
  EXPECT_FALSE(Shown(std::string(kDaily) + "Card"));
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(DailyAndStats, APuzzleOfTheDailyPageStartsThatDaysLevelWithoutASlot) {
  now = {2027, 1, 3, 9, 0, 0};
  Run();
  Tap("MenuGroup/Canvas/PbDaily");
  Tap(std::string(kDaily) + "Today/PbDailyHard");
  Frames(3);
  EXPECT_EQ(engine->sceneName(), "MainGame");
  EXPECT_EQ(MenuScript::SelDaily, 20270103);
  EXPECT_EQ(MenuScript::SelDiff, 1);
  EXPECT_EQ(MenuScript::SelLevelB, 8);
  EXPECT_EQ(MenuScript::SelProgress, -1);
}

TEST_F(DailyAndStats, TheStatisticsPageShowsEachDifficultyAndTheLastResults) {
  Run();
  Finish(0, GameStatistics::Outcome::Won, 95, 120);
  Finish(0, GameStatistics::Outcome::Lost, 40, 30);
  Finish(0, GameStatistics::Outcome::Won, 200, 300);
  Finish(1, GameStatistics::Outcome::GaveUp, 10, 0);
  Tap("MenuGroup/Canvas/PbStats");
  ASSERT_TRUE(Shown(std::string(kStats) + "Card"));
  StatsPage* page = Controller<StatsPage>();
  const char* const easy[] = {"3", "2", "67%", "1:35", "300"};
  const char* const hard[] = {"1", "0", "0%", "–", "–"};
  for (int r = 0; r < StatsPage::kRows; ++r) {
    EXPECT_EQ(page->Cells[r][0]->text, easy[r]) << r;
    EXPECT_EQ(page->Cells[r][1]->text, hard[r]) << r;
  }
  EXPECT_EQ(page->StreakText->text, "Wins in a row: 0   ·   Best: 1");
  int bars = 0;
  for (eng::GameObject* bar : page->Bars) bars += bar->activeSelf();
  EXPECT_EQ(bars, 4);
  EXPECT_GT(page->Bars[28]->getComponent<eng::UiRect>()->size.y, page->Bars[27]->getComponent<eng::UiRect>()->size.y)
      << "a win stands taller than a loss";
}

TEST_F(DailyAndStats, ExportWritesTheProgressFileInTheDataFolder) {
  Run();
  Prefs().setInt("RecordBest0_3", 120);
  Finish(0, GameStatistics::Outcome::Won, 95, 120);
  Tap("MenuGroup/Canvas/PbStats");
  Tap(std::string(kStats) + "Actions/PbExport");
  const auto text = eng::ReadTextFile(dir.file(ProgressFile::kFileName), ProgressFile::kMaxBytes);
  ASSERT_TRUE(text);
  ProgressFile::Refusal why;
  const auto file = ProgressFile::Read(*text, why);
  ASSERT_TRUE(file);
  EXPECT_NE(text->find("int RecordBest0_3 120\n"), std::string::npos);
  EXPECT_NE(Text(std::string(kStats) + "Actions/TextNote").find(dir.file(ProgressFile::kFileName)), std::string::npos);
}

TEST_F(DailyAndStats, ImportAsksFirstAndBringsTheFileInOnlyWhenTheAnswerIsYes) {
  eng::MemoryPrefs other;
  other.setInt("RecordBest0_3", 120);
  other.setInt("RunMaxLevel", 4);
  other.setInt(DailyDays::Key(20270103), DailyDays::kEasyWon);
  ASSERT_TRUE(eng::WriteTextFile(dir.file(ProgressFile::kFileName), ProgressFile::Write(other)));
  Run();
  Tap("MenuGroup/Canvas/PbStats");
  Tap(std::string(kStats) + "Actions/PbImport");
  ASSERT_TRUE(Shown(std::string(kStats) + "Confirm/Card"));
  EXPECT_EQ(Text(std::string(kStats) + "Confirm/Card/TextChanges"),
            "Bring in:\n1 level's record\n4 levels opened\n1 daily day won");
  Tap(std::string(kStats) + "Confirm/Card/PbImportCancel");
  EXPECT_FALSE(Shown(std::string(kStats) + "Confirm/Card"));
  EXPECT_FALSE(Prefs().hasKey("RecordBest0_3"));
  Tap(std::string(kStats) + "Actions/PbImport");
  Tap(std::string(kStats) + "Confirm/Card/PbImportGo");
  Frames(2);
  EXPECT_EQ(Prefs().getInt("RecordBest0_3"), 120);
  EXPECT_EQ(Prefs().getInt("RunMaxLevel"), 4);
  ASSERT_TRUE(Shown(std::string(kStats) + "Card")) << "the menu built anew opens the page again";
  EXPECT_EQ(Text(std::string(kStats) + "Actions/TextNote"), "Progress brought in.");
  Tap(std::string(kStats) + "Actions/PbImport");
  EXPECT_EQ(Text(std::string(kStats) + "Actions/TextNote"), "Nothing new: this progress is here already.");
}

TEST_F(DailyAndStats, ADamagedOrMissingFileIsRefusedWithAClearLineAndNothingChanges) {
  Run("ChineseTraditional");
  Prefs().setInt("RecordBest0_3", 7);
  Prefs().commit();
  const std::vector<std::string> before = Prefs().keys();
  Tap("MenuGroup/Canvas/PbStats");
  Tap(std::string(kStats) + "Actions/PbImport");
  EXPECT_NE(Text(std::string(kStats) + "Actions/TextNote").find("找不到進度檔"), std::string::npos);
  eng::MemoryPrefs other;
  other.setInt("RecordBest0_3", 120);
  std::string text = ProgressFile::Write(other);
  text[text.find("120")] = '9';
  ASSERT_TRUE(eng::WriteTextFile(dir.file(ProgressFile::kFileName), text));
  Tap(std::string(kStats) + "Actions/PbImport");
  EXPECT_EQ(Text(std::string(kStats) + "Actions/TextNote"), "進度檔已損壞。\n沒有任何更改。");
  EXPECT_FALSE(Shown(std::string(kStats) + "Confirm/Card"));
  EXPECT_EQ(Prefs().keys(), before);
  EXPECT_EQ(Prefs().getInt("RecordBest0_3"), 7);
}

// The keyboard alone reaches both pages from the menu, starts a daily and closes the statistics.
TEST_F(DailyAndStats, TheKeyboardAloneOpensThePagesAndPlaysADaily) {
  now = {2027, 1, 3, 9, 0, 0};
  Run();
  for (eng::Key key : {eng::Key::Down, eng::Key::Down, eng::Key::Down, eng::Key::Left, eng::Key::Left, eng::Key::Left,
                       eng::Key::Left})
    Press(key);
  ASSERT_TRUE(FocusOn("MenuGroup/Canvas/PbDaily"));
  for (int i = 0; i < 4; ++i) Press(eng::Key::Right);
  ASSERT_TRUE(FocusOn("MenuGroup/Canvas/PbStats"));
  Press(eng::Key::Return);
  ASSERT_TRUE(Shown(std::string(kStats) + "Card"));
  EXPECT_TRUE(FocusOn(std::string(kStats) + "PbStatsDone")) << "the page's focus starts on Done";
  Press(eng::Key::Return);
  EXPECT_FALSE(Shown(std::string(kStats) + "Card"));
  Frames(30);
  for (int i = 0; i < 4; ++i) Press(eng::Key::Left);
  ASSERT_TRUE(FocusOn("MenuGroup/Canvas/PbDaily"));
  Press(eng::Key::Return);
  ASSERT_TRUE(Shown(std::string(kDaily) + "Card"));
  EXPECT_TRUE(FocusOn(std::string(kDaily) + "Today/PbDailyEasy")) << "the page's focus starts on the easy puzzle";
  Press(eng::Key::Right);
  ASSERT_TRUE(FocusOn(std::string(kDaily) + "Today/PbDailyHard"));
  Press(eng::Key::Return);
  EXPECT_EQ(engine->sceneName(), "MainGame");
  EXPECT_EQ(MenuScript::SelDaily, 20270103);
  EXPECT_EQ(MenuScript::SelDiff, 1);
}

}  // namespace
}  // namespace menutest
