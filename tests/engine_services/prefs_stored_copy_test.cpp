// A browser page that read its stored copy of the data folder only after the
// run had made a store of its own leaves that copy beside the store: it is
// merged in, records and unlocks by the larger number, and nothing of either
// side is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/temp_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/persistent_files.h"
#include "engine/prefs/sqlite_prefs.h"

namespace {

bool IsRecord(const std::string& key) { return key.rfind("Record", 0) == 0 || key.rfind("RunMaxLevel", 0) == 0; }

class PrefsStoredCopy : public ::testing::Test {
 protected:
  PrefsStoredCopy() { log.setEchoToStderr(false); }
  std::unique_ptr<eng::SqlitePrefs> Open() { return eng::SqlitePrefs::open(file, log, {}, IsRecord); }
  // The stored copy as the page leaves it: a store file of its own beside this run's.
  void WriteStoredCopy(const std::function<void(eng::IPrefs&)>& fill) {
    const std::string copy = dir.file("copy.sqlite");
    {
      auto prefs = eng::SqlitePrefs::open(copy, log);
      fill(*prefs);
      prefs->commit();
    }
    std::filesystem::rename(copy, eng::StoredCopyOf(file));
  }

  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
  eng::Log log;
};

TEST_F(PrefsStoredCopy, RecordsAndUnlocksKeepTheLargerAndEachSideKeepsWhatOnlyItHas) {
  {
    auto run = Open();  // what was played while the stored copy could not be read
    run->setInt("RunMaxLevel", 3);
    run->setInt("RecordBest0_2", 900);
    run->setInt("RecordCount0_0", 1);
    run->setInt("SelStyle", 1);
    run->setString("ConsentAnswer", "allowed");
    run->commit();
  }
  WriteStoredCopy([](eng::IPrefs& stored) {
    stored.setInt("RunMaxLevel", 40);
    stored.setInt("RecordBest0_2", 700);
    stored.setInt("RecordCount0_0", 6);
    stored.setInt("SelStyle", 2);
    stored.setString("RecordProgressVal1", "a saved game");
  });
  auto merged = Open();
  EXPECT_EQ(merged->getInt("RunMaxLevel"), 40);
  EXPECT_EQ(merged->getInt("RecordBest0_2"), 900);
  EXPECT_EQ(merged->getInt("RecordCount0_0"), 6);
  EXPECT_EQ(merged->getInt("SelStyle"), 1);  // the player's latest choice
  EXPECT_EQ(merged->getString("ConsentAnswer"), "allowed");
  EXPECT_EQ(merged->getString("RecordProgressVal1"), "a saved game");
  EXPECT_FALSE(std::filesystem::exists(eng::StoredCopyOf(file)));
  EXPECT_EQ(merged->trouble(), eng::PrefsTrouble::None);
  merged.reset();
  EXPECT_EQ(Open()->getInt("RunMaxLevel"), 40);  // merged into the file, not only into memory
}

TEST_F(PrefsStoredCopy, ACopyThatCannotBeReadIsKeptAsItIs) {
  Open()->setInt("RunMaxLevel", 3);
  std::ofstream(eng::StoredCopyOf(file), std::ios::binary) << "these bytes are no database";
  auto prefs = Open();
  EXPECT_EQ(prefs->getInt("RunMaxLevel"), 3);
  ASSERT_TRUE(std::filesystem::exists(eng::StoredCopyOf(file)));
  std::ifstream in(eng::StoredCopyOf(file), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "these bytes are no database");
}

}  // namespace
