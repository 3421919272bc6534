// The daily puzzle and the statistics with the real board and scenes: a daily
// played from the menu deals the day's game whatever the machine's seed,
// keeps no record, unlock or saved game, marks its day, and the calendar and
// streak show it after a restart; every finished game is counted once.
#include "game_fixture.h"
#include "menus/daily_days.h"
#include "menus/daily_page.h"
#include "menus/game_statistics.h"

namespace playtest {
namespace {

using Outcome = GameStatistics::Outcome;

// 2026-02-18 and 2026-08-21: days whose easy puzzle is E-1 (the fixture's small level).
constexpr eng::LocalDateTime kEasyOneDay{2026, 2, 18, 18, 20, 45};
constexpr int kEasyOneDate = 20260218;

class DailyPlay : public GameFixture {
 protected:
  void At(eng::LocalDateTime when) {
    engine->setNow([when] { return when; });
  }
  void OpenMenu() {
    engine->loadScene("Menu");
    Frames(2);
  }
  int Played(int diff) { return GameStatistics::Read(engine->prefs()).diff[diff].played; }
  int PlayedAll() { return Played(0) + Played(1); }
  DailyPage& Daily() { return *engine->scene().findAll<DailyPage>().front(); }

 public:
  // A button of the HUD pressed in a frame, as a tap runs it, and the question it asks answered yes.
  void Press(void (PlayScript::*button)()) {
    InFrame([this, button] {
      play().KeyBusyTime = 0.0f;
      (play().*button)();
    });
    if (engine->sceneName() == "MainGame" && Shown("UiPanel/ConfirmPanel")) InFrame([this] { play().OnButtonConfirm(); });
  }
  void InFrame(std::function<void()> fn) {
    engine->scene().create("Press")->addComponent<FrameHook>(std::move(fn));
    Frames(1);
  }

 protected:
  void TakeATile() {
    RunToPlay();
    const auto target = TileUnderAPoint();
    ASSERT_TRUE(target);
    Tap(target->at);
    Frames(30);
    ASSERT_GT(MakeCube::TakenAmount, 0);
  }

