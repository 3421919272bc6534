// Leaving a level with the real board and the real scenes: after its end, mid-level
// with a save, by a quit of the program, and a resume that finds no saved game.
#include <algorithm>

#include "game_fixture.h"
#include "play/autoplayer.h"

namespace playtest {
namespace {

using Leaving = GameFixture;

constexpr const char* kTop = "UiPanel/MenuPanel/Canvas/";

TEST_F(Leaving, NextOnTheWinDialogStartsTheNextLevel) {
  OpenLevel();
  PlayToTheEnd(*engine, autoplay::ChooseMove, [&] { return PlayScript::GameOverType == 2; });
  Frames(40);
  TapUi("UiPanel/FinalPanel/Canvas/ButtonNextDialog");
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "MainGame");
  EXPECT_EQ(MenuScript::SelLevelB, 1);
  EXPECT_EQ(play().SelLevel0, 1);
  EXPECT_EQ(TextOf(std::string(kTop) + "TextLevel"), "E-2");
  EXPECT_GT(MakeCube::CardDefAmount, 0);
  EXPECT_FALSE(Shown("UiPanel/FinalPanel"));
  EXPECT_EQ(engine->prefs().getInt("CurrentLevel0"), 1);
}

TEST_F(Leaving, EscapeOnTheWinDialogTakesNext) {
  OpenLevel();
  PlayToTheEnd(*engine, autoplay::ChooseMove, [&] { return PlayScript::GameOverType == 2; });
  Frames(40);
  Key(eng::Key::Escape);
  Frames(1);
  EXPECT_EQ(play().SelLevel0, 1);
}

TEST_F(Leaving, LevelsOnTheGameOverPanelOpensTheSelectionOnThatLevelsPage) {
  CreateEngine();
  RegisterTestLevel(*engine, 25);  // E-26, on the second page
  engine->prefs().setInt("RunMaxLevel", 30);
  OpenLevel(0, 25);
  PlayToTheEnd(*engine, Spread, [&] { return play().RunStep == 20001; });
  EXPECT_EQ(TextOf("UiPanel/OverPanel/Canvas/TextScore"), std::to_string(PlayScript::CurrentScore));
  Frames(10);
  TapUi("UiPanel/OverPanel/Canvas/ButtonLevelsDialog");
  Frames(2);
  ASSERT_EQ(engine->sceneName(), "LevelChallenge");
  auto* levels = engine->scene().findAll<LevelChallengeScript>().front();
  EXPECT_EQ(levels->SelPage, 1);
  EXPECT_EQ(levels->SelLevelOld, 25);
  EXPECT_FALSE(engine->log().contains("WriteProgress"));
}

TEST_F(Leaving, EscapeOnTheGameOverPanelTriesAgain) {
  OpenLevel();
  PlayToTheEnd(*engine, Spread, [&] { return play().RunStep == 20001; });
  const auto lost = play().gameObject()->id();
  Frames(10);
  Key(eng::Key::Escape);
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "MainGame");
  EXPECT_NE(play().gameObject()->id(), lost);
  EXPECT_EQ(PlayScript::GameOverType, 0);
}

// Saves that replace a game are announced, in the player's language, before the save.
struct NoteCase {
  const char* language;
  const char* words;
};

