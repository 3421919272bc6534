// The preference store as the game uses it: both stores behave alike, and the
// SQLite one keeps everything committed across a reopen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "common/temp_dir.h"

namespace {

// Runs each case against a fresh store of one kind.
class PrefsStore : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    log_.setEchoToStderr(false);
    if (GetParam() == "Memory") prefs_ = std::make_unique<eng::MemoryPrefs>();
    else prefs_ = eng::SqlitePrefs::open(dir_.file("prefs.db"), log_);
    ASSERT_NE(prefs_, nullptr);
  }

  TempDir dir_;
  eng::Log log_;
  std::unique_ptr<eng::IPrefs> prefs_;
};

TEST_P(PrefsStore, MissingKeysReadTheFallback) {
  EXPECT_EQ(prefs_->getInt("RecordBest0_1"), 0);
  EXPECT_EQ(prefs_->getString("RecordProgressVal0"), "");
  EXPECT_EQ(prefs_->getInt("RecordBest0_1", 7), 7);
  EXPECT_EQ(prefs_->getString("RecordProgressVal0", "none"), "none");
  EXPECT_FALSE(prefs_->hasKey("RecordBest0_1"));
  EXPECT_FALSE(prefs_->dirty());
}

TEST_P(PrefsStore, WritesReadBackBeforeAndAfterCommit) {
  prefs_->setInt("SelStyle", 2);
  prefs_->setString("RemarkSpaceTabBuf3", "55BX00");
  prefs_->setInt("SelStyle", 1);  // the newest value wins
  EXPECT_TRUE(prefs_->dirty());
  for (const char* when : {"before commit", "after commit"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(prefs_->getInt("SelStyle"), 1);
    EXPECT_EQ(prefs_->getString("RemarkSpaceTabBuf3"), "55BX00");
    EXPECT_TRUE(prefs_->hasKey("SelStyle"));
    prefs_->commit();
    EXPECT_FALSE(prefs_->dirty());
  }
}

TEST_P(PrefsStore, DeletedKeyReadsFallbackBeforeAndAfterCommit) {
  prefs_->setInt("RunMaxLevel", 12);
  prefs_->commit();
  prefs_->deleteKey("RunMaxLevel");
  EXPECT_FALSE(prefs_->hasKey("RunMaxLevel"));
  EXPECT_EQ(prefs_->getInt("RunMaxLevel"), 0);
  prefs_->commit();
  EXPECT_FALSE(prefs_->hasKey("RunMaxLevel"));
  EXPECT_EQ(prefs_->getInt("RunMaxLevel", -1), -1);
}

TEST_P(PrefsStore, KeyOfTheOtherKindReadsTheFallback) {
  prefs_->setString("SelSoundFlag", "1");
  prefs_->setInt("RecordProgressVal2", 5);
  prefs_->commit();
  EXPECT_EQ(prefs_->getInt("SelSoundFlag", 9), 9);
  EXPECT_EQ(prefs_->getString("RecordProgressVal2", "-"), "-");
  prefs_->setInt("SelSoundFlag", 1);  // a key may change its kind
  EXPECT_EQ(prefs_->getInt("SelSoundFlag"), 1);
  EXPECT_EQ(prefs_->getString("SelSoundFlag"), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStore, ::testing::Values("Memory", "Sqlite"),
                         [](const auto& info) { return info.param; });

// Only the SQLite store outlives its object.
class SqliteReopen : public ::testing::Test {
 protected:
  SqliteReopen() { log_.setEchoToStderr(false); }
  std::unique_ptr<eng::SqlitePrefs> open() { return eng::SqlitePrefs::open(dir_.file("prefs.db"), log_); }

  TempDir dir_;
  eng::Log log_;
};

TEST_F(SqliteReopen, CommittedValuesSurviveReopen) {
  // Keys and values are data, whatever characters they hold; saved-game
  // strings carry bytes up to 167 and, while unfilled, zero bytes.
  std::string progress(2570, '0');
  progress[7] = 'A';
  progress[8] = static_cast<char>(167);
  progress[9] = '\0';
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"RecordProgressVal4", progress},
      {"it's'; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
      {"", "empty key"},
      {"记录", "存档"},
  };
  {
    auto prefs = open();
    ASSERT_NE(prefs, nullptr);
    for (const auto& [key, value] : strings) prefs->setString(key, value);
    prefs->setInt("RecordBest1_179", 2147483647);
    prefs->setInt("RecordDateYY0", -2147483647 - 1);
    prefs->commit();
  }
  auto prefs = open();
  ASSERT_NE(prefs, nullptr);
  for (const auto& [key, value] : strings) EXPECT_EQ(prefs->getString(key), value) << key;
  EXPECT_EQ(prefs->getInt("RecordBest1_179"), 2147483647);
  EXPECT_EQ(prefs->getInt("RecordDateYY0"), -2147483647 - 1);
  EXPECT_TRUE(log_.history().empty());
}

TEST_F(SqliteReopen, DeletionSurvivesReopen) {
  {
    auto prefs = open();
    prefs->setInt("RecordLastCheck", 92);
    prefs->commit();
    prefs->deleteKey("RecordLastCheck");
    prefs->commit();
  }
  EXPECT_FALSE(open()->hasKey("RecordLastCheck"));
}

}  // namespace