  PrefsFile file;
};

TEST_F(DailyPlay, ADailyWonMarksItsDayKeepsNoRecordAndTheStreakShowsAfterARestart) {
  CreateEngine(file.open());
  At(kEasyOneDay);
  OpenMenu();
  TapUi("MenuGroup/Canvas/PbDaily");
  ASSERT_TRUE(Daily().IsOpen());
  TapUi("MenuGroup/Daily/Canvas/Today/PbDailyEasy");
  Frames(1);
  ASSERT_EQ(engine->sceneName(), "MainGame");
  PlayToTheEnd(*engine, autoplay::ChooseMove, [&] { return PlayScript::GameOverType == 2; });
  eng::IPrefs& prefs = engine->prefs();
  EXPECT_EQ(prefs.getInt(DailyDays::Key(kEasyOneDate)), DailyDays::kEasyWon);
  for (const char* key : {"RecordBest0_0", "RecordCount0_0", "RunMaxLevel", "RecordLastCheck"})
    EXPECT_FALSE(prefs.hasKey(key)) << key << ": a daily keeps no record, unlock or saved game";
  EXPECT_EQ(Played(0), 1);
  EXPECT_EQ(GameStatistics::Read(prefs).diff[0].won, 1);
  ASSERT_TRUE(Shown("UiPanel/DailyEndPanel"));
  EXPECT_FALSE(Shown("UiPanel/FinalPanel"));
  EXPECT_EQ(TextOf("UiPanel/DailyEndPanel/Canvas/TextShare").rfind("Tripile daily 2026-02-18\neasy · won · 0 undos · ", 0), 0u)
      << TextOf("UiPanel/DailyEndPanel/Canvas/TextShare");
  // Headless there is no clipboard: the note says so rather than claim a copy.
  Press(&PlayScript::OnButtonCopyShare);
  EXPECT_EQ(TextOf("UiPanel/DailyEndPanel/Canvas/TextShareNote"), "No clipboard here: the line above is your result.");
  Frames(40);
  TapUi("UiPanel/DailyEndPanel/Canvas/ButtonDailyCalendar");
  Frames(2);
  ASSERT_EQ(engine->sceneName(), "Menu");
  ASSERT_TRUE(Daily().IsOpen()) << "a daily's end comes back to its calendar";
  EXPECT_EQ(TextOf("MenuGroup/Daily/Canvas/Today/TextStreak"), "Streak 1 day   ·   Best 1 day");
  EXPECT_EQ(Played(0), 1) << "counted once";

  // The next day, after a restart: yesterday's win keeps the streak going and shows on the calendar.
  engine.reset();
  ResetAllStatics();
  CreateEngine(file.open());
  At({2026, 2, 19, 8, 0, 0});
  OpenMenu();
  TapUi("MenuGroup/Canvas/PbDaily");
  EXPECT_EQ(TextOf("MenuGroup/Daily/Canvas/Today/TextStreak"), "Streak 1 day   ·   Best 1 day");
  // February 2026 starts on a Sunday: the 18th is cell 6 + 17.
  EXPECT_EQ(Daily().DayTexts[23]->text, "18");
  EXPECT_NE(Daily().DayFills[23]->color.b, Daily().DayFills[24]->color.b) << "the won day is filled, today is still open";
  EXPECT_EQ(Daily().PuzzleTexts[0]->text.find("won"), std::string::npos);
}

// Two machines with other random sources agree on the day's deal.
TEST_F(DailyPlay, TheSameDayDealsTheSameGameWhateverTheMachinesSeed) {
  std::vector<int> deals[2];
  for (int machine = 0; machine < 2; ++machine) {
    engine.reset();
    ResetAllStatics();
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.assetDir = TRIPILE_ASSET_DIR;
    services.seed = machine == 0 ? 5 : 987654321;
    engine = std::make_unique<eng::Engine>(std::move(services));
    At(kEasyOneDay);
    RegisterGame(*engine);
    RegisterTestLevel(*engine);
    MenuScript::SelDaily = kEasyOneDate;
    OpenLevel(0, 0);
    RunToPlay();
    deals[machine] = BoardFaces();
  }
  EXPECT_EQ(deals[0], deals[1]);
  EXPECT_FALSE(deals[0].empty());
}

struct EndCase {
  const char* what;
  bool daily;
  std::function<void(DailyPlay&)> end;
  int counted;  // games played afterwards
  Outcome outcome;
};

class GameEnds : public DailyPlay, public ::testing::WithParamInterface<EndCase> {};

// Each way a game ends is counted once (or not at all), and nothing after its end counts it again.
TEST_P(GameEnds, AreCountedOnceInTheStatistics) {
  const EndCase& c = GetParam();
  CreateEngine(file.open());
  if (c.daily) MenuScript::SelDaily = 20260409;
  OpenLevel();
  TakeATile();
  c.end(*this);
  Frames(90);
  EXPECT_EQ(PlayedAll(), c.counted);
  if (c.counted > 0) EXPECT_EQ(GameStatistics::Read(engine->prefs()).recent.back().outcome, c.outcome);
  // A restart of what follows (a new game, or the same after its end) adds nothing by itself.
  if (engine->sceneName() == "MainGame") {
    Press(&PlayScript::OnButtonAgain);
    Frames(3);
  }
  EXPECT_EQ(PlayedAll(), c.counted);
}


INSTANTIATE_TEST_SUITE_P(
    Cases, GameEnds,
    ::testing::Values(
        EndCase{"Won", false, [](DailyPlay&) { MakeCube::FinalFlag = MakeCube::FinalWon; }, 1, Outcome::Won},
        EndCase{"Lost", false, [](DailyPlay&) { MakeCube::FinalFlag = MakeCube::FinalLost; }, 1, Outcome::Lost},
        EndCase{"GivenUpByAgain", false, [](DailyPlay& t) { t.Press(&PlayScript::OnButtonAgain); }, 1, Outcome::GaveUp},
        EndCase{"SavedByExitIsNotOver", false, [](DailyPlay& t) { t.Press(&PlayScript::OnButtonExit); }, 0,
                Outcome::GaveUp},
        EndCase{"DailyGivenUpByExit", true, [](DailyPlay& t) { t.Press(&PlayScript::OnButtonExit); }, 1,
                Outcome::GaveUp},
        EndCase{"DailyWon", true, [](DailyPlay&) { MakeCube::FinalFlag = MakeCube::FinalWon; }, 1, Outcome::Won}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.what); });

// A daily left in the middle takes no saved-game slot, and the window's close keeps nothing of it.
TEST_F(DailyPlay, ADailyLeftUnfinishedTakesNoSlot) {
  CreateEngine(file.open());
  MenuScript::SelDaily = 20260409;
  OpenLevel();
  TakeATile();
  engine->scene().broadcastPause(true);
  engine->scene().broadcastQuit();
  TapUi("UiPanel/MenuPanel/Canvas/ButtonExit");
  ASSERT_TRUE(Shown("UiPanel/ConfirmPanel"));
  EXPECT_EQ(TextOf("UiPanel/ConfirmPanel/Canvas/TextTitle"), "Give up today's puzzle?");
  TapUi("UiPanel/ConfirmPanel/Canvas/ButtonConfirm");
  Frames(2);
  EXPECT_EQ(engine->sceneName(), "Menu");
  for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(engine->prefs().hasKey("RecordDateYY" + std::to_string(slot)));
  EXPECT_FALSE(engine->prefs().hasKey("RecordLastCheck"));
}

}  // namespace
}  // namespace playtest
