// The level records and unlocks written at a win.
#include "common/temp_dir.h"
#include "engine/prefs/sqlite_prefs.h"
#include "play_fixture.h"

namespace playtest {
namespace {

// One row is one WriteRecord call. A negative storedBest or storedCount leaves that key absent,
// which is a different start from a stored 0; runMax goes into both statics beforehand, and the
// want fields are read back after the call.
struct RecordCase {
  const char* what;
  int diff, level, score;
  int storedBest, storedCount, runMax;
  int wantBest, wantCount;
  const char* unlockKey;  // nullptr: no unlock written
  int wantRunMax;
};

class Records : public PlayFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Records, WinWritesBestCountAndUnlock) {
  const RecordCase& c = GetParam();
  MenuScript::SelDiff = c.diff;
  MenuScript::RunMaxSubLevelB = c.runMax;
  LevelChallengeScript::RunMaxLevel = c.runMax;
  Open();
  eng::IPrefs& prefs = engine->prefs();
  // Difficulty comes first, then the zero-based level: the first row reads and writes
  // "RecordBest0_12".
  const std::string suffix = std::to_string(c.diff) + "_" + std::to_string(c.level);
  if (c.storedBest >= 0) prefs.setInt("RecordBest" + suffix, c.storedBest);
  if (c.storedCount >= 0) prefs.setInt("RecordCount" + suffix, c.storedCount);
  play->WriteRecord(c.diff, c.level, c.score);
  EXPECT_EQ(prefs.getInt("RecordBest" + suffix), c.wantBest);
  EXPECT_EQ(prefs.getInt("RecordCount" + suffix), c.wantCount);
  // Both unlock keys are checked in each row. Neither is stored beforehand, so a key that exists
  // was written by this call, and an unlock put under the other difficulty's key fails too.
  for (const char* key : {"RunMaxLevel", "RunMaxLevel1"})
    EXPECT_EQ(prefs.hasKey(key), c.unlockKey && std::string(c.unlockKey) == key) << key;
  if (c.unlockKey) {
    EXPECT_EQ(prefs.getInt(c.unlockKey), c.wantRunMax);
  }
  // The two statics must agree after the call, whether or not an unlock was written.
  EXPECT_EQ(MenuScript::RunMaxSubLevelB, c.wantRunMax);
  EXPECT_EQ(LevelChallengeScript::RunMaxLevel, c.wantRunMax);
}

// Winning level n opens n + 1, and only if that is beyond runMax: level 12 with runMax 12 writes
// 13, with runMax 13 it writes nothing, and level 20 with runMax 5 jumps to 21. A score of 4
// leaves even the count alone, while 5 is enough to replace a stored best of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Records,
    ::testing::Values(
        RecordCase{"FirstWinOfE13", 0, 12, 120, -1, -1, 12, 120, 1, "RunMaxLevel", 13},
        RecordCase{"LowerScoreKeepsBestAddsWin", 0, 12, 120, 150, 1, 13, 150, 2, nullptr, 13},
        RecordCase{"EqualScoreKeepsBest", 0, 12, 120, 120, 4, 13, 120, 5, nullptr, 13},
        RecordCase{"BestOfOneIsNoRecord", 0, 3, 5, 1, 0, 10, 5, 1, nullptr, 10},
        RecordCase{"ScoreBelowFiveWritesNothing", 0, 12, 4, -1, -1, 12, 0, 0, nullptr, 12},
        RecordCase{"WinCountStopsAt999999", 0, 2, 50, 60, 999999, 9, 60, 999999, nullptr, 9},
        RecordCase{"WinCountReaches999999", 0, 2, 50, 60, 999998, 9, 60, 999999, nullptr, 9},
        RecordCase{"HardLevelUnlocksRunMaxLevel1", 1, 0, 30, -1, -1, 0, 30, 1, "RunMaxLevel1", 1},
        RecordCase{"LevelAboveTheOpenOnesStillUnlocksNext", 0, 20, 30, -1, -1, 5, 30, 1, "RunMaxLevel", 21}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.what); });

using RecordRead = PlayFixture;

