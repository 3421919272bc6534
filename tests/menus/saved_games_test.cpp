// The menu's list of saved games: which slots count, the order, the texts, the
// slot for the next new game, and a picked game resuming in the play scene.
#include "common/take_a_tile.h"
#include "common/temp_dir.h"
#include "menu_fixture.h"
#include "play/autoplayer.h"
#include "play/test_level.h"

namespace menutest {
namespace {

constexpr const char* kPanel = "MenuGroup/Canvas/Progress/";

class SavedGames : public MenuFixture {
 protected:
  MenuScript* OpenMenu() {
    Open("Menu");
    menu = Controller<MenuScript>();
    return menu;
  }
  // A row's text, found through the menu: the list is hidden until it is opened.
  std::string Row(int r, const char* child) {
    eng::GameObject* row = menu ? menu->PbProgressObject[r] : nullptr;
    eng::GameObject* text = row ? row->findChild(child) : nullptr;
    return text ? text->getComponent<eng::UiText>()->text : "<none>";
  }

  MenuScript* menu = nullptr;
};

TEST_F(SavedGames, NewestFirstWithLevelAndDate) {
  CreateEngine();
  StoreSlot(1, {2026, 5, 4, 10, 0, 0}, 0, 24);
  StoreSlot(3, {2026, 5, 4, 11, 0, 0}, 1, 0);
  StoreSlot(0, {2300, 5, 4, 12, 0, 0}, 0, 1);  // out of range: empty
  StoreSlot(2, {2019, 5, 4, 12, 0, 0}, 0, 1);
  OpenMenu();
  EXPECT_EQ(menu->RecordLastCheck, 2);
  EXPECT_EQ(Row(0, "TextMess"), "Level: 2-1");
  EXPECT_EQ(Row(0, "TextDate"), "05-04-2026  11:00:00");
  EXPECT_EQ(Row(1, "TextMess"), "Level: 1-25");
  EXPECT_EQ(Row(1, "TextDate"), "05-04-2026  10:00:00");
  EXPECT_EQ(menu->PbProgressObject[2], nullptr);
  EXPECT_EQ(menu->PbProgressObject[0]->name(), "PbProgress0");
  EXPECT_EQ(menu->ProgressIdx[0], 3);
  EXPECT_EQ(menu->ProgressIdx[1], 1);
  EXPECT_EQ(MenuScript::MinProgressIdx, 4);  // an empty slot, never a saved game
  EXPECT_TRUE(Logged("MinProgressIdx 4"));
  // Rows go down 145 units apart from the first row's place.
  Tap("MenuGroup/Canvas/PbContinue");
  const float y0 = Find(std::string(kPanel) + "PbOrgLoc")->localPosition().y;
  EXPECT_FLOAT_EQ(Find(std::string(kPanel) + "PbProgress1")->localPosition().y, y0 - 145.0f);
}

TEST_F(SavedGames, TheOldestGameMakesRoomWhenEverySlotIsUsed) {
  CreateEngine();
  const int hours[5] = {14, 9, 16, 12, 11};
  for (int s = 0; s < 5; ++s) StoreSlot(s, {2026, 2, 3, hours[s], 0, 0}, 0, s);
  OpenMenu();
  EXPECT_EQ(menu->RecordLastCheck, 5);
  EXPECT_EQ(MenuScript::MinProgressIdx, 1);
  const int order[5] = {2, 0, 3, 4, 1};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(menu->ProgressIdx[r], order[r]) << r;
}

TEST_F(SavedGames, GamesSavedInTheSameSecondKeepTheirSlotOrder) {
  CreateEngine();
  StoreSlot(4, now, 0, 7);
  StoreSlot(2, now, 0, 8);
  OpenMenu();
  EXPECT_EQ(menu->ProgressIdx[0], 2);
  EXPECT_EQ(menu->ProgressIdx[1], 4);
  EXPECT_FALSE(menu->CheckDataMore(0, 1));
  EXPECT_FALSE(menu->CheckDataMore(1, 0));
}

TEST_F(SavedGames, ARowClickWithoutARowSelectedIsIgnored) {
  CreateEngine();
  StoreSlot(0, now, 0, 3);
  OpenMenu();
  menu->TaskProgressOnClick();
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(MenuScript::SelProgress, -1);
}

struct ResumeCase {
  int style;
  const char* scene;
};

class SavedGameResume : public SavedGames, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(SavedGameResume, APickedRowResumesItsSlotInTheSceneOfTheChosenStyle) {
  CreateEngine();
  StoreSlot(0, {2026, 1, 1, 8, 0, 0}, 0, 5);
  StoreSlot(3, {2026, 1, 2, 8, 0, 0}, 1, 17);
  Prefs().setInt("SelStyle", GetParam().style);
  OpenMenu();
  Tap("MenuGroup/Canvas/PbContinue");
  Frames(40);
  Tap(std::string(kPanel) + "PbProgress0");
  EXPECT_EQ(MenuScript::SelProgress, 3);
  EXPECT_EQ(MenuScript::SelDiff, 1);
  EXPECT_EQ(MenuScript::SelLevelB, 17);
  EXPECT_EQ(MenuScript::ScenePage, 1);
  EXPECT_TRUE(Logged("SelProgress 3"));
  EXPECT_EQ(engine->sceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Styles, SavedGameResume,
                         ::testing::Values(ResumeCase{0, "MainGame"}, ResumeCase{1, "MainGame1"},
                                           ResumeCase{2, "MainGame1"}));

// The whole round: a level started from the menu, left unfinished, listed, and resumed.
TEST_F(SavedGames, ALevelLeftUnfinishedIsListedAndResumes) {
  OpenMenu();
  Tap("MenuGroup/Canvas/PbEasy");
  ASSERT_EQ(engine->sceneName(), "LevelChallenge");
  Frames(10);
  Tap("UiPanel/Canvas/LvCell0/Button");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  ASSERT_TRUE(testkit::TakeATile(*engine));
  Tap("UiPanel/MenuPanel/Canvas/ButtonExit");
  ASSERT_EQ(engine->sceneName(), "Menu");
  Frames(1);
  menu = Controller<MenuScript>();
  ASSERT_TRUE(Shown("MenuGroup/Canvas/PbContinue"));
  EXPECT_EQ(Prefs().getInt("RecordDateYY4"), 2026);  // the first new game goes into slot 4
  Tap("MenuGroup/Canvas/PbContinue");
  Frames(40);
  EXPECT_EQ(Row(0, "TextMess"), "Level: 1-1");
  EXPECT_EQ(Row(0, "TextDate"), "02-03-2026  09:05:07");
  engine->log().clearHistory();
  Tap(std::string(kPanel) + "PbProgress0");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  EXPECT_EQ(MenuScript::SelProgress, 4);
  EXPECT_GE(FramesUntil([&] { return Logged("StartContinue  0"); }, 120), 0);
  EXPECT_FALSE(MenuScript::SelContinue);  // taken up by the play controller
}

// A game resumed from the menu in a later run skips level selection, so the
// play controller starts without the open levels of the difficulty: the win
// must still read them from the store.
TEST_F(SavedGames, WinningAGameResumedFromTheMenuNeverLocksLevelsAgain) {
  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
  CreateEngine("English", file);
  playtest::RegisterTestLevel(*engine);
  Prefs().setInt("RunMaxLevel", 50);
  Prefs().setInt("SelPage0", 0);  // the last level picked was on the first page
  OpenMenu();
  Tap("MenuGroup/Canvas/PbEasy");
  Frames(10);
  Tap("UiPanel/Canvas/LvCell0/Button");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  ASSERT_TRUE(testkit::TakeATile(*engine));
  Tap("UiPanel/MenuPanel/Canvas/ButtonExit");
  ASSERT_EQ(engine->sceneName(), "Menu");

  engine.reset();  // the game quits; the next run starts afresh on the same file
  ResetAllStatics();
  CreateEngine("English", file);
  playtest::RegisterTestLevel(*engine);
  OpenMenu();
  Tap("MenuGroup/Canvas/PbContinue");
  Frames(40);
  Tap(std::string(kPanel) + "PbProgress0");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  eng::GameObject* driver = engine->scene().create("Autoplayer");
  driver->setSurvivesLoads(true);
  Autoplayer* player = driver->addComponent<Autoplayer>(7);
  for (int frame = 0; frame < 60 * 60 * 10 && !engine->quitRequested(); ++frame) engine->step();
  ASSERT_TRUE(player->won());
  engine.reset();
  eng::Log log;
  log.setEchoToStderr(false);
  auto stored = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(stored->getInt("RunMaxLevel"), 50);
  EXPECT_EQ(stored->getInt("RecordCount0_0"), 1);
  EXPECT_EQ(stored->getInt("RecordDateYY4"), 0);  // the won game's slot is free again
}

}  // namespace
}  // namespace menutest