class ExitNote : public GameFixture, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(ExitNote, LeavingWithAllFiveSlotsTakenSaysItReplacesTheOldest) {
  CreateEngine(nullptr, GetParam().language);
  for (int slot = 0; slot < 5; ++slot) StoreSlot(slot, 10 + slot, 0, slot == 2 ? 24 : 3);
  MenuScript::MinProgressIdx = 2;  // the oldest, as the menu's list found it
  OpenLevel();
  RunToPlay();
  Key(eng::Key::Escape);
  EXPECT_EQ(TextOf("UiPanel/PausePanel/Canvas/TextNote"), "") << "nothing is saved before a tile has left the board";
  Key(eng::Key::Escape);
  TakeATile();
  TapUi(std::string(kTop) + "ButtonExit");
  ASSERT_TRUE(Shown("UiPanel/ConfirmPanel")) << "asked before the save";
  EXPECT_EQ(engine->sceneName(), "MainGame");
  const std::string note = TextOf("UiPanel/ConfirmPanel/Canvas/TextMessage");
  EXPECT_NE(note.find(GetParam().words), std::string::npos) << note;
  EXPECT_NE(note.find("Level: 1-25"), std::string::npos) << note;
  TapUi("UiPanel/ConfirmPanel/Canvas/ButtonKeepPlaying");
  Key(eng::Key::Escape);
  EXPECT_EQ(TextOf("UiPanel/PausePanel/Canvas/TextNote"), note);
  TapUi("UiPanel/PausePanel/Canvas/ButtonSaveLeave");
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(engine->prefs().getInt("RecordSelLevel2"), 0);
  EXPECT_EQ(engine->prefs().getInt("RecordDateDD2"), 9);
}

INSTANTIATE_TEST_SUITE_P(Languages, ExitNote,
                         ::testing::Values(NoteCase{"English", "replaces the oldest"},
                                           NoteCase{"ChineseTraditional", "覆蓋最舊的存檔"}),
                         [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.language); });

TEST_F(Leaving, AFreeSlotLeavesWithoutAQuestion) {
  CreateEngine();
  for (int slot = 0; slot < 4; ++slot) StoreSlot(slot, 10 + slot, 0, 3);
  MenuScript::MinProgressIdx = 4;
  OpenLevel();
  RunToPlay();
  TakeATile();
  TapUi(std::string(kTop) + "ButtonExit");
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(engine->prefs().getInt("RecordDateYY4"), 2026);
}

// Everything the five saved-game slots hold, as text.
std::string SlotsOf(eng::IPrefs& prefs) {
  std::string all = "check=" + std::to_string(prefs.getInt("RecordLastCheck"));
  for (int slot = 0; slot < MenuScript::PbProgressMax; ++slot) {
    const std::string s = std::to_string(slot);
    for (const char* key : {"RecordDateYY", "RecordDateDD", "RecordTimeSS", "RecordSelDiff", "RecordSelLevel",
                            "RecordLastScore"})
      all += " " + std::string(key) + s + "=" + std::to_string(prefs.getInt(key + s));
    all += " " + prefs.getString("RecordProgressVal" + s).substr(0, 40);
  }
  return all;
}

// A game no tile has left is the level as it opens: however the player leaves it, no slot changes.
struct UntouchedCase {
  const char* what;
  bool fromTheCommandLine;
  std::function<void(GameFixture&)> leave;
};

class UntouchedGame : public GameFixture, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedGame, LeavesEverySlotAsItWas) {
  const UntouchedCase& c = GetParam();
  PrefsFile file;
  CreateEngine(file.open());
  for (int slot = 0; slot < 4; ++slot) StoreSlot(slot, 10 + slot, 0, 20 + slot);
  if (c.fromTheCommandLine) {
    ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", "0"}, {"--level", "0"}}), "");
    engine->loadScene("MainGame");
  } else {
    MenuScript::MinProgressIdx = 4;
    OpenLevel();
  }
  Frames(1);
  const std::string before = SlotsOf(engine->prefs());
  c.leave(*this);
  engine.reset();  // the program ends
  ResetAllStatics();
  CreateEngine(file.open());
  EXPECT_EQ(SlotsOf(engine->prefs()), before);
}

