// Level selection: what it reads, the locks and marks it draws, paging, picks,
// the random level and the way back, through taps on its buttons.
#include "menu_fixture.h"

namespace menutest {
namespace {

std::string Cell(int i, const char* child = "") {
  return "UiPanel/Canvas/LvCell" + std::to_string(i) + (*child ? std::string("/") + child : "");
}

class Levels : public MenuFixture {
 protected:
  void OpenLevels(int diff = 0) {
    if (!engine) CreateEngine();
    MenuScript::SelDiff = diff;
    Open("LevelChallenge");
    levels = Controller<LevelChallengeScript>();
    ASSERT_NE(levels, nullptr);
    Frames(1);  // the page is drawn
  }
  bool Open_(int cell) { return Shown(Cell(cell, "Button")) && !Shown(Cell(cell, "ImageLock")); }
  bool Locked(int cell) { return !Shown(Cell(cell, "Button")) && Shown(Cell(cell, "ImageLock")); }
  eng::Color NumberColour(int cell) { return Find(Cell(cell, "StrName"))->getComponent<eng::UiText>()->color; }
  void Settle() { Frames(120); }

  LevelChallengeScript* levels = nullptr;
};

const eng::Color kMarked{0.0f, 0.7f, 0.71f, 0.9f};
const eng::Color kPlain{0.9f, 0.9f, 0.9f, 1.0f};

TEST_F(Levels, FirstRunOpensOnlyLevelOneAndMarksIt) {
  OpenLevels();
  EXPECT_EQ(levels->SelPageMax, 9);
  EXPECT_EQ(levels->SelPage, 0);
  EXPECT_TRUE(Open_(0));
  for (int i = 1; i < 20; ++i) EXPECT_TRUE(Locked(i)) << i;
  EXPECT_EQ(Text(Cell(0, "StrName")), "1");
  EXPECT_EQ(Text(Cell(19, "StrName")), "20");
  EXPECT_EQ(NumberColour(0), kMarked);
  EXPECT_EQ(NumberColour(1), kPlain);
  EXPECT_EQ(Text(Cell(0, "StrVal")), "");
  EXPECT_EQ(Text("UiPanel/Canvas/PageText"), "1 / 9");
  EXPECT_TRUE(Shown("UiPanel/Canvas/ImageLevelA"));
  EXPECT_FALSE(Shown("UiPanel/Canvas/ImageLevelB"));
  EXPECT_TRUE(Logged("Lang = English"));
}

TEST_F(Levels, RecordsLocksAndTheLastPageAreReadFromTheStore) {
  CreateEngine();
  Prefs().setInt("RunMaxLevel", 25);
  Prefs().setInt("RecordBest0_3", 120);
  Prefs().setInt("RecordBest0_4", 1);
  Prefs().setInt("RecordBest0_5", -7);
  Prefs().setInt("RecordCount0_3", 1500);
  Prefs().setInt("RecordCount0_4", 2);
  Prefs().setInt("CurrentLevel0", 22);
  Prefs().setInt("SelPage0", 1);
  Prefs().setInt("RunMaxLevel1", 99);  // the other difficulty's keys are not read
  Prefs().setInt("CurrentLevel1", 3);
  OpenLevels();
  EXPECT_EQ(LevelChallengeScript::RunMaxLevel, 25);
  EXPECT_EQ(MenuScript::RunMaxSubLevelB, 25);
  EXPECT_EQ(LevelChallengeScript::RecordScore[3], 120);
  EXPECT_EQ(LevelChallengeScript::RecordScore[5], 0);
  EXPECT_EQ(LevelChallengeScript::RecordCount[3], 999);
  // Page 1: levels 21 to 40; index 25 (level 26) is the last open one.
  EXPECT_EQ(Text(Cell(0, "StrName")), "21");
  EXPECT_EQ(NumberColour(2), kMarked);
  EXPECT_TRUE(Open_(5));
  EXPECT_TRUE(Locked(6));
  levels->OnButtonLeft();
  Frames(1);
  EXPECT_EQ(Text(Cell(3, "StrVal")), "120");
  EXPECT_EQ(Text(Cell(4, "StrVal")), "");  // a best of 1 is not shown
  EXPECT_EQ(Text(Cell(4, "StrWins")), "\xE2\x98\x85 2");
  EXPECT_EQ(Text(Cell(5, "StrWins")), "");
  EXPECT_EQ(NumberColour(2), kPlain);
}

// Before any level has been picked here, the grid opens where play goes on.
TEST_F(Levels, WithNoLevelPickedYetThePageOfTheNextLevelToPlayOpens) {
  struct Case {
    int open;
    int page;
  } cases[] = {{0, 0}, {19, 0}, {20, 1}, {150, 7}, {179, 8}, {400, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    engine.reset();
    ResetAllStatics();
    CreateEngine();
    Prefs().setInt("RunMaxLevel", c.open);
    OpenLevels();
    EXPECT_EQ(levels->SelPage, c.page);
    EXPECT_EQ(Text(Cell(0, "StrName")), std::to_string(c.page * 20 + 1));
  }
  Prefs().setInt("SelPage0", 2);  // a level once picked on page 3 keeps its page
  OpenLevels();
  EXPECT_EQ(levels->SelPage, 2);
}

TEST_F(Levels, TheHardLevelsKeepTheirOwnKeys) {
  CreateEngine();
  Prefs().setInt("RunMaxLevel", 50);
  Prefs().setInt("RunMaxLevel1", -3);
  Prefs().setInt("SelPage1", 9);  // out of range
  Prefs().setInt("CurrentLevel1", 1);
  Prefs().setInt("RecordBest1_0", 33);
  OpenLevels(1);
  EXPECT_EQ(LevelChallengeScript::RunMaxLevel, 0);
  EXPECT_EQ(MenuScript::RunMaxSubLevelB, -3);
  EXPECT_EQ(levels->SelPage, 0);
  EXPECT_EQ(NumberColour(1), kMarked);
  EXPECT_EQ(Text(Cell(0, "StrVal")), "33");
  EXPECT_TRUE(Locked(1));
  EXPECT_FALSE(Shown("UiPanel/Canvas/ImageLevelA"));
  EXPECT_TRUE(Shown("UiPanel/Canvas/ImageLevelB"));
}

// A plain function per button: gcc's vptr check misreads a member-function
// pointer called through a fixture member (the paging cases aborted under it).
struct PageCase {
  int from;
  void (*turn)(LevelChallengeScript&);
  int to;
};

void Left(LevelChallengeScript& l) { l.OnButtonLeft(); }
void Right(LevelChallengeScript& l) { l.OnButtonRight(); }
void LeftFast(LevelChallengeScript& l) { l.OnButtonLeftFast(); }
void RightFast(LevelChallengeScript& l) { l.OnButtonRightFast(); }

class Paging : public Levels, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Paging, TurnsWrapOneAtATimeAndStopFiveAtATime) {
  OpenLevels();
  levels->SelPage = GetParam().from;
  GetParam().turn(*levels);
  EXPECT_EQ(levels->SelPage, GetParam().to);
  EXPECT_FLOAT_EQ(levels->KeyBusyTime, 0.2f);
  Frames(1);
  EXPECT_EQ(Text(Cell(0, "StrName")), std::to_string(GetParam().to * 20 + 1));
  EXPECT_FALSE(Prefs().hasKey("SelPage0"));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Paging,
    ::testing::Values(PageCase{0, Left, 8},
                      PageCase{8, Right, 0},
                      PageCase{3, Right, 4},
                      PageCase{5, LeftFast, 0},
                      PageCase{6, LeftFast, 1},
                      PageCase{2, RightFast, 7},
                      PageCase{3, RightFast, 8},
                      PageCase{8, RightFast, 8}));

TEST_F(Levels, PageButtonsTurnThePageAndLog) {
  OpenLevels();
  Tap("UiPanel/Canvas/PbRight");
  Frames(1);
  EXPECT_EQ(Text(Cell(0, "StrName")), "21");
  EXPECT_TRUE(Logged("sel right1 9"));
  Frames(30);
  Tap("UiPanel/Canvas/PbFastLeft");
  Frames(1);
  EXPECT_EQ(levels->SelPage, 0);
  EXPECT_TRUE(Logged("sel Left0"));
}

struct PickCase {
  int style;
  const char* scene;
};

class Pick : public Levels, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Pick, AnOpenLevelStartsInTheSceneOfTheStyleAndIsRemembered) {
  CreateEngine();
  Prefs().setInt("RunMaxLevel", 30);
  MenuScript::SelStyle = GetParam().style;
  OpenLevels();  // on the page of the next level to play, 31: levels 21 to 40
  Frames(30);
  Tap(Cell(4, "Button"));
  EXPECT_EQ(engine->sceneName(), GetParam().scene);
  EXPECT_EQ(MenuScript::SelLevelB, 24);
  EXPECT_EQ(Prefs().getInt("CurrentLevel0"), 24);
  EXPECT_EQ(Prefs().getInt("SelPage0"), 1);
  EXPECT_TRUE(Logged("sel locked ??4 30 1"));
}

INSTANTIATE_TEST_SUITE_P(Styles, Pick,
                         ::testing::Values(PickCase{0, "MainGame"}, PickCase{1, "MainGame1"},
                                           PickCase{2, "MainGame1"}));

TEST_F(Levels, ALockedPressLocksTheScreenForAboutOnePointSixSeconds) {
  OpenLevels();
  levels->OnButtonItem(7);
  EXPECT_TRUE(Logged("sel locked!"));
  EXPECT_FLOAT_EQ(levels->KeyBusyTime, 3.2f);
  Frames(90);  // 1.5 s: the lock still runs
  Tap(Cell(0, "Button"));
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
  Frames(10);
  Tap(Cell(0, "Button"));
  EXPECT_EQ(engine->sceneName(), "MainGame");
  EXPECT_EQ(MenuScript::SelLevelB, 0);
}

TEST_F(Levels, ACellBeyondTheLastLevelDoesNothing) {
  MenuScript::DefMaxLevelB[0] = 30;
  CreateEngine();
  Prefs().setInt("RunMaxLevel", 179);
  OpenLevels();
  EXPECT_EQ(levels->SelPageMax, 2);
  levels->SelPage = 1;
  levels->OnButtonItem(15);
  Frames(1);
  EXPECT_TRUE(Logged("sel Out Range!"));
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
  EXPECT_FALSE(Prefs().hasKey("CurrentLevel0"));
}

TEST_F(Levels, TheRandomButtonMayStartALockedLevelAlwaysInMainGame) {
  MenuScript::SelStyle = 2;
  OpenLevels();
  Tap("UiPanel/Canvas/PbRandom");
  EXPECT_EQ(engine->sceneName(), "MainGame");
  EXPECT_GE(MenuScript::SelLevelB, 0);
  EXPECT_LT(MenuScript::SelLevelB, 180);
  EXPECT_EQ(Prefs().getInt("CurrentLevel0"), MenuScript::SelLevelB);
  EXPECT_FALSE(Prefs().hasKey("SelPage0"));
  EXPECT_TRUE(Logged("sel random0"));
}

TEST_F(Levels, TheRandomLevelIsDrawnFromTheSeededSource) {
  int drawn[2];
  for (int& level : drawn) {
    engine.reset();
    ResetAllStatics();
    OpenLevels();
    levels->OnButtonRandom();
    level = MenuScript::SelLevelB;
  }
  EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_F(Levels, HomeAndEscapeGoBackToTheMenu) {
  OpenLevels();
  Tap("UiPanel/Canvas/PbHome");
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_TRUE(Logged("sel home0"));
  MenuScript::SelDiff = 0;
  Open("LevelChallenge");
  Frames(2);
  Escape();
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
}

}  // namespace
}  // namespace menutest
