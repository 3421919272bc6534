// The run steps of a level start, new and resumed, and the end detection.
#include "play_fixture.h"

namespace playtest {
namespace {

using RunSteps = PlayFixture;

TEST_F(RunSteps, NewLevelStartsTheBoardThenOrbitsOutAndEnablesInput) {
  // Levels are zero-based in the statics and messages but shown from one: 12 goes to the board as
  // "12" and to the HUD as "H-13", with H for difficulty 1.
  MenuScript::SelLevelB = 12;
  MenuScript::SelDiff = 1;
  // A score left from the last level, which the first frame must clear.
  PlayScript::CurrentScore = 77;
  Open();
  Frames(1);
  EXPECT_TRUE(StartScript::InterstitialShowFlag);
  EXPECT_TRUE(StartScript::BannerViewCloseFlag);
  EXPECT_EQ(PlayScript::CurrentScore, 0);
  EXPECT_FLOAT_EQ(ProtectCameraFromWallClip::closestDistance1, 60.0f);

  // The board builds the level in the first frame, so the HUD can count its tiles at once.
  EXPECT_EQ(Count("Start0"), 1);
  EXPECT_EQ(sent.front().arg, "12");
  EXPECT_EQ(PlayScript::HintCount, 5);
  EXPECT_EQ(PlayScript::ReshuffleCount, 3);
  EXPECT_EQ(play->SelDiff0, 1);
  EXPECT_TRUE(engine->log().contains("SelDiff + 1"));
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextLevel")->text, "H-13");

  // The opening move starts 0.3 s later.
  int waited = 0;
  while (Count("ViewTargetShape") == 0 && waited < 100) Frames(1), ++waited;
  // 0.3 s at 60 frames a second is 18 frames; one either way allows for rounding of the summed
  // frame times.
  EXPECT_NEAR(waited, 18, 1);
  ASSERT_EQ(Count("ViewTargetShape"), 1);
  EXPECT_EQ(sent.back().arg, "9");
  // The camera turns only during the opening move; the rate is back at 0 once the distance is
  // reached.
  EXPECT_FLOAT_EQ(FreeLookCam::RotXVal, 0.25f);
  EXPECT_FALSE(play->StartRunFlag);

  // Distance grows by 3 a frame up to the distance that frames the pile (204, the
  // nearest an opening stands, with no pile to frame): 48 frames from 60.
  int frames = 0;
  while (play->RunStep == 2011 && frames < 200) Frames(1), ++frames;
  EXPECT_EQ(frames, 48);
  EXPECT_FLOAT_EQ(ProtectCameraFromWallClip::closestDistance1, 204.0f);
  EXPECT_FLOAT_EQ(FreeLookCam::RotXVal, 0.0f);

  // Play waits for the board's word that the last tile has landed.
  Frames(60);
  // A second of waiting changes nothing while FinalPathFlag is down. Raising it is what lets play
  // open, within a few frames.
  EXPECT_EQ(play->RunStep, 2012);
  MakeCube::FinalPathFlag = true;
  ASSERT_TRUE(FramesUntil([&] { return play->StartRunFlag; }, 5));
  EXPECT_TRUE(StartScript::InterstitialReloadFlag);
  EXPECT_EQ(sent.back().name, "ViewTargetShape");
  EXPECT_EQ(sent.back().arg, "0");
  EXPECT_FLOAT_EQ(play->CheckTouchTime1, -1.0f);
}

TEST_F(RunSteps, OpeningMoveEndsAfterTwoSecondsWhenTheDistanceCannotGrowFarEnough) {
  Open();
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2011; }));
  // Someone holds the distance down: the 2 s limit ends the move and allows 10.3 s for the flights.
  int frames = 0;
  // The distance is put back before each frame, so one step of growth gets it to 63 at most and
  // the move can't end by reaching its goal.
  while (play->RunStep == 2011 && frames < 300) {
    ProtectCameraFromWallClip::closestDistance1 = 60.0f;
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 2);
  EXPECT_NEAR(play->StepCount, 10.3f, 0.02f);
  // 600 frames are 10 s, just short of the 10.3 s allowed, so play is still closed. The next 30
  // bring it to 10.5 s and play opens, although FinalPathFlag was never raised here.
  Frames(60 * 10);
  EXPECT_EQ(play->RunStep, 2012);
  Frames(30);
  EXPECT_TRUE(play->StartRunFlag);
}

