// The buttons' guards and effects, through the buttons of the scene.
#include "play_fixture.h"

namespace playtest {
namespace {

// Ends in a slash, so a button's name, or a longer path such as "EditorMode/ButtonLoad", can be
// appended as it is.
constexpr const char* kTop = "UiPanel/MenuPanel/Canvas/";

using Buttons = PlayFixture;

// KeyBusyTime is the debounce in seconds: a press counts once it has run down to 0, and an
// accepted lock sets it to 0.75. The test clears it by hand before each press meant to get past
// it, instead of waiting out frames.
TEST_F(Buttons, LockWorksOnlyDuringPlayAndOutsideTheDebounce) {
  Open();
  Frames(2);
  ClickButton(std::string(kTop) + "ButtonLock0");  // before play: ignored
  EXPECT_FALSE(PlayScript::LockStatusFlag);
  RunToPlay();
  play->KeyBusyTime = 0.2f;
  ClickButton(std::string(kTop) + "ButtonLock0");
  EXPECT_FALSE(PlayScript::LockStatusFlag);
  play->KeyBusyTime = 0.0f;
  ClickButton(std::string(kTop) + "ButtonLock0");
  EXPECT_TRUE(PlayScript::LockStatusFlag);
  EXPECT_FLOAT_EQ(play->KeyBusyTime, 0.75f);
  // Once locked, the path of ButtonLock0 no longer resolves and ButtonLock1 takes its place, so
  // the lock has to be released through the other button.
  EXPECT_EQ(engine->find(std::string(kTop) + "ButtonLock0"), nullptr);
  ASSERT_NE(engine->find(std::string(kTop) + "ButtonLock1"), nullptr);
  play->KeyBusyTime = 0.0f;
  ClickButton(std::string(kTop) + "ButtonLock1");
  EXPECT_FALSE(PlayScript::LockStatusFlag);
  PlayScript::GameOverType = 9;
  // With the debounce cleared, the refusal below can come only from the game being over.
  play->KeyBusyTime = 0.0f;
  ClickButton(std::string(kTop) + "ButtonLock0");
  EXPECT_FALSE(PlayScript::LockStatusFlag);
}

// A request of 2 locks and 1 unlocks, and serving it puts the field back to 0. Unlike the button,
// a request is served without RunToPlay, before play has begun.
TEST_F(Buttons, LockRequestsFromOutsideAreServedNextFrame) {
  Open();
  Frames(1);
  PlayScript::ReqSetLockStatus = 2;
  Frames(1);
  EXPECT_TRUE(PlayScript::LockStatusFlag);
  EXPECT_EQ(PlayScript::ReqSetLockStatus, 0);
  PlayScript::ReqSetLockStatus = 1;
  Frames(1);
  EXPECT_FALSE(PlayScript::LockStatusFlag);
}

TEST_F(Buttons, TwoHintsWithinTheDebounceSendOneRequest) {
  Open();
  RunToPlay();
  ClickButton(std::string(kTop) + "ButtonHint");
  EXPECT_EQ(Count("SetHint"), 1);
  EXPECT_FLOAT_EQ(play->KeyBusyTime, 1.75f);
  // 60 frames are 1 s, so 0.75 s of the 1.75 s debounce is left and the second click is refused.
  // That click must not restart the debounce, or the third one, another 60 frames on, would be
  // refused too.
  Frames(60);
  // Zeroed so that the 0.25 read below must come from the refused click, which still holds off
  // picks.
  play->CheckRayTime = 0.0f;
  ClickButton(std::string(kTop) + "ButtonHint");
  EXPECT_EQ(Count("SetHint"), 1);
  EXPECT_FLOAT_EQ(play->CheckRayTime, 0.25f);
  EXPECT_EQ(PlayScript::HintCount, 5);  // the request spends nothing here
  Frames(60);
  ClickButton(std::string(kTop) + "ButtonHint");
  EXPECT_EQ(Count("SetHint"), 2);
}

// A count of exactly 0 blocks the button before anything is sent or logged, while a negative count
// lets it through.
TEST_F(Buttons, HintAndReshuffleStopAtZeroButNotBelow) {
  Open();
  RunToPlay();
  PlayScript::HintCount = 0;
  PlayScript::ReshuffleCount = 0;
  ClickButton(std::string(kTop) + "ButtonHint");
  ClickButton(std::string(kTop) + "ButtonReshuffle");
  EXPECT_EQ(Count("SetHint") + Count("SetReshuffle"), 0);
  EXPECT_FALSE(engine->log().contains("OnButtonHint"));
  PlayScript::HintCount = -1;
  PlayScript::ReshuffleCount = -2;
  ClickButton(std::string(kTop) + "ButtonHint");
  // The accepted hint has just started a debounce; this request still goes out because reshuffle
  // ignores it.
  ClickButton(std::string(kTop) + "ButtonReshuffle");
  EXPECT_EQ(Count("SetHint"), 1);
  EXPECT_EQ(Count("SetReshuffle"), 1);
}

TEST_F(Buttons, ReshuffleIsSentWhateverTheDebounceAndOnlyExtendsARunningOne) {
  Open();
  RunToPlay();
  EXPECT_LE(play->KeyBusyTime, 0.0f);
  ClickButton(std::string(kTop) + "ButtonReshuffle");
  EXPECT_LE(play->KeyBusyTime, 0.0f);
  // A debounce that has run out is left alone by a reshuffle, but one still running, here 0.3 s,
  // is raised to 1.75 s.
  play->KeyBusyTime = 0.3f;
  ClickButton(std::string(kTop) + "ButtonReshuffle");
  EXPECT_EQ(Count("SetReshuffle"), 2);
  EXPECT_FLOAT_EQ(play->KeyBusyTime, 1.75f);
  EXPECT_FLOAT_EQ(play->CheckRayTime, 0.25f);
  EXPECT_TRUE(engine->log().contains("OnButtonReshuffle"));
}

// Messages are counted once at the end, so the zero covers both the clicks before play and those
// after GameOverType is set.
TEST_F(Buttons, HintAndReshuffleDoNothingBeforePlayOrAfterTheEnd) {
  Open();
  Frames(3);
  ClickButton(std::string(kTop) + "ButtonHint");
  ClickButton(std::string(kTop) + "ButtonReshuffle");
  RunToPlay();
  PlayScript::GameOverType = 2;
  ClickButton(std::string(kTop) + "ButtonHint");
  ClickButton(std::string(kTop) + "ButtonReshuffle");
  EXPECT_EQ(Count("SetHint") + Count("SetReshuffle"), 0);
}

TEST_F(Buttons, AgainReloadsTheSameSceneWithTheSameLevel) {
  MenuScript::SelLevelB = 6;
  Open();
  Frames(40);  // the first KeyBusyTime of 0.5 s has run out
  // Changed after opening to show that Again puts back the level this scene was opened with, 6,
  // and does not reuse the current value.
  MenuScript::SelLevelB = 99;
  ClickButton(std::string(kTop) + "ButtonAgain");
  EXPECT_EQ(MenuScript::SelLevelB, 6);
  EXPECT_TRUE(engine->log().contains("Play Again"));
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "PlayStub");
  EXPECT_NE(engine->scene().findAll<PlayScript>().front(), nullptr);
}

TEST_F(Buttons, AgainDuringTheDebounceOnlySuppressesPicks) {
  Open();
  // Two frames use up about 0.03 s of the opening 0.5 s debounce, so the click falls inside it.
  Frames(2);
  ClickButton(std::string(kTop) + "ButtonAgain");
  EXPECT_FLOAT_EQ(play->CheckRayTime, 0.25f);
  EXPECT_FALSE(engine->log().contains("Play Again"));
}

TEST_F(Buttons, ExitWithTilesLeftSavesAndGoesToTheMenu) {
  Open();
  RunToPlay();
  MakeCube::CardAmount = 12;
  ClickButton(std::string(kTop) + "ButtonExit");
  // The click itself sets the status and the flag; the scene changes in the next frame.
  EXPECT_EQ(MakeCube::RunStatus, 100);
  EXPECT_TRUE(StartScript::InterstitialShowFlag);
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(Buttons, ExitAfterTheEndGoesToLevelSelection) {
  MenuScript::SelContinue = true;
  Open();
  RunToPlay();
  MakeCube::CardAmount = 12;
  PlayScript::GameOverType = 9;
  // Set again just before the click, so that the false below is the exit's doing, whatever opening
  // the level did to it. The 12 tiles left match the test above; GameOverType alone changes the
  // destination.
  MenuScript::SelContinue = true;
  ClickButton(std::string(kTop) + "ButtonExit");
  EXPECT_FALSE(MenuScript::SelContinue);
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
}

TEST_F(Buttons, EditorButtonsSendTheirMessages) {
  PlayScript::EDITOR_MODE = true;
  Open();
  Frames(40);
  ClickButton(std::string(kTop) + "EditorMode/ButtonLoad");
  EXPECT_EQ(Count("EditorLoad"), 1);
  // Clears any debounce left by the Load click, which would otherwise swallow Save.
  play->KeyBusyTime = 0.0f;
  ClickButton(std::string(kTop) + "EditorMode/ButtonSave");
  EXPECT_EQ(Count("EditorSave"), 1);
}

TEST_F(Buttons, EditorPanelIsHiddenOutsideEditorMode) {
  Open();
  Frames(1);
  EXPECT_EQ(engine->find(std::string(kTop) + "EditorMode"), nullptr);
}

}  // namespace
}  // namespace playtest
