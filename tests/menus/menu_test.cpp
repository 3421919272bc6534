// The main menu: settings in the store, the difficulty buttons, the pages, the
// input lock, Escape and the privacy button, through taps on its buttons.
#include "menu_fixture.h"

namespace menutest {

namespace {

constexpr const char* kCanvas = "MenuGroup/Canvas/";

std::string At(const std::string& name) { return kCanvas + name; }

class Menu : public MenuFixture {
 protected:
  void OpenMenu() {
    Open("Menu");
    menu = Controller<MenuScript>();
    ASSERT_NE(menu, nullptr);
  }
  // Lets the input lock run out.
  void Settle() { Frames(90); }
  eng::Vec3 MarkerAt() { return Find(At("StyleGroup/PbStyleSelect"))->position(); }
  eng::Vec3 StyleButtonAt(const char* name) { return Find(At(std::string("StyleGroup/") + name))->position(); }

  MenuScript* menu = nullptr;
};

TEST_F(Menu, FirstRunOnAnEmptyStore) {
  MenuScript::SelProgress = 3;
  MenuScript::ScenePage = 1;
  MenuScript::SelDiff = 1;
  OpenMenu();
  EXPECT_TRUE(MenuScript::SelSoundFlag);
  EXPECT_EQ(MenuScript::SelStyle, 0);
  EXPECT_TRUE(Shown(At("PbSoundOn")));
  EXPECT_FALSE(Shown(At("PbSoundOff")));
  EXPECT_EQ(MarkerAt(), StyleButtonAt("PbStyleMahjong"));
  EXPECT_FALSE(Shown(At("PbContinue")));
  EXPECT_FALSE(Shown(At("HelpImage")));
  EXPECT_FALSE(Shown(At("Progress")));
  EXPECT_FALSE(Shown(At("PbPrivacy")));
  EXPECT_EQ(MenuScript::SelProgress, -1);
  EXPECT_EQ(MenuScript::ScenePage, 0);
  EXPECT_EQ(MenuScript::SelDiff, 0);
  EXPECT_EQ(MenuScript::MinProgressIdx, 4);
  EXPECT_TRUE(StartScript::BannerViewReloadFlag);
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_MAIN);
}

struct StoredSettings {
  int sound, style;
  bool soundOn;
  int styleRead;
  const char* marked;
};

class MenuSettings : public Menu, public ::testing::WithParamInterface<StoredSettings> {};

TEST_P(MenuSettings, AreReadFromTheStoreAtEveryLoad) {
  CreateEngine();
  Prefs().setInt("SelSoundFlag", GetParam().sound);
  Prefs().setInt("SelStyle", GetParam().style);
  OpenMenu();
  EXPECT_EQ(MenuScript::SelSoundFlag, GetParam().soundOn);
  EXPECT_EQ(Shown(At("PbSoundOff")), !GetParam().soundOn);
  EXPECT_EQ(MenuScript::SelStyle, GetParam().styleRead);
  EXPECT_EQ(MarkerAt(), StyleButtonAt(GetParam().marked));
}

INSTANTIATE_TEST_SUITE_P(Stored, MenuSettings,
                         ::testing::Values(StoredSettings{1, 1, false, 1, "PbStyleOracle"},
                                           StoredSettings{0, 2, true, 2, "PbStyleGem"},
                                           StoredSettings{5, 3, false, 0, "PbStyleMahjong"},
                                           StoredSettings{1, -1, false, 0, "PbStyleMahjong"}));

TEST_F(Menu, SettingsChosenBeforeADifficultyAreStoredAndTheLevelsOpen) {
  OpenMenu();
  Tap(At("StyleGroup/PbStyleGem"));
  EXPECT_EQ(MenuScript::SelStyle, 2);
  EXPECT_EQ(MarkerAt(), StyleButtonAt("PbStyleGem"));
  Settle();
  Tap(At("PbSoundOn"));
  EXPECT_FALSE(MenuScript::SelSoundFlag);
  EXPECT_TRUE(Shown(At("PbSoundOff")));
  EXPECT_FALSE(Prefs().hasKey("SelStyle"));
  Settle();
  Tap(At("PbHard"));
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
  EXPECT_EQ(Prefs().getInt("SelStyle"), 2);
  EXPECT_EQ(Prefs().getInt("SelSoundFlag"), 1);
  EXPECT_EQ(MenuScript::SelDiff, 1);
  EXPECT_EQ(MenuScript::ScenePage, 1);
  EXPECT_FALSE(MenuScript::SelContinue);
}

TEST_F(Menu, SettingsAreNotWrittenWhenNothingChangedOrWhenThePlayerQuits) {
  OpenMenu();
  Tap(At("PbEasy"));
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
  EXPECT_EQ(MenuScript::SelDiff, 0);
  EXPECT_FALSE(Prefs().hasKey("SelStyle"));
  EXPECT_FALSE(Prefs().hasKey("SelSoundFlag"));

  Open("Menu");
  Tap(At("StyleGroup/PbStyleOracle"));
  EXPECT_EQ(MenuScript::SelStyle, 1);
  Escape();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_FALSE(Prefs().hasKey("SelStyle"));
}

TEST_F(Menu, TheInputLockSwallowsAPressRightAfterAnother) {
  OpenMenu();
  Tap(At("PbSoundOn"));
  EXPECT_NEAR(menu->KeyBusyTime, 1.2f - 1.0f / 60.0f, 1e-4f);  // the click comes before the frame's countdown
  Tap(At("StyleGroup/PbStyleOracle"));
  EXPECT_EQ(MenuScript::SelStyle, 0);
  Settle();
  Tap(At("StyleGroup/PbStyleOracle"));
  EXPECT_EQ(MenuScript::SelStyle, 1);
  EXPECT_NEAR(menu->KeyBusyTime, 0.3f - 1.0f / 60.0f, 1e-4f);
}

TEST_F(Menu, TheHelpPageClosesOnAPressAnywhere) {
  OpenMenu();
  Tap(At("PbHelp"));
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_HELP);
  EXPECT_TRUE(Shown(At("HelpImage")));
  Settle();
  menu->OnButtonPlay(0);  // not on the help page
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  Input().tap({20.0f, 20.0f});
  Frames(2);
  EXPECT_FALSE(Shown(At("HelpImage")));
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_MAIN);
  EXPECT_GT(menu->CheckRayTime, 0.4f);
}

