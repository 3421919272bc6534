// A writer killed at a random instant never loses a committed value and never
// leaves a damaged file: a bare counter, the game's record of a win, the
// game's save of a running level, a win kept by the quit's wait while another
// connection holds the store, and a store made damaged before each run, killed
// while what can be read of it is salvaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "board/make_cube.h"
#include "menus/game_statistics.h"

#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "common/temp_dir.h"

namespace {

// The writer process and the read end of its stdout.
struct Writer {
  pid_t pid = -1;
  std::FILE* out = nullptr;
};

Writer StartWriter(const char* program, const std::string& file, const char* mode) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(program, program, file.c_str(), mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

// Reads reported values until `count` arrived or the writer stopped; the last value read.
int ReadReports(std::FILE* out, int count, int last) {
  char line[64];
  for (int i = 0; i < count && std::fgets(line, sizeof line, out); ++i) last = std::atoi(line);
  return last;
}

std::string QuickCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return answer;
}

// One kind of writer: the program, its mode, what the store holds before the
// first run, and a check of the store after a kill that returns the number of
// the last write it finds. A case that damages the store before each run may
// be killed before its first write.
struct KillCase {
  const char* name;
  const char* program;
  const char* mode;
  int maxReports;
  std::function<void(eng::IPrefs&)> seed;
  std::function<int(eng::IPrefs&)> check;
  std::function<void(const std::string& file)> damage = {};
};

int CheckCounter(eng::IPrefs& prefs) {
  const int stored = prefs.getInt("Counter");
  const std::string text = prefs.getString("CounterText");  // written in the same commit as the counter
  EXPECT_EQ(std::atoi(text.c_str()), stored);
  EXPECT_EQ(text.size(), std::to_string(stored).size() + 3000);
  return stored;
}

// Best, win count, unlock and the win's statistics change in one transaction: never one without
// the others, so a kill right after a win never counts it twice or loses its count.
int CheckRecord(eng::IPrefs& prefs) {
  const int wins = prefs.getInt("RecordCount0_7");
  EXPECT_EQ(prefs.getInt("RecordBest0_7"), wins + 4);
  EXPECT_EQ(prefs.getInt("RunMaxLevel"), 50) << "a win of E-8 never locks levels";
  const GameStatistics::Summary stats = GameStatistics::Read(prefs);
  EXPECT_EQ(stats.diff[0].played, wins);
  EXPECT_EQ(stats.diff[0].won, wins);
  EXPECT_EQ(stats.streak, wins);
  EXPECT_EQ(stats.diff[0].mostPoints, wins + 4);
  if (wins > 0) {
    EXPECT_EQ(stats.recent.back().id, prefs.getString(GameStatistics::kOriginKey) + "-" + std::to_string(wins));
    EXPECT_EQ(stats.recent.back().score, wins + 4);
  }
  return wins;
}

// All sixteen keys of the slot come from one save.
int CheckSavedGame(eng::IPrefs& prefs) {
  const int n = prefs.getInt("RecordLastScore4");
  std::string board(MakeCube::RemarkCubeMax, '0');
  for (int i = 0; i < 90; ++i) board[i] = static_cast<char>('0' + MakeCube::TabDefInit[(n + i) % MakeCube::FaceCount]);
  EXPECT_EQ(prefs.getString("RecordProgressVal4"), board);
  EXPECT_EQ(prefs.getString("RecordProgressSid4"), std::string(MakeCube::RemarkCubeMax, '0'));
  EXPECT_EQ(prefs.getInt("RecordHintCount4"), n % 6);
  EXPECT_EQ(prefs.getInt("RecordLastCheck"), 94);
  EXPECT_GE(prefs.getInt("RecordDateYY4"), 2020);
  return n;
}

// The 100-byte header overwritten: every row can still be read, through a mended copy.
void OverwriteHeader(const std::string& file) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.write(std::string(100, '#').data(), 100);
}

// The counter, and the values salvaged from each damaged store before it, all kept.
int CheckSalvagedCounter(eng::IPrefs& prefs) {
  for (int i = 0; i < 200; ++i) EXPECT_EQ(prefs.getInt("Kept" + std::to_string(i)), 1000 + i) << i;
  return CheckCounter(prefs);
}

class PrefsDurability : public ::testing::TestWithParam<KillCase> {};

TEST_P(PrefsDurability, KillAtRandomMomentLosesNothingCommitted) {
  const KillCase& c = GetParam();
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  {
    eng::Log log;
    log.setEchoToStderr(false);
    c.seed(*eng::SqlitePrefs::open(file, log));
  }
  std::mt19937 rng(20240611);
  int previous = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (c.damage) c.damage(file);
    Writer writer = StartWriter(c.program, file, c.mode);
    ASSERT_GT(writer.pid, 0);
    ASSERT_NE(writer.out, nullptr);
    const int least = c.damage ? 0 : 1;
    int reported = ReadReports(writer.out, std::uniform_int_distribution<int>(least, c.maxReports)(rng), previous);
    usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    reported = ReadReports(writer.out, 1 << 30, reported);  // whatever it printed before it died
    std::fclose(writer.out);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    if (!c.damage) ASSERT_GT(reported, previous);

    eng::Log log;
    log.setEchoToStderr(false);
    if (!c.damage) EXPECT_EQ(QuickCheck(file), "ok");
    auto prefs = eng::SqlitePrefs::open(file, log);
    // A kill before the store was moved aside leaves it damaged for this open; after, a salvage to take in.
    if (!c.damage) EXPECT_TRUE(log.history().empty()) << log.history().front();
    EXPECT_EQ(prefs->trouble(), eng::PrefsTrouble::None);
    const int stored = c.check(*prefs);
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1);  // at most the write it was killed in
    if (!c.damage) EXPECT_TRUE(dir.entriesStartingWith("prefs.db.damaged").empty());
    EXPECT_TRUE(dir.entriesStartingWith("prefs.db.salvage").empty());
    prefs.reset();
    EXPECT_EQ(QuickCheck(file), "ok");
    previous = stored;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PrefsDurability,
    ::testing::Values(KillCase{"Counter", PREFS_COUNTER_WRITER, "", 1500, [](eng::IPrefs&) {}, CheckCounter},
                      KillCase{"RecordOfAWin", PREFS_GAME_WRITER, "record", 300,
                               [](eng::IPrefs& p) { p.setInt("RunMaxLevel", 50); }, CheckRecord},
                      KillCase{"SavedGame", PREFS_GAME_WRITER, "savedgame", 300, [](eng::IPrefs&) {}, CheckSavedGame},
                      KillCase{"RecordKeptByTheQuitsWait", PREFS_GAME_WRITER, "quitheld", 12,
                               [](eng::IPrefs& p) { p.setInt("RunMaxLevel", 50); }, CheckRecord},
                      KillCase{"SalvageOfADamagedStore", PREFS_COUNTER_WRITER, "", 40,
                               [](eng::IPrefs& p) {
                                 for (int i = 0; i < 200; ++i) p.setInt("Kept" + std::to_string(i), 1000 + i);
                               },
                               CheckSalvagedCounter, OverwriteHeader}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
