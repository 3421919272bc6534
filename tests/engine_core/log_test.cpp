// The diagnostic log: each line reaches the file at once, the file stays under
// its limit with one older file beside it, and memory holds only recent lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/log.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Numbered(int n) { return "line " + std::to_string(n) + " " + std::string(90, 'x'); }

TEST(Log, EachLineIsInTheFileAsSoonAsItIsWritten) {
  test::TempFolder folder;
  eng::Log log;
  log.setEchoToStderr(false);
  ASSERT_TRUE(log.openFile(folder / "tripile.log"));
  log.line("first");
  log.error("second");
  EXPECT_EQ(ReadWhole(folder / "tripile.log"), "first\nERROR second\n");
}

TEST(Log, TheFileStaysUnderItsLimitWithOneOlderFileKept) {
  test::TempFolder folder;
  const std::string path = folder / "tripile.log";
  eng::Log log;
  log.setEchoToStderr(false);
  ASSERT_TRUE(log.openFile(path));
  // About 2.5 times the limit: the file is started anew twice.
  const int lines = static_cast<int>(2.5 * eng::Log::kFileLimit / 100);
  for (int n = 0; n < lines; ++n) log.line(Numbered(n));
  EXPECT_LT(fs::file_size(path), static_cast<std::uintmax_t>(eng::Log::kFileLimit));
  EXPECT_LT(fs::file_size(path + ".1"), static_cast<std::uintmax_t>(eng::Log::kFileLimit));
  EXPECT_FALSE(fs::exists(path + ".2"));
  const std::string now = ReadWhole(path), before = ReadWhole(path + ".1");
  EXPECT_NE(now.find(Numbered(lines - 1) + "\n"), std::string::npos);
  // Nothing lost between the two files: the older one ends where the newer begins.
  const int firstNow = std::stoi(now.substr(5));
  EXPECT_NE(before.find(Numbered(firstNow - 1) + "\n"), std::string::npos);
  EXPECT_EQ(before.rfind(Numbered(firstNow - 1) + "\n") + Numbered(firstNow - 1).size() + 1, before.size());
}

TEST(Log, AFileAlreadyFullIsMovedAsideWhenOpened) {
  test::TempFolder folder;
  const std::string path = folder / "tripile.log";
  std::ofstream(path) << std::string(eng::Log::kFileLimit, 'o') << "\n";
  std::ofstream(path + ".1") << "the run before\n";
  eng::Log log;
  log.setEchoToStderr(false);
  ASSERT_TRUE(log.openFile(path));
  log.line("a new run");
  EXPECT_EQ(ReadWhole(path), "a new run\n");
  EXPECT_EQ(fs::file_size(path + ".1"), static_cast<std::uintmax_t>(eng::Log::kFileLimit + 1));
}

TEST(Log, AnotherRunsLinesAreKeptAfterThemWhileThereIsRoom) {
  test::TempFolder folder;
  const std::string path = folder / "tripile.log";
  std::ofstream(path) << "an earlier run\n";
  eng::Log log;
  log.setEchoToStderr(false);
  ASSERT_TRUE(log.openFile(path));
  log.line("this run");
  EXPECT_EQ(ReadWhole(path), "an earlier run\nthis run\n");
  EXPECT_FALSE(fs::exists(path + ".1"));
}

TEST(Log, MemoryHoldsOnlyTheLatestLines) {
  eng::Log log;
  log.setEchoToStderr(false);
  const int extra = 10;
  for (int n = 0; n < static_cast<int>(eng::Log::kRecentLines) + extra; ++n) {
    log.line("line " + std::to_string(n));
    log.error("error " + std::to_string(n));
  }
  ASSERT_EQ(log.history().size(), eng::Log::kRecentLines);
  EXPECT_EQ(log.history().back(), "error " + std::to_string(eng::Log::kRecentLines + extra - 1));
  EXPECT_FALSE(log.contains("line 0"));
  ASSERT_EQ(log.errors().size(), eng::Log::kRecentLines);
  EXPECT_EQ(log.errors().front(), "error " + std::to_string(extra));
}

}  // namespace