// A quick tap: its press and release reach the game in one frame. The press that opened the page keeps it open.
TEST_F(Menu, AHelpPageOpenedByAPressAndReleaseInOneFrameStaysOpen) {
  OpenMenu();
  const eng::Vec3 at = Find(At("PbHelp"))->position();
  Input().push({.type = eng::InputEvent::Type::MouseDown, .button = 0, .position = {at.x, at.y}});
  Input().push({.type = eng::InputEvent::Type::MouseUp, .button = 0, .position = {at.x, at.y}});
  Input().nextFrame();
  Frames(3);
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_HELP);
  EXPECT_TRUE(Shown(At("HelpImage")));
}

TEST_F(Menu, EscapeClosesAPageAndQuitsOnlyFromTheMainPage) {
  OpenMenu();
  Tap(At("PbHelp"));
  Escape();
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_FALSE(Shown(At("HelpImage")));
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_MAIN);
  Frames(40);
  Escape();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(Menu, EscapeHeldOnTheSavedGamesClosesThemThenQuitsHalfASecondLater) {
  CreateEngine();
  StoreSlot(2, now, 0, 4);
  OpenMenu();
  Tap(At("PbContinue"));
  ASSERT_EQ(menu->MainPage, MenuScript::PAGE_PROGRESS);
  Input().push({.type = eng::InputEvent::Type::KeyDown, .key = eng::Key::Escape});
  Input().nextFrame();
  Frames(1);
  EXPECT_FALSE(Shown(At("Progress")));
  EXPECT_FALSE(engine->quitRequested());
  const int frames = FramesUntil([&] { return engine->quitRequested(); }, 60);
  EXPECT_NEAR(frames, 30, 2);
}

TEST_F(Menu, APressCloseTheHelpPageButNotTheSavedGames) {
  CreateEngine();
  StoreSlot(0, now, 1, 9);
  OpenMenu();
  Tap(At("PbContinue"));
  Input().tap({20.0f, 20.0f});
  Frames(2);
  EXPECT_TRUE(Shown(At("Progress")));
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_PROGRESS);
  Settle();
  Tap(At("Progress/PbReturn"));
  EXPECT_FALSE(Shown(At("Progress")));
  EXPECT_EQ(menu->MainPage, MenuScript::PAGE_MAIN);
}

TEST_F(Menu, ThePrivacyButtonFollowsTheConsentFlowAndWorksThroughTheLock) {
  OpenMenu();
  EXPECT_FALSE(Shown(At("PbPrivacy")));
  StartScript::PrivacyButtonFlag = true;
  Frames(1);
  ASSERT_TRUE(Shown(At("PbPrivacy")));
  Tap(At("PbHelp"));
  Tap(At("PbPrivacy"));  // beside the help page, while the lock runs
  EXPECT_TRUE(StartScript::CallShowPrivacyFlag);
  EXPECT_TRUE(Logged("ShowPrivacyOptionsForm"));
  StartScript::PrivacyButtonFlag = false;
  Frames(1);
  EXPECT_FALSE(Shown(At("PbPrivacy")));
}

}  // namespace
}  // namespace menutest
