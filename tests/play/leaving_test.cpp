// Leaving a level with the real board and the real scenes: after its end, mid-level
// with a save, by a quit of the program, and a resume that finds no saved game.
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
  TapUi(std::string(kTop) + "ButtonExit");
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(engine->prefs().getInt("RecordDateYY4"), 2026);
}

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
  engine->setPaused(true);
  EXPECT_EQ(engine->prefs().getInt("RecordLastCheck"), 90);
  std::string faces;
  for (int face : BoardFaces()) faces += static_cast<char>('0' + face);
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
