// A damaged preference file is moved aside with one log line and a fresh store
// takes its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "common/temp_dir.h"

namespace {

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t count) {
  std::mt19937 rng(7);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A real store of many pages, cut in half.
void WriteTruncatedStore(const std::string& file) {
  eng::Log log;
  log.setEchoToStderr(false);
  {
    auto prefs = eng::SqlitePrefs::open(file, log);
    for (int i = 0; i < 300; ++i) prefs->setString("RecordProgressVal" + std::to_string(i), std::string(500, 'A'));
    prefs->commit();
  }
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// The moved-aside copies of the main file (their -wal and -shm siblings left out).
std::vector<std::string> MovedAsideCopies(const TempDir& dir) {
  auto names = dir.entriesStartingWith("prefs.db.damaged-");
  std::erase_if(names, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
  return names;
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& file)> damage;
};

class PrefsRecovery : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsRecovery, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  GetParam().damage(file);
  const std::string damagedBytes = ReadAll(file);

  eng::Log log;
  log.setEchoToStderr(false);
  {
    auto prefs = eng::SqlitePrefs::open(file, log);
    ASSERT_NE(prefs, nullptr);
    ASSERT_EQ(log.history().size(), 1u);
    EXPECT_NE(log.history()[0].find("damaged"), std::string::npos) << log.history()[0];
    EXPECT_NE(log.history()[0].find("moved aside"), std::string::npos) << log.history()[0];

    auto aside = MovedAsideCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(dir.file(aside[0])), damagedBytes);

    EXPECT_EQ(prefs->getInt("RecordProgressVal0"), 0);
    EXPECT_EQ(prefs->getString("RecordProgressVal0"), "");
    EXPECT_EQ(prefs->trouble(), eng::PrefsTrouble::Damaged);
    prefs->setInt("SelStyle", 2);
    prefs->commit();
    EXPECT_EQ(prefs->trouble(), eng::PrefsTrouble::Damaged);  // still to be told, after a save too
  }
  auto reopened = eng::SqlitePrefs::open(file, log);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->trouble(), eng::PrefsTrouble::None);
  EXPECT_EQ(reopened->getInt("SelStyle"), 2);
  EXPECT_EQ(log.history().size(), 1u);  // the fresh store is healthy
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsRecovery,
    ::testing::Values(DamageCase{"RandomBytes", [](const std::string& f) { WriteAll(f, RandomBytes(8192)); }},
                      DamageCase{"TruncatedDatabase", WriteTruncatedStore},
                      DamageCase{"TextFile",
                                 [](const std::string& f) { WriteAll(f, "SelStyle=2\nSelSoundFlag=1\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecoverySiblings, WalAndShmMoveWithTheFile) {
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  WriteAll(file, RandomBytes(4096));
  WriteAll(file + "-wal", RandomBytes(4096));
  WriteAll(file + "-shm", RandomBytes(4096));
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(file, log);
  ASSERT_NE(prefs, nullptr);
  auto aside = dir.entriesStartingWith("prefs.db.damaged-");
  ASSERT_EQ(aside.size(), 3u);
  std::sort(aside.begin(), aside.end());
  EXPECT_EQ(aside[1], aside[0] + "-shm");
  EXPECT_EQ(aside[2], aside[0] + "-wal");
}

TEST(PrefsRecoverySiblings, SecondDamageKeepsTheFirstCopy) {
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  eng::Log log;
  log.setEchoToStderr(false);
  for (int i = 0; i < 2; ++i) {
    WriteAll(file, "not a database " + std::to_string(i));
    ASSERT_NE(eng::SqlitePrefs::open(file, log), nullptr);
  }
  EXPECT_EQ(MovedAsideCopies(dir).size(), 2u);
}

}  // namespace
