// A writer killed at a random instant never loses a committed value and never
// leaves a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "common/temp_dir.h"

namespace {

// The writer process and the read end of its stdout.
struct Writer {
  pid_t pid = -1;
  std::FILE* out = nullptr;
};

Writer StartWriter(const std::string& file) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(PREFS_COUNTER_WRITER, PREFS_COUNTER_WRITER, file.c_str(), static_cast<char*>(nullptr));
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

TEST(PrefsDurability, KillAtRandomMomentLosesNothingCommitted) {
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  const std::string padding(3000, 'x');
  std::mt19937 rng(20240611);
  int previous = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer = StartWriter(file);
    ASSERT_GT(writer.pid, 0);
    ASSERT_NE(writer.out, nullptr);
    int reported = ReadReports(writer.out, std::uniform_int_distribution<int>(1, 1500)(rng), 0);
    usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    reported = ReadReports(writer.out, 1 << 30, reported);  // whatever it printed before it died
    std::fclose(writer.out);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    ASSERT_GT(reported, previous);

    EXPECT_EQ(QuickCheck(file), "ok");
    eng::Log log;
    log.setEchoToStderr(false);
    auto prefs = eng::SqlitePrefs::open(file, log);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log.history().empty());
    int stored = prefs->getInt("Counter");
    EXPECT_GE(stored, reported);
    std::string text = prefs->getString("CounterText");  // written in the same commit as the counter
    EXPECT_EQ(std::atoi(text.c_str()), stored);
    EXPECT_EQ(text.size(), std::to_string(stored).size() + padding.size());
    EXPECT_TRUE(dir.entriesStartingWith("prefs.db.damaged").empty());
    previous = stored;
  }
}

}  // namespace