void QuitNow(GameFixture& t) {
  t.Input().push({.type = eng::InputEvent::Type::Quit});  // the window is closed, or SIGTERM
  t.Input().nextFrame();
  t.engine->run();
  EXPECT_TRUE(t.engine->quitRequested());
  t.engine->shutdown();
  EXPECT_TRUE(t.engine->log().contains("OnApplicationQuit"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UntouchedGame,
    ::testing::Values(UntouchedCase{"QuitDuringTheOpeningFlights", false,
                                    [](GameFixture& t) {
                                      t.Frames(18);  // 0.3 s in: the tiles are still flying in
                                      ASSERT_FALSE(MakeCube::FinalPathFlag);
                                      QuitNow(t);
                                    }},
                      UntouchedCase{"QuitDuringTheFlightsOfACommandLineStart", true,
                                    [](GameFixture& t) {
                                      t.Frames(18);
                                      QuitNow(t);
                                    }},
                      UntouchedCase{"QuitInPlay", false,
                                    [](GameFixture& t) {
                                      t.RunToPlay();
                                      QuitNow(t);
                                    }},
                      UntouchedCase{"AFocusLossInPlay", true,
                                    [](GameFixture& t) {
                                      t.RunToPlay();
                                      t.engine->setPaused(true);
                                    }},
                      UntouchedCase{"SaveAndLeaveFromThePause", false,
                                    [](GameFixture& t) {
                                      t.RunToPlay();
                                      t.Key(eng::Key::Escape);
                                      t.TapUi("UiPanel/PausePanel/Canvas/ButtonSaveLeave");
                                      t.Frames(1);
                                      EXPECT_EQ(t.engine->sceneName(), "Menu");
                                    }},
                      UntouchedCase{"Exit", true,
                                    [](GameFixture& t) {
                                      t.RunToPlay();
                                      t.TapUi(std::string(kTop) + "ButtonExit");
                                      t.Frames(1);
                                      EXPECT_EQ(t.engine->sceneName(), "Menu");
                                    }}),
    [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.what); });

// A level started from the command line is saved where the menu's path would save it.
struct CommandLineSlotCase {
  const char* what;
  std::vector<int> usedSlots;  // each saved on day 10 + slot, but slot 3 the oldest (day 1)
  int savedInto;
  bool asksFirst;
};

class CommandLineSave : public GameFixture, public ::testing::WithParamInterface<CommandLineSlotCase> {};

TEST_P(CommandLineSave, GoesWhereTheMenuWouldPutIt) {
  const CommandLineSlotCase& c = GetParam();
  CreateEngine();
  for (int slot : c.usedSlots) StoreSlot(slot, slot == 3 ? 1 : 10 + slot, 1, 40 + slot);
  ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", "0"}, {"--level", "0"}}), "");
  engine->loadScene("MainGame");
  RunToPlay();
  TakeATile();
  TapUi(std::string(kTop) + "ButtonExit");
  EXPECT_EQ(Shown("UiPanel/ConfirmPanel"), c.asksFirst);
  if (c.asksFirst) {
    EXPECT_NE(TextOf("UiPanel/ConfirmPanel/Canvas/TextMessage").find("Level: 2-44"), std::string::npos)
        << "the note names the game it replaces";
    TapUi("UiPanel/ConfirmPanel/Canvas/ButtonConfirm");
  }
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  for (int slot = 0; slot < MenuScript::PbProgressMax; ++slot) {
    const std::string s = std::to_string(slot);
    const bool used = std::find(c.usedSlots.begin(), c.usedSlots.end(), slot) != c.usedSlots.end();
    if (slot == c.savedInto) {
      EXPECT_EQ(engine->prefs().getInt("RecordSelDiff" + s), 0) << slot;
      EXPECT_EQ(engine->prefs().getInt("RecordDateDD" + s), 9) << slot;
    } else {
      EXPECT_EQ(engine->prefs().getInt("RecordSelLevel" + s), used ? 40 + slot : 0) << "slot " << slot << " kept";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, CommandLineSave,
    ::testing::Values(CommandLineSlotCase{"AnEmptyStore", {}, 4, false},
                      CommandLineSlotCase{"SlotZeroHoldsAGame", {0}, 4, false},
                      CommandLineSlotCase{"OneFreeSlot", {0, 1, 2, 4}, 3, false},
                      CommandLineSlotCase{"AllFiveTakenReplacesTheOldestWithTheNote", {0, 1, 2, 3, 4}, 3, true}),
    [](const ::testing::TestParamInfo<CommandLineSlotCase>& info) { return std::string(info.param.what); });

// What a player sees of a level: the board's faces, the tray, the score.
struct Seen {
  std::vector<int> board, tray;
  int score = 0, hints = 0;
};

TEST_F(Leaving, QuittingMidLevelKeepsItAndContinueBringsItBack) {
  PrefsFile file;
  CreateEngine(file.open());
  OpenLevel();
  RunToPlay();
  // A triple and then two more tiles, all by taps.
  eng::GameObject* driver = engine->scene().create("Autoplayer");
  driver->addComponent<Autoplayer>(7, autoplay::ChooseMove);
  ASSERT_TRUE(FramesUntil([&] {
    return PlayScript::CurrentScore >= 10 && TrayCount() >= 1 && board().SpaceCellsProcTime <= 0.0f;
  }));
  engine->scene().destroy(driver);
  Frames(60);  // what was tapped settles
  const Seen before{BoardFaces(), TrayFaces(), PlayScript::CurrentScore, PlayScript::HintCount};
  ASSERT_FALSE(before.tray.empty());
  Input().push({.type = eng::InputEvent::Type::Quit});  // the window is closed
  Input().nextFrame();
  engine->run();
  EXPECT_TRUE(engine->quitRequested());

  engine.reset();  // the program ends
  ResetAllStatics();
  CreateEngine(file.open());
  engine->loadScene("Menu");
  Frames(2);
  ASSERT_TRUE(Shown("MenuGroup/Canvas/PbContinue"));
  TapUi("MenuGroup/Canvas/PbContinue");
  Frames(40);
  TapUi("MenuGroup/Canvas/Progress/PbProgress0");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  Frames(1);
  EXPECT_TRUE(engine->log().contains("StartContinue  0"));
  const Seen after{BoardFaces(), TrayFaces(), PlayScript::CurrentScore, PlayScript::HintCount};
  EXPECT_EQ(after.board, before.board);
  EXPECT_EQ(after.tray, before.tray);
  EXPECT_EQ(after.score, before.score);
  EXPECT_EQ(after.hints, before.hints);
  EXPECT_EQ(TextOf(std::string(kTop) + "TextScore"), std::to_string(before.score));
}

TEST_F(Leaving, AFocusLossBeforeTheBoardIsBuiltKeepsNoEmptyGame) {
  CreateEngine();
  MakeCube::CardAmount = 50;  // the last level's count
  OpenLevel();
  engine->setPaused(true);
  engine->setPaused(false);
  EXPECT_FALSE(engine->prefs().hasKey("RecordLastCheck"));
  RunToPlay();
  TakeATile();
  engine->setPaused(true);
  EXPECT_EQ(engine->prefs().getInt("RecordLastCheck"), 90);
  std::string faces;
  for (int face : BoardFaces()) faces += static_cast<char>(face < 0 ? '0' : '0' + face);
  EXPECT_EQ(engine->prefs().getString("RecordProgressVal0").substr(0, 33), faces);
}

TEST_F(Leaving, AResumeThatFindsNoSaveIsANewGame) {
  CreateEngine();
  engine->prefs().setInt("RecordBest0_0", 88);
  MenuScript::SelContinue = true;
  MenuScript::SelProgress = 3;
  PlayScript::HintCount = 1;
  PlayScript::ReshuffleCount = 0;
  OpenLevel();
  RunToPlay();
  EXPECT_TRUE(engine->log().contains("Start0  0"));
  EXPECT_FALSE(engine->log().contains("StartContinue"));
  EXPECT_EQ(MakeCube::CardAmount, 33);
  EXPECT_EQ(PlayScript::HintCount, 5);
  EXPECT_EQ(PlayScript::ReshuffleCount, 3);
  EXPECT_EQ(MenuScript::SelProgress, -1);
  EXPECT_EQ(TextOf(std::string(kTop) + "TextBest"), "88");
}

}  // namespace
}  // namespace playtest
