// A damaged preference file is moved aside and a fresh store takes its place,
// holding every value SQLite can still read of it; the log names the moved
// file and what of it could not be saved, and the store says it found damage.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <variant>

#include "common/temp_dir.h"
#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "play/play_script.h"

namespace {

using Values = std::map<std::string, std::variant<int, std::string>>;

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void Overwrite(const std::string& file, std::size_t at, const std::string& bytes) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(size_t count) {
  std::mt19937 rng(7);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// What a player's store holds after a while: settings, every record and five saved games.
Values PlayersValues() {
  Values values{{"SelStyle", 2}, {"SelSoundFlag", 1}, {"RunMaxLevel", 120}, {"RunMaxLevel1", 40}};
  for (int level = 0; level < 180; ++level) {
    values["RecordBest0_" + std::to_string(level)] = 1000 + level;
    values["RecordCount0_" + std::to_string(level)] = 1 + level % 7;
  }
  for (int slot = 0; slot < 5; ++slot) {
    values["RecordProgressVal" + std::to_string(slot)] = std::string(2570, static_cast<char>('A' + slot));
    values["RecordDateYY" + std::to_string(slot)] = 2025;
  }
  return values;
}

void WriteStore(const std::string& file, const Values& values) {
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(file, log);
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) prefs->setInt(key, *i);
    else prefs->setString(key, std::get<std::string>(value));
  }
  prefs->commit();
}