TEST_F(RunSteps, ResumedLevelTakesScoreAllowancesLevelAndBuffersFromTheSlot) {
  // The slot number ends the names of its keys, as in "RecordLastScore2".
  MenuScript::SelProgress = 2;
  MenuScript::SelContinue = true;
  Open();
  // The save is stored after Open but before the first frame runs, which is when the controller
  // reads it.
  eng::IPrefs& prefs = engine->prefs();
  prefs.setInt("RecordLastCheck", 92);
  prefs.setInt("RecordLastScore2", 140);
  prefs.setInt("RecordHintCount2", 1);
  prefs.setInt("RecordReshuffleCount2", 0);
  prefs.setInt("RecordSelLevel2", 33);
  prefs.setInt("RecordSelDiff2", 1);
  // The best score is looked up by the slot's own difficulty and level, 1 and 33, and not by what
  // the menu last selected.
  prefs.setInt("RecordBest1_33", 210);
  prefs.setString("RecordProgressVal2", "0A1");
  prefs.setString("RemarkSpaceTabBuf2", "12345678901");  // longer than the buffer: left alone
  // A marker: the stored string has 11 characters and must be refused whole, so this first
  // character survives.
  MakeCube::RemarkSpaceTabBuf[0] = 'z';
  ASSERT_TRUE(FramesUntil([&] { return Count("StartContinue") == 1; }));
  EXPECT_EQ(Count("Start0"), 0);
  EXPECT_EQ(sent.front().arg, "33");
  EXPECT_EQ(PlayScript::CurrentScore, 140);
  EXPECT_EQ(PlayScript::HintCount, 1);
  // A saved 0 is kept as it is; it must not be taken for a missing value and refilled to 3.
  EXPECT_EQ(PlayScript::ReshuffleCount, 0);
  EXPECT_EQ(MenuScript::SelDiff, 1);
  // The request to resume is used up, so the next level start is not taken for a resume as well.
  EXPECT_FALSE(MenuScript::SelContinue);
  // Built from a pointer and a length, so the check doesn't depend on a terminator after the three
  // characters.
  EXPECT_EQ(std::string(MakeCube::RemarkCubeExistVal, 3), "0A1");
  EXPECT_EQ(MakeCube::RemarkSpaceTabBuf[0], 'z');
  EXPECT_FLOAT_EQ(play->RecordBest, 210.0f);
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextLevel")->text, "H-34");
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextBest")->text, "210");
  EXPECT_TRUE(engine->log().contains("RecordLastCheck --   92"));
}

TEST_F(RunSteps, ResumeWithoutASaveIsANewGameInEveryRespect) {
  MenuScript::SelContinue = true;
  MenuScript::SelProgress = 2;
  MenuScript::SelLevelB = 4;
  MenuScript::SelDiff = 1;
  // Allowances left over from an earlier game; falling back to a new game must refill them to 5
  // and 3.
  PlayScript::HintCount = 2;
  PlayScript::ReshuffleCount = 1;
  Open();
  // No key of slot 2 is stored, and this value differs from the 92 of the resumed level, so the
  // start falls back to Start0.
  engine->prefs().setInt("RecordLastCheck", 50);
  engine->prefs().setInt("RecordBest1_4", 66);
  ASSERT_TRUE(FramesUntil([&] { return Count("Start0") == 1; }));
  EXPECT_EQ(Count("StartContinue"), 0);
  EXPECT_EQ(sent.front().arg, "4");
  EXPECT_EQ(PlayScript::HintCount, 5);
  EXPECT_EQ(PlayScript::ReshuffleCount, 3);
  EXPECT_EQ(play->SelDiff0, 1);
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextBest")->text, "66");
  EXPECT_EQ(MenuScript::SelProgress, -1) << "a save of this game must not go over the slot it failed to read";
  EXPECT_FALSE(MenuScript::SelContinue);
}

