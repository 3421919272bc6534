// Forty copies of the game started at once on one store, round after round,
// each winning E-1 by itself: every win is counted, even in the rounds where
// another program holds the store while the copies save their wins.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"

namespace {

constexpr int kCopies = 40;
constexpr int kRounds = 4;

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One copy: E-1 played by the autoplayer, its result line in `out`.
pid_t StartCopy(const std::string& data, int seed, const std::string& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string seedText = std::to_string(seed);
    execl(TRIPILE_BINARY, TRIPILE_BINARY, "--headless", "--autoplay", "--scene", "MainGame", "--diff", "0", "--level",
          "0", "--ads", "none", "--seed", seedText.c_str(), "--data", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Another program with a write transaction open on the store for a while.
pid_t HoldStore(const std::string& file, int milliseconds) {
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string sleep = "sleep " + std::to_string(milliseconds / 1000.0);
    // The holder keeps the lock until its standard input closes: when the sleep ends.
    execl("/bin/sh", "sh", "-c", (sleep + " | " + PREFS_LOCK_HOLDER + " '" + file + "' writer >/dev/null").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int StoredInt(const std::string& file, const std::string& key) {
  eng::Log log;
  log.setEchoToStderr(false);
  return eng::SqlitePrefs::open(file, log)->getInt(key);
}

TEST(PrefsCopies, FortyCopiesAtOnceLoseNoWin) {
  TempDir dir;
  const std::string data = dir.file("data");
  const std::string store = data + "/prefs.sqlite";
  int wins = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool held = round % 2 == 1;
    std::vector<pid_t> copies;
    const pid_t holder = held ? HoldStore(store, 1500) : -1;
    for (int copy = 0; copy < kCopies; ++copy)
      copies.push_back(StartCopy(data, round * 1000 + copy, dir.file("out-" + std::to_string(copy))));
    for (pid_t pid : copies) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy ended with status " << status;
    }
    if (holder > 0) waitpid(holder, nullptr, 0);
    for (int copy = 0; copy < kCopies; ++copy)
      wins += ReadAll(dir.file("out-" + std::to_string(copy))).rfind("result: won ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(StoredInt(store, "RecordCount0_0"), wins) << "wins were lost" << (held ? " while the store was held" : "");
  }
  EXPECT_GT(wins, kCopies * kRounds / 2);
  EXPECT_EQ(StoredInt(store, "RunMaxLevel"), 1);
}

}  // namespace