// The store's table pages that hold rows (leaves), by SQLite's own account.
std::vector<int> LeafPages(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::vector<int> pages;
  sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY pageno", -1,
                     &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) pages.push_back(sqlite3_column_int(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return pages;
}

constexpr std::size_t kPage = 4096;

struct DamageCase {
  const char* name;
  std::function<void(const std::string& file)> damage;
  double keptAtLeast;  // share of the values still read afterwards
};

class PrefsRecovery : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override { log.setEchoToStderr(false); }
  // The moved-aside copies of the main file (their -wal and -shm siblings left out).
  std::vector<std::string> MovedAsideCopies() const {
    auto names = dir.entriesStartingWith("prefs.db.damaged-");
    std::erase_if(names, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    return names;
  }
  std::string LineWith(const std::string& part) const {
    for (const std::string& line : log.history())
      if (line.find(part) != std::string::npos) return line;
    return "";
  }

  TempDir dir;
  const std::string file = dir.file("prefs.db");
  eng::Log log;
};

TEST_P(PrefsRecovery, EveryReadableValueIsKeptAndTheRestIsNamedWithTheMovedFile) {
  const Values original = PlayersValues();
  WriteStore(file, original);
  GetParam().damage(file);
  const std::string damagedBytes = ReadAll(file);

  auto prefs = eng::SqlitePrefs::open(file, log);
  EXPECT_TRUE(prefs->foundDamaged());
  EXPECT_EQ(prefs->trouble(), eng::PrefsTrouble::None);
  const auto aside = MovedAsideCopies();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(dir.file(aside[0])), damagedBytes) << "the damaged copy is kept as it was";
  const std::string moved = LineWith("moved aside to " + dir.file(aside[0]));
  EXPECT_NE(moved, "") << "the log names the moved file";

  std::size_t kept = 0;
  std::vector<std::string> missing;
  for (const auto& [key, value] : original) {
    if (!prefs->hasKey(key)) {
      missing.push_back(key);
      continue;
    }
    ++kept;
    if (const int* i = std::get_if<int>(&value)) EXPECT_EQ(prefs->getInt(key), *i) << key;
    else EXPECT_EQ(prefs->getString(key), std::get<std::string>(value)) << key;
  }
  EXPECT_GE(kept, static_cast<std::size_t>(GetParam().keptAtLeast * original.size()));
  EXPECT_NE(moved.find(std::to_string(kept) + " values"), std::string::npos) << moved;
  // What was lost is said, with the name of the file it was lost from.
  const std::string lost = LineWith("could not save from " + dir.file(aside[0]));
  if (!missing.empty()) {
    ASSERT_NE(lost, "") << "nothing says " << missing.size() << " values were lost";
    const bool unnamed = lost.find("whatever else its unreadable pages held") != std::string::npos ||
                         lost.find("nothing of it could be read") != std::string::npos;
    if (!unnamed) {
      for (const std::string& key : missing) EXPECT_NE(lost.find(key), std::string::npos) << key << " in " << lost;
    }
  }

  prefs->setInt("SelStyle", 1);
  prefs.reset();
  eng::Log later;
  later.setEchoToStderr(false);
  auto reopened = eng::SqlitePrefs::open(file, later);
  EXPECT_EQ(reopened->getInt("SelStyle"), 1);
  EXPECT_FALSE(reopened->foundDamaged()) << "told once";
  EXPECT_TRUE(later.history().empty());
  EXPECT_TRUE(dir.entriesStartingWith("prefs.db.salvage").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsRecovery,
    ::testing::Values(
        DamageCase{"GarbageInAPageOfRows",
                   [](const std::string& f) {
                     const std::vector<int> leaves = LeafPages(f);
                     ASSERT_GT(leaves.size(), 4u);
                     Overwrite(f, (leaves[leaves.size() / 2] - 1) * kPage, RandomBytes(kPage));
                   },
                   0.8},
        DamageCase{"Truncated",
                   [](const std::string& f) {
                     std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                   },
                   0.2},
        DamageCase{"HeaderOverwritten", [](const std::string& f) { Overwrite(f, 0, std::string(100, 'x')); }, 1.0},
        DamageCase{"RandomBytes", [](const std::string& f) { WriteAll(f, RandomBytes(8192)); }, 0.0},
        DamageCase{"TextFile", [](const std::string& f) { WriteAll(f, "SelStyle=2\nSelSoundFlag=1\n"); }, 0.0}),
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
  auto aside = dir.entriesStartingWith("prefs.db.damaged-");
  std::erase_if(aside, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
  EXPECT_EQ(aside.size(), 2u);
}

// A run killed after the damaged file was moved aside left the salvage file: the
// next run takes it in. Where the store already holds values (another copy
// started meanwhile), records and unlocks keep the higher value and every
// other key keeps the store's own.
TEST(PrefsRecoveryResumed, ASalvageFileLeftBehindIsTakenInRecordsAndUnlocksByTheHigher) {
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  WriteStore(file, {{"RunMaxLevel", 10}, {"RecordCount0_3", 6}, {"RecordBest0_3", 900}, {"SelStyle", 0}});
  WriteStore(file + ".salvage", {{"RunMaxLevel", 50},
                                 {"RecordCount0_3", 4},
                                 {"RecordBest0_3", 1200},
                                 {"RecordBest0_5", 300},
                                 {"SelStyle", 2},
                                 {"RecordProgressVal1", std::string(2570, 'C')}});
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(file, log, {}, PlayScript::KeepsHighest);
  EXPECT_TRUE(prefs->foundDamaged());
  EXPECT_EQ(prefs->getInt("RunMaxLevel"), 50);
  EXPECT_EQ(prefs->getInt("RecordCount0_3"), 6);
  EXPECT_EQ(prefs->getInt("RecordBest0_3"), 1200);
  EXPECT_EQ(prefs->getInt("RecordBest0_5"), 300);
  EXPECT_EQ(prefs->getInt("SelStyle"), 0);
  EXPECT_EQ(prefs->getString("RecordProgressVal1"), std::string(2570, 'C'));
  EXPECT_TRUE(log.contains("took in 4 values salvaged")) << log.history().back();
  EXPECT_TRUE(dir.entriesStartingWith("prefs.db.salvage").empty());
  prefs.reset();
  EXPECT_FALSE(eng::SqlitePrefs::open(file, log)->foundDamaged());
}

TEST(PrefsRecoveryResumed, WithTheStoreGoneTheSalvageFileBecomesIt) {
  TempDir dir;
  const std::string file = dir.file("prefs.db");
  WriteStore(file + ".salvage", {{"RunMaxLevel", 50}, {"SelStyle", 2}});
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(file, log);
  EXPECT_TRUE(prefs->foundDamaged());
  EXPECT_EQ(prefs->getInt("RunMaxLevel"), 50);
  EXPECT_EQ(prefs->getInt("SelStyle"), 2);
}

}  // namespace