TEST_F(RunSteps, BoardSignalsWaitForPlayAndThenEndTheLevel) {
  Open();
  // The flag stays up through the opening, so the loss is found in the first frames of play
  // without being raised again.
  MakeCube::FinalFlag = 9;  // raised during the opening: not acted on yet
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2012; }));
  EXPECT_EQ(PlayScript::GameOverType, 0);
  MakeCube::FinalPathFlag = true;
  ASSERT_TRUE(FramesUntil([&] { return PlayScript::GameOverType == 9; }, 10));
  Frames(2);
  EXPECT_EQ(play->RunStep, 20001);
  EXPECT_TRUE(engine->find("UiPanel/OverPanel") != nullptr);
  EXPECT_EQ(Text("UiPanel/OverPanel/Canvas/TextMess")->text, "No more space!");
  EXPECT_TRUE(StartScript::BannerViewReloadFlag);
  EXPECT_FALSE(engine->prefs().hasKey("RecordCount0_0"));
}

TEST_F(RunSteps, WinWritesTheRecordThenShowsTheFinalDialogHalfASecondLater) {
  MenuScript::SelProgress = 3;
  Open();
  RunToPlay();
  PlayScript::CurrentScore = 120;
  MakeCube::FinalFlag = 1;
  // One frame notices the flag and moves to step 10000; the next one runs that step and writes the
  // record.
  Frames(1);
  EXPECT_EQ(PlayScript::GameOverType, 1);
  EXPECT_EQ(play->RunStep, 10000);
  Frames(1);
  EXPECT_EQ(engine->prefs().getInt("RecordBest0_0"), 120);
  EXPECT_EQ(engine->prefs().getInt("RecordDateYY3"), 0);
  // getInt also gives 0 for an absent key, so this is what shows that the slot's date was really
  // written as 0.
  EXPECT_TRUE(engine->prefs().hasKey("RecordDateYY3"));
  EXPECT_TRUE(MakeCube::CheckedProgressFlag);
  EXPECT_TRUE(engine->log().contains("ClearProgress"));
  EXPECT_EQ(engine->find("UiPanel/FinalPanel"), nullptr);
  // The half second is 30 frames: after 29 the dialog is still due, and two more are sure to cross
  // the limit.
  Frames(29);
  EXPECT_EQ(play->RunStep, 10001);
  Frames(2);
  EXPECT_EQ(PlayScript::GameOverType, 2);
  ASSERT_NE(engine->find("UiPanel/FinalPanel"), nullptr);
  EXPECT_EQ(Text("UiPanel/FinalPanel/Canvas/TextFinal")->text, "120");
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextBest")->text, "120");
  EXPECT_NE(engine->find("UiPanel/FinalPanel/Canvas/MyParticleUiB_Final_Eff_Heal_2"), nullptr);
}

// A tile name has four parts between colons and the shape is the second: "MJ:7:3:18" gives 7. With
// three parts "MJ:1:2" is no tile.
TEST(ShapeIds, TileNamesGiveTheirShapeAndOtherNamesMinusOne) {
  EXPECT_EQ(PlayScript::GetShapeId("MJ:7:3:18"), 7);
  EXPECT_EQ(PlayScript::GetShapeId("MJ:2:40:18"), 2);
  EXPECT_EQ(PlayScript::GetShapeId("Removed 40"), -1);
  EXPECT_EQ(PlayScript::GetShapeId("MJ:1:2"), -1);
  // A leading zero doesn't make the number octal, which would give 184.
  EXPECT_EQ(PlayScript::Str2Int("0270"), 270);
}

}  // namespace
}  // namespace playtest
