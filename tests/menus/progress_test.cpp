// The player's progress beyond the records: the statistics of finished games,
// the won daily days and their streaks, and the progress file that carries
// everything from one data folder to another, refusing damaged, foreign and
// newer files whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

#include "common/temp_dir.h"
#include "engine/core/hash.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/platform/user_files.h"
#include "engine/prefs/sqlite_prefs.h"
#include "menus/daily_days.h"
#include "menus/game_statistics.h"
#include "menus/progress_file.h"
#include "menus/progress_import.h"
#include "menus/stats_page.h"

namespace {

using Outcome = GameStatistics::Outcome;

// Counts a game as the play controller does: its statistics in one transaction.
void Finish(eng::IPrefs& prefs, int diff, Outcome outcome, int seconds, int score, int at) {
  prefs.changeInts(GameStatistics::Count(prefs, {diff, outcome, seconds, score}, at));
}

// Every key and value of a store, as the progress file sees it.
std::map<std::string, std::string> Progress(eng::IPrefs& prefs) {
  std::map<std::string, std::string> all;
  ProgressFile::Refusal why;
  const auto file = ProgressFile::Read(ProgressFile::Write(prefs), why);
  EXPECT_TRUE(file);
  for (const auto& e : file->entries) all[e.key] = e.text ? "text " + e.value : std::to_string(e.number);
  return all;
}

// A store with some of everything the game keeps.
void FillWithProgress(eng::IPrefs& prefs) {
  prefs.setInt("RecordBest0_3", 120);
  prefs.setInt("RecordCount0_3", 2);
  prefs.setInt("RecordBest1_0", 40);
  prefs.setInt("RecordCount1_0", 1);
  prefs.setInt("RunMaxLevel", 4);
  prefs.setInt("RunMaxLevel1", 1);
  prefs.setInt("SelStyle", 2);
  prefs.setInt("SelSoundVolume", 40);
  prefs.setInt("RecordLastCheck", 91);
  prefs.setInt("RecordDateYY1", 2026);
  prefs.setInt("RecordDateMM1", 4);
  prefs.setInt("RecordDateDD1", 9);
  prefs.setInt("RecordSelDiff1", 0);
  prefs.setInt("RecordSelLevel1", 5);
  prefs.setInt("RecordLastScore1", 60);
  prefs.setString("RecordProgressVal1", "0123ABC");
  prefs.setString("RemarkSpaceTabBuf1", "500000");
  prefs.setString("RecordTakenOrder1", "");
  prefs.setInt(DailyDays::Key(20270102), DailyDays::kEasyWon);
  prefs.setInt(DailyDays::Key(20270103), DailyDays::kEasyWon | DailyDays::kHardWon);
  prefs.setInt("ConsentAnswer", 1);  // the device's own: never carried
  Finish(prefs, 0, Outcome::Won, 95, 120, 1000);
  Finish(prefs, 0, Outcome::Lost, 40, 30, 2000);
  Finish(prefs, 1, Outcome::Won, 300, 40, 3000);
  prefs.commit();
}

// --- statistics ---

TEST(GameStatistics, CountsEachGameOnceWithItsStreaksBestsAndResult) {
  eng::MemoryPrefs prefs;
  Finish(prefs, 0, Outcome::Won, 95, 120, 100);
  Finish(prefs, 0, Outcome::Won, 80, 90, 200);
  Finish(prefs, 1, Outcome::GaveUp, 20, 10, 300);
  Finish(prefs, 0, Outcome::Won, 120, 200, 400);
  Finish(prefs, 1, Outcome::Lost, 60, 30, 500);
  const GameStatistics::Summary s = GameStatistics::Read(prefs);
  EXPECT_EQ(s.diff[0].played, 3);
  EXPECT_EQ(s.diff[0].won, 3);
  EXPECT_EQ(s.diff[0].fastest, 80);
  EXPECT_EQ(s.diff[0].mostPoints, 200);
  EXPECT_EQ(s.diff[1].played, 2);
  EXPECT_EQ(s.diff[1].won, 0);
  EXPECT_EQ(s.diff[1].fastest, 0);
  EXPECT_EQ(s.streak, 0);
  EXPECT_EQ(s.bestStreak, 2);
  ASSERT_EQ(s.recent.size(), 5u);
  EXPECT_EQ(s.recent[2].outcome, Outcome::GaveUp);
  EXPECT_EQ(s.recent[4].at, 500);
  // Five games, five identities.
  EXPECT_NE(s.recent[0].id, s.recent[1].id);
  EXPECT_EQ(s.recent[4].id.substr(GameStatistics::kOriginDigits), "-5");
}

TEST(GameStatistics, KeepsTheLastThirtyResults) {
  eng::MemoryPrefs prefs;
  for (int i = 0; i < 40; ++i) Finish(prefs, i % 2, i % 3 ? Outcome::Won : Outcome::Lost, 10 + i, i, i);
  const GameStatistics::Summary s = GameStatistics::Read(prefs);
  ASSERT_EQ(s.recent.size(), 30u);
  EXPECT_EQ(s.recent.front().at, 10);
  EXPECT_EQ(s.recent.back().at, 39);
  EXPECT_EQ(s.diff[0].played + s.diff[1].played, 40);
}

TEST(GameStatistics, ReadsNothingOfADamagedList) {
  for (const char* text : {"garbage", "0123456789abcdef-1,0,W,1,1", "0123456789abcdef-1,2,W,1,1,1",
                           "0123456789ABCDEF-1,0,W,1,1,1", "0123456789abcdef-1,0,X,1,1,1"})
    EXPECT_TRUE(GameStatistics::ParseRecent(text).empty()) << text;
  EXPECT_EQ(GameStatistics::ParseRecent("0123456789abcdef-1,0,W,1,1,1;bad").size(), 1u);
}

// --- daily days ---

TEST(DailyDays, StreaksCountDaysInARowUpToTodayOrYesterday) {
  const struct {
    const char* what;
    std::vector<int> won;
    int today;
    int current, best;
  } cases[] = {
      {"none", {}, 20270103, 0, 0},
      {"today", {20270103}, 20270103, 1, 1},
      {"up to yesterday", {20270101, 20270102}, 20270103, 2, 2},
      {"broken two days ago", {20270101}, 20270103, 0, 1},
      {"across a year", {20261230, 20261231, 20270101}, 20270101, 3, 3},
      {"best earlier", {20261201, 20261202, 20261203, 20270103}, 20270103, 1, 3},
      {"across February", {20240228, 20240229, 20240301}, 20240302, 3, 3},
  };
  for (const auto& c : cases) {
    std::map<int, int> won;
    for (int day : c.won) won[day] = DailyDays::kEasyWon;
    const DailyDays::Streaks s = DailyDays::CountStreaks(won, c.today);
    EXPECT_EQ(s.current, c.current) << c.what;
    EXPECT_EQ(s.best, c.best) << c.what;
  }
}

TEST(DailyDays, AWinMarksItsDifficultyAndKeepsTheOther) {
  eng::MemoryPrefs prefs;
  prefs.changeInts({DailyDays::MarkWon(20270103, 1)});
  prefs.changeInts({DailyDays::MarkWon(20270103, 0)});
  prefs.changeInts({DailyDays::MarkWon(20270104, 0)});
  prefs.setInt("DailyWon2027010", 3);  // not a day
  const std::map<int, int> won = DailyDays::WonDays(prefs);
  EXPECT_EQ(won, (std::map<int, int>{{20270103, 3}, {20270104, 1}}));
}

// --- the progress file ---

TEST(ProgressFile, HoldsEveryProgressKeyAndNothingOfTheDevice) {
  eng::MemoryPrefs prefs;
  FillWithProgress(prefs);
  prefs.setInt("ShowcasePresses", 3);
  const std::map<std::string, std::string> progress = Progress(prefs);
  for (const char* key : {"RecordBest0_3", "RunMaxLevel1", "SelStyle", "RecordDateYY1", "RecordProgressVal1",
                          "DailyWon20270103", "StatRecent", "StatStreak", "StatFastest0", "StatOrigin"})
    EXPECT_TRUE(progress.count(key)) << key;
  EXPECT_FALSE(progress.count("ConsentAnswer"));
  EXPECT_FALSE(progress.count("ShowcasePresses"));
  EXPECT_EQ(progress.at("RecordTakenOrder1"), "text ");
}

// Each fault turns a good file into one that is refused as `why`.
TEST(ProgressFile, RefusesDamagedForeignNewerAndOversizedFilesWhole) {
  eng::MemoryPrefs prefs;
  FillWithProgress(prefs);
  const std::string good = ProgressFile::Write(prefs);
  using R = ProgressFile::Refusal;
  const auto rewritten = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // A file of the same text with a checksum made for it: it passes the checksum, so the check that refuses it is another.
  const auto resealed = [](const std::string& body) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(eng::Fnv1a64(body)));
    return body + "checksum " + hex + "\n";
  };
  const std::string body = good.substr(0, good.rfind("checksum "));
  const struct {
    const char* what;
    std::string text;
    R why;
  } cases[] = {
      {"one byte changed", rewritten("RecordBest0_3 120", "RecordBest0_3 121"), R::Damaged},
      {"cut short", good.substr(0, good.size() / 2), R::Damaged},
      {"no checksum", body, R::Damaged},
      {"a line after the checksum", good + "int RecordBest0_4 10\n", R::Damaged},
      {"empty", "", R::Foreign},
      {"another program's file", "PNG\x1a binary\n", R::Foreign},
      {"a newer version", resealed(rewritten("version 1\n", "version 2\n").substr(0, body.size())), R::Newer},
      {"an unknown key", resealed(body + "int SomethingElse 1\n"), R::Damaged},
      {"a key the file may not name", resealed(body + "int ConsentAnswer 1\n"), R::Damaged},
      {"a value out of range", resealed(body + "int RecordBest0_7 -5\n"), R::Damaged},
      {"a level beyond the catalogue", resealed(body + "int RecordBest0_180 10\n"), R::Damaged},
      {"a text where a number belongs", resealed(body + "text RecordBest0_8 10\n"), R::Damaged},
      {"a key twice", resealed(body + "int RecordBest0_3 500\n"), R::Damaged},
      {"a saved game's text too long", resealed(body + "text RemarkSpaceTabBuf2 " + std::string(40, '1') + "\n"), R::Damaged},
      {"a path or SQL as a text", resealed(body + "text RecordProgressVal3 ../../x';DROP%20TABLE\n"), R::Damaged},
      {"too large", std::string(ProgressFile::kMaxBytes + 1, 'x'), R::TooLarge},
  };
  for (const auto& c : cases) {
    ProgressFile::Refusal why = R::None;
    EXPECT_FALSE(ProgressFile::Read(c.text, why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
  ProgressFile::Refusal why = R::Damaged;
  EXPECT_TRUE(ProgressFile::Read(good, why));
  EXPECT_EQ(why, R::None);
  EXPECT_TRUE(ProgressFile::Read(resealed(body), why)) << "the test's own seal is the file's";
}

// --- bringing a file in ---

struct TwoFolders : ::testing::Test {
  TempDir from, to;
  eng::Log log;
  TwoFolders() { log.setEchoToStderr(false); }
  std::unique_ptr<eng::SqlitePrefs> Open(const TempDir& dir) { return eng::SqlitePrefs::open(dir.file("prefs.sqlite"), log); }
  // Exports `source` into its folder's file and imports that file into `target`; what the plan counted.
  ProgressImport::Counts Carry(eng::IPrefs& source, const TempDir& sourceDir, eng::IPrefs& target) {
    const auto where = eng::UserFiles::Offer(sourceDir.file(""), ProgressFile::kFileName, ProgressFile::Write(source));
    EXPECT_TRUE(where && !where->empty());
    eng::UserFiles::Ask(sourceDir.file(""), ProgressFile::kFileName, ProgressFile::kMaxBytes);
    const auto picked = eng::UserFiles::Take();
    EXPECT_TRUE(picked && picked->text);
    ProgressFile::Refusal why;
    const auto file = ProgressFile::Read(*picked->text, why);
    EXPECT_TRUE(file);
    const ProgressImport plan = ProgressImport::Plan(target, *file);
    plan.apply(target);
    return plan.counts;
  }
};

TEST_F(TwoFolders, AnExportImportedIntoAFreshFolderGivesTheSameProgressAndTwiceChangesNothingMore) {
  auto source = Open(from);
  FillWithProgress(*source);
  auto target = Open(to);
  const ProgressImport::Counts counts = Carry(*source, from, *target);
  EXPECT_EQ(counts.records, 2);
  EXPECT_EQ(counts.unlocks, 5);
  EXPECT_EQ(counts.savedGames, 1);
  EXPECT_EQ(counts.dailyDays, 2);
  EXPECT_EQ(counts.games, 3);
  EXPECT_EQ(counts.settings, 2);
  std::map<std::string, std::string> want = Progress(*source), got;
  target.reset();
  target = Open(to);  // what reached the file
  got = Progress(*target);
  // The new store keeps an origin of its own the first time it counts a game; it has none yet.
  want.erase("StatOrigin");
  EXPECT_EQ(got, want);
  EXPECT_EQ(GameStatistics::Read(*target).diff[0].played, 2);
  EXPECT_EQ(GameStatistics::Read(*target).recent.size(), 3u);
  EXPECT_EQ(DailyDays::WonDays(*target).size(), 2u);

  const ProgressImport::Counts again = Carry(*source, from, *target);
  EXPECT_FALSE(again.any());
  EXPECT_EQ(Progress(*target), got);
}

TEST_F(TwoFolders, MergingKeepsTheBetterOfEachAndCountsBothMachinesGames) {
  auto source = Open(from);
  FillWithProgress(*source);
  auto target = Open(to);
  target->setInt("RecordBest0_3", 500);  // better here
  target->setInt("RecordCount0_3", 1);   // fewer wins here
  target->setInt("RunMaxLevel", 9);
  target->setInt("SelStyle", 1);  // this machine's own choice stays
  target->setInt(DailyDays::Key(20270103), DailyDays::kHardWon);
  Finish(*target, 0, Outcome::Won, 50, 700, 5000);  // a later game: its streak holds
  target->commit();
  Carry(*source, from, *target);
  EXPECT_EQ(target->getInt("RecordBest0_3"), 500);
  EXPECT_EQ(target->getInt("RecordCount0_3"), 2);
  EXPECT_EQ(target->getInt("RunMaxLevel"), 9);
  EXPECT_EQ(target->getInt("SelStyle"), 1);
  EXPECT_EQ(target->getInt(DailyDays::Key(20270103)), 3);
  const GameStatistics::Summary s = GameStatistics::Read(*target);
  EXPECT_EQ(s.diff[0].played, 3);
  EXPECT_EQ(s.diff[0].won, 2);
  EXPECT_EQ(s.diff[1].played, 1);
  EXPECT_EQ(s.diff[0].fastest, 50);
  EXPECT_EQ(s.diff[0].mostPoints, 700);
  EXPECT_EQ(s.streak, 1);
  EXPECT_EQ(s.recent.size(), 4u);
  EXPECT_EQ(s.recent.back().at, 5000);
  // And back: the first machine learns the second's game, and its own count no more than once.
  Carry(*target, to, *source);
  EXPECT_EQ(GameStatistics::Read(*source).diff[0].played, 3);
  EXPECT_FALSE(Carry(*target, to, *source).any());
}

TEST_F(TwoFolders, SavedGamesGoIntoFreeSlotsOnceAndOnlyWhileThereIsRoom) {
  auto source = Open(from);
  FillWithProgress(*source);
  auto target = Open(to);
  for (int slot : {0, 1, 2, 3}) {
    target->setInt("RecordDateYY" + std::to_string(slot), 2025);
    target->setInt("RecordSelLevel" + std::to_string(slot), slot);
  }
  target->setString("RecordTrayTiles4", "stale");  // a cleared slot's leftovers
  target->commit();
  ProgressImport::Counts counts = Carry(*source, from, *target);
  EXPECT_EQ(counts.savedGames, 1);
  EXPECT_EQ(target->getInt("RecordSelLevel4"), 5);
  EXPECT_EQ(target->getString("RecordProgressVal4"), "0123ABC");
  EXPECT_FALSE(target->hasKey("RecordTrayTiles4"));
  EXPECT_EQ(target->getInt("RecordSelLevel1"), 1) << "a game here is never overwritten";
  EXPECT_EQ(target->getInt("RecordLastCheck"), 94);
  EXPECT_EQ(Carry(*source, from, *target).savedGames, 0) << "the same game is here already";
  // A second, different game finds every slot taken.
  source->setInt("RecordLastScore1", 70);
  source->commit();
  counts = Carry(*source, from, *target);
  EXPECT_EQ(counts.savedGames, 0);
  EXPECT_EQ(counts.savedGamesNoRoom, 1);
  EXPECT_NE(StatsPage::Summary(counts).find("no free slot"), std::string::npos);
}

TEST_F(TwoFolders, ARefusedFileChangesNothing) {
  auto source = Open(from);
  FillWithProgress(*source);
  auto target = Open(to);
  target->setInt("RecordBest0_3", 7);
  target->commit();
  std::string text = ProgressFile::Write(*source);
  text[text.find("RecordBest0_3 120") + 14] = '9';
  ProgressFile::Refusal why;
  EXPECT_FALSE(ProgressFile::Read(text, why));
  EXPECT_EQ(why, ProgressFile::Refusal::Damaged);
  EXPECT_EQ(target->keys(), std::vector<std::string>{"RecordBest0_3"});
}

TEST_F(TwoFolders, AMissingFileIsSaidSo) {
  eng::UserFiles::Ask(from.file(""), ProgressFile::kFileName, ProgressFile::kMaxBytes);
  const auto picked = eng::UserFiles::Take();
  ASSERT_TRUE(picked);
  EXPECT_FALSE(picked->text);
  EXPECT_EQ(picked->error, "missing");
  EXPECT_FALSE(eng::UserFiles::Take()) << "an answer is taken once";
}

}  // namespace