// ShowUI_OneTime is called again after each change of RecordBest, since the text is filled by that
// call. The same field gives "" at 4 and "120" at 120.
TEST_F(RecordRead, BestTextIsEmptyBelowFiveAndWholeNumbersShowWithoutDecimals) {
  Open();
  Frames(1);
  play->RecordBest = 4.0f;
  play->ShowUI_OneTime();
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextBest")->text, "");
  play->RecordBest = 120.0f;
  play->ShowUI_OneTime();
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextBest")->text, "120");
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextLevel")->text, "E-1");
}

TEST_F(RecordRead, LossLeavesRecordsAndTheSavedSlotAlone) {
  // Slot 1 is the one a win would clear, so its date key is the one to watch.
  MenuScript::SelProgress = 1;
  Open();
  engine->prefs().setInt("RecordDateYY1", 2024);
  RunToPlay();
  // With no best stored, 90 would be a new record if the loss took the winning path, so
  // RecordBest0_0 would then exist.
  PlayScript::CurrentScore = 90;
  MakeCube::FinalFlag = 9;
  Frames(5);
  EXPECT_EQ(PlayScript::GameOverType, 9);
  EXPECT_EQ(engine->prefs().getInt("RecordDateYY1"), 2024);
  EXPECT_FALSE(engine->prefs().hasKey("RecordBest0_0"));
  EXPECT_FALSE(MakeCube::CheckedProgressFlag);
}

// Two copies of the game running at once on one store, each with the
// controller's statics as it read them at its level start.
class TwoCopies : public PlayFixture {
 protected:
  // A copy's engine on the shared file and a play controller in it.
  PlayScript* StartCopy(std::unique_ptr<eng::Engine>& copy) {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    // Each copy opens its own store on the one file. The log lives on the heap, so the reference
    // passed here stays valid when services is moved into the engine.
    services.prefs = eng::SqlitePrefs::open(file, *services.log);
    copy = std::make_unique<eng::Engine>(std::move(services));
    // The scene owns the controller; the pointer is good only while the engine in copy lives.
    return copy->scene().create("Play")->addComponent<PlayScript>();
  }
  // Statics are shared by the whole process, so both copies see the same ones. Putting 10 back
  // before each win makes the winner act on its old reading and not on what the other copy just
  // set.
  void Win(PlayScript* copy, int level, int score) {
    MenuScript::RunMaxSubLevelB = 10;  // what both copies read when their levels started
    copy->WriteRecord(0, level, score);
    copy->engine().prefs().commit();  // as the end of the frame does
  }

  // Must stay declared before file, which is initialised from it.
  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
};

TEST_F(TwoCopies, AWinInOneCopyNeverLowersWhatTheOtherStored) {
  std::unique_ptr<eng::Engine> first, second;
  PlayScript* a = StartCopy(first);
  PlayScript* b = StartCopy(second);
  a->engine().prefs().setInt("RunMaxLevel", 10);
  a->engine().prefs().commit();
  // The second copy reads both keys before the first one wins, so a value it held on to from here
  // would show up as a lowered record later.
  EXPECT_EQ(b->engine().prefs().getInt("RunMaxLevel"), 10);
  EXPECT_EQ(b->engine().prefs().getInt("RecordBest0_11"), 0);
  Win(a, 11, 120);  // E-12 opens E-13
  Win(b, 11, 50);   // the same level in the other copy, with a lower score
  EXPECT_EQ(b->RecordBest, 120.0f);  // the best shown is the one stored
  // From the static alone this win would open level 11, but 12 is already stored and must stand.
  Win(b, 10, 50);   // and the level before it
  eng::Log log;
  log.setEchoToStderr(false);
  // A third store, opened after all the commits, shows what the file holds and not what either
  // copy remembers.
  auto stored = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(stored->getInt("RunMaxLevel"), 12);
  EXPECT_EQ(stored->getInt("RecordBest0_11"), 120);
  // Both wins of the level count, though only the first one set the best.
  EXPECT_EQ(stored->getInt("RecordCount0_11"), 2);
  EXPECT_EQ(stored->getInt("RecordCount0_10"), 1);
  EXPECT_EQ(MenuScript::RunMaxSubLevelB, 12);
}

}  // namespace
}  // namespace playtest
