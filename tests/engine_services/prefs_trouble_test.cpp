// A store that merely cannot be used now (another copy holds it, a read-only
// folder, a full disk, an I/O error) is never moved aside and loses nothing;
// the store says what this run cannot keep, and saves again when it can.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "common/scratch_mount.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "common/fault_vfs.h"
#include "common/temp_dir.h"

namespace {

using eng::PrefsTrouble;

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kProgress(2570, 'A');

// A store with a setting, an unlock and a saved game, closed cleanly.
void Seed(const std::string& file) {
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(file, log);
  prefs->setInt("SelStyle", 2);
  prefs->setInt("RunMaxLevel", 50);
  prefs->setString("RecordProgressVal4", kProgress);
  prefs->commit();
  ASSERT_FALSE(prefs->dirty());
}

void ExpectSeeded(eng::IPrefs& prefs) {
  EXPECT_EQ(prefs.getInt("SelStyle"), 2);
  EXPECT_EQ(prefs.getInt("RunMaxLevel"), 50);
  EXPECT_EQ(prefs.getString("RecordProgressVal4"), kProgress);
}

// Another process holding the file until it is released.
class LockHolder {
 public:
  LockHolder(const std::string& file, const char* mode) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      execl(PREFS_LOCK_HOLDER, PREFS_LOCK_HOLDER, file.c_str(), mode, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    release_ = in[1];
    std::FILE* reports = fdopen(out[0], "r");
    char line[16] = {};
    held_ = reports && std::fgets(line, sizeof line, reports) && std::string(line) == "held\n";
    if (reports) std::fclose(reports);
  }
  ~LockHolder() { release(); }
  bool held() const { return held_; }
  void release() {
    if (release_ >= 0) close(release_);
    release_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override { log.setEchoToStderr(false); }
  bool Logged(const std::string& part) const { return log.contains(part); }
  int LinesWith(const std::string& part) const {
    int n = 0;
    for (const std::string& line : log.history()) n += line.find(part) != std::string::npos;
    return n;
  }
  void ExpectNothingMovedAside() {
    EXPECT_TRUE(dir.entriesStartingWith("prefs.db.damaged").empty());
    EXPECT_FALSE(Logged("moved aside"));
  }

  TempDir dir;
  const std::string file = dir.file("prefs.db");
  eng::Log log;
  eng::SqlitePrefs::Waits quick{.openMs = 200, .saveMs = 50, .retrySeconds = 0.0};
};

using PrefsLocked = StoreFixture;
using PrefsTwoCopies = StoreFixture;

TEST_F(PrefsLocked, AStoreAnotherProgramHoldsWhollyIsLeftAloneAndThisRunKeepsNothing) {
  Seed(file);
  LockHolder holder(file, "exclusive");
  ASSERT_TRUE(holder.held());
  {
    auto prefs = eng::SqlitePrefs::open(file, log, quick);
    EXPECT_EQ(prefs->trouble(), PrefsTrouble::Unavailable);
    ExpectNothingMovedAside();
    prefs->setInt("SelStyle", 1);  // this run's own value, kept in memory
    prefs->commit();
    EXPECT_EQ(prefs->getInt("SelStyle"), 1);
  }
  holder.release();
  auto reopened = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(reopened->trouble(), PrefsTrouble::None);
  ExpectSeeded(*reopened);
  EXPECT_FALSE(reopened->hasKey("LockHolder"));
  ExpectNothingMovedAside();
}

TEST_F(PrefsLocked, AWriterHoldingTheStoreDelaysSavesButLosesNothing) {
  Seed(file);
  LockHolder holder(file, "writer");
  ASSERT_TRUE(holder.held());
  auto prefs = eng::SqlitePrefs::open(file, log, quick);
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::None);
  ExpectSeeded(*prefs);
  prefs->setInt("SelStyle", 1);
  for (int frame = 0; frame < 3; ++frame) prefs->commit();
  EXPECT_TRUE(prefs->dirty());
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::WriteFailed);
  EXPECT_EQ(prefs->getInt("SelStyle"), 1);
  EXPECT_EQ(LinesWith("cannot save now"), 1);
  holder.release();
  prefs->commit();
  EXPECT_FALSE(prefs->dirty());
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::None);
  EXPECT_TRUE(Logged("saves again"));
  prefs.reset();
  EXPECT_EQ(eng::SqlitePrefs::open(file, log)->getInt("SelStyle"), 1);
  ExpectNothingMovedAside();
}

TEST_F(PrefsTwoCopies, EachChangeReadsWhatIsStoredNowAndSeesTheOthersWrites) {
  Seed(file);
  auto first = eng::SqlitePrefs::open(file, log);
  auto second = eng::SqlitePrefs::open(file, log);
  ASSERT_EQ(second->getInt("RunMaxLevel"), 50);
  const auto raise = [](int to) { return [to](int stored) { return std::max(stored, to); }; };
  const auto count = [](int stored) { return stored + 1; };
  EXPECT_EQ(first->changeInts({{"RunMaxLevel", raise(60)}, {"RecordCount0_5", count}}), (std::vector<int>{60, 1}));
  EXPECT_EQ(second->changeInts({{"RunMaxLevel", raise(4)}, {"RecordCount0_5", count}}), (std::vector<int>{60, 2}));
  EXPECT_EQ(first->getInt("RecordCount0_5"), 2);  // read afresh: the other copy wrote it
  EXPECT_EQ(eng::SqlitePrefs::open(file, log)->getInt("RunMaxLevel"), 60);
}

TEST_F(PrefsTwoCopies, AChangeThatCannotBeSavedWaitsWithTheRest) {
  Seed(file);
  FaultVfs vfs;
  auto prefs = eng::SqlitePrefs::open(file, log, quick);
  vfs.faults().diskFull = true;
  prefs->setInt("SelStyle", 0);
  EXPECT_EQ(prefs->changeInts({{"RunMaxLevel", [](int stored) { return stored + 1; }}}), std::vector<int>{51});
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::DiskFull);
  EXPECT_EQ(prefs->getInt("RunMaxLevel"), 51);
  vfs.faults().diskFull = false;
  prefs->commit();
  EXPECT_FALSE(prefs->dirty());
  prefs.reset();
  auto reopened = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(reopened->getInt("RunMaxLevel"), 51);
  EXPECT_EQ(reopened->getInt("SelStyle"), 0);
}

// The lost win behind concurrent copies: a change that could not be saved at
// once used to wait as the value this copy worked out, and overwrote what
// another copy had saved meanwhile. It waits as a change now.
TEST_F(PrefsTwoCopies, AChangeThatWaitedAppliesToWhatIsStoredWhenItIsSavedAtLast) {
  Seed(file);
  auto first = eng::SqlitePrefs::open(file, log, quick);
  const auto count = [](int stored) { return stored + 1; };
  {
    LockHolder holder(file, "writer");
    ASSERT_TRUE(holder.held());
    EXPECT_EQ(first->changeInts({{"RecordCount0_5", count}, {"RecordBest0_5", [](int) { return 300; }},
                                 {"RunMaxLevel", [](int open) { return std::max(open, 6); }}}),
              (std::vector<int>{1, 300, 50}));
    EXPECT_TRUE(first->dirty());
    EXPECT_EQ(LinesWith("waiting in memory: 3 changes (RecordBest0_5, RecordCount0_5, RunMaxLevel)"), 1)
        << "the count is the changes that wait";
  }
  auto second = eng::SqlitePrefs::open(file, log, quick);
  EXPECT_EQ(second->changeInts({{"RecordCount0_5", count}}), std::vector<int>{1});
  second.reset();
  EXPECT_EQ(first->getInt("RecordCount0_5"), 2) << "what this copy reads is the stored value changed";
  first->commit();
  EXPECT_FALSE(first->dirty());
  first.reset();
  auto reopened = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(reopened->getInt("RecordCount0_5"), 2) << "neither copy's win is lost";
  EXPECT_EQ(reopened->getInt("RecordBest0_5"), 300);
  EXPECT_EQ(reopened->getInt("RunMaxLevel"), 50);
}

TEST_F(PrefsTwoCopies, AValueWrittenAfterAWaitingChangeReplacesItAndOneBeforeItIsChanged) {
  Seed(file);
  auto prefs = eng::SqlitePrefs::open(file, log, quick);
  const auto add = [](int n) { return [n](int stored) { return stored + n; }; };
  {
    LockHolder holder(file, "writer");
    ASSERT_TRUE(holder.held());
    prefs->setInt("RecordCount0_1", 10);
    EXPECT_EQ(prefs->changeInts({{"RecordCount0_1", add(1)}, {"RecordCount0_1", add(2)}}), (std::vector<int>{11, 13}));
    EXPECT_EQ(prefs->changeInts({{"RecordCount0_2", add(1)}}), std::vector<int>{1});
    prefs->setInt("RecordCount0_2", 7);
  }
  EXPECT_TRUE(prefs->commitWaiting(1000));
  EXPECT_EQ(prefs->getInt("RecordCount0_1"), 13);
  EXPECT_EQ(prefs->getInt("RecordCount0_2"), 7);
}

// The last save at quit: the store waits a given time for another copy's lock.
TEST_F(PrefsLocked, ASaveWaitsForALockThatGoesWithinTheWait) {
  Seed(file);
  auto prefs = eng::SqlitePrefs::open(file, log, quick);
  LockHolder holder(file, "writer");
  ASSERT_TRUE(holder.held());
  prefs->changeInts({{"RecordCount0_9", [](int stored) { return stored + 1; }}});
  ASSERT_TRUE(prefs->dirty());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.release();
  });
  EXPECT_TRUE(prefs->commitWaiting(60000));
  release.join();
  prefs.reset();
  EXPECT_EQ(eng::SqlitePrefs::open(file, log)->getInt("RecordCount0_9"), 1);
}

TEST_F(PrefsLocked, ClosingWithChangesThatCannotBeSavedSaysExactlyWhichAreLost) {
  Seed(file);
  LockHolder holder(file, "writer");
  ASSERT_TRUE(holder.held());
  {
    auto prefs = eng::SqlitePrefs::open(file, log, quick);
    prefs->setInt("SelStyle", 0);
    prefs->changeInts({{"RecordCount0_9", [](int stored) { return stored + 1; }},
                       {"RecordBest0_9", [](int) { return 80; }}});
    EXPECT_FALSE(prefs->commitWaiting(50));
  }
  EXPECT_EQ(LinesWith("closes with 3 changes lost, never saved (database is locked): RecordBest0_9, "
                      "RecordCount0_9, SelStyle"),
            1);
}

// The last save at quit: the engine goes on trying for its given time, with
// frames, until another copy's lock goes; closing again gives up at once; what
// could not be saved is named in the log.
class PrefsQuit : public StoreFixture {
 protected:
  std::unique_ptr<eng::Engine> EngineOnTheStore(double saveAtQuitSeconds) {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    quitLog = services.log.get();
    services.prefs = eng::SqlitePrefs::open(file, log, quick);
    services.saveAtQuitSeconds = saveAtQuitSeconds;
    return std::make_unique<eng::Engine>(std::move(services));
  }
  // A win this copy could not save: the store is held by another.
  static void Win(eng::Engine& engine) {
    engine.prefs().changeInts({{"RecordCount0_7", [](int stored) { return stored + 1; }},
                               {"RecordBest0_7", [](int best) { return std::max(best, 640); }}});
    ASSERT_TRUE(engine.prefs().dirty());
  }
  bool QuitLogged(const std::string& part) const { return quitLog && quitLog->contains(part); }

  eng::Log* quitLog = nullptr;
};

TEST_F(PrefsQuit, AQuitWaitsForTheStoreAndKeepsTheWinOnceTheLockGoes) {
  Seed(file);
  LockHolder holder(file, "writer");
  ASSERT_TRUE(holder.held());
  auto engine = EngineOnTheStore(120.0);
  engine->step();
  Win(*engine);
  engine->quit();
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    holder.release();
  });
  const long long framesBefore = engine->time().frameCount;
  engine->shutdown();
  release.join();
  EXPECT_GT(engine->time().frameCount, framesBefore) << "frames go on while the quit waits";
  EXPECT_TRUE(QuitLogged("Quit waits up to 120 s for the last changes to be saved"));
  EXPECT_TRUE(QuitLogged("Quit saved everything after "));
  engine.reset();
  auto reopened = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(reopened->getInt("RecordCount0_7"), 1);
  EXPECT_EQ(reopened->getInt("RecordBest0_7"), 640);
}

TEST_F(PrefsQuit, ClosingAgainGivesUpAndTheLogSaysExactlyWhatIsLost) {
  Seed(file);
  LockHolder holder(file, "writer");
  ASSERT_TRUE(holder.held());
  auto engine = EngineOnTheStore(120.0);
  engine->step();
  Win(*engine);
  engine->prefs().setInt("SelStyle", 1);
  static_cast<eng::ScriptedInput&>(engine->inputSource()).push({.type = eng::InputEvent::Type::Quit});
  engine->shutdown();
  EXPECT_TRUE(QuitLogged("Quit stops waiting for the save after ")) << quitLog->history().back();
  EXPECT_TRUE(QuitLogged(", closed again"));
  engine.reset();
  EXPECT_EQ(LinesWith("closes with 3 changes lost, never saved (database is locked): RecordBest0_7, RecordCount0_7, "
                      "SelStyle"),
            1);
  holder.release();
  ExpectSeeded(*eng::SqlitePrefs::open(file, log));
}

TEST_F(PrefsQuit, AQuitGivesUpAfterItsTime) {
  Seed(file);
  LockHolder holder(file, "writer");
  ASSERT_TRUE(holder.held());
  auto engine = EngineOnTheStore(0.3);
  Win(*engine);
  engine.reset();
  EXPECT_EQ(LinesWith("closes with 2 changes lost, never saved (database is locked): RecordBest0_7, RecordCount0_7"), 1);
}

using PrefsDiskFull = StoreFixture;

TEST_F(PrefsDiskFull, SavesThatFailKeepTheLastSavedStateAndGoThroughOnceThereIsRoom) {
  Seed(file);
  FaultVfs vfs;
  auto prefs = eng::SqlitePrefs::open(file, log, quick);
  vfs.faults().diskFull = true;
  prefs->setInt("SelStyle", 1);
  prefs->setString("RecordProgressVal4", std::string(2570, 'B'));
  for (int frame = 0; frame < 5; ++frame) prefs->commit();
  EXPECT_GT(vfs.faults().failedWrites, 0);
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::DiskFull);
  EXPECT_EQ(LinesWith("cannot save now"), 1);
  EXPECT_EQ(prefs->getInt("SelStyle"), 1);  // the run goes on with its own values
  {
    vfs.faults().diskFull = false;  // a second reader sees the last saved state, whole
    eng::Log other;
    other.setEchoToStderr(false);
    ExpectSeeded(*eng::SqlitePrefs::open(file, other));
    vfs.faults().diskFull = true;
  }
  vfs.faults().diskFull = false;
  prefs->commit();
  EXPECT_FALSE(prefs->dirty());
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::None);
  prefs.reset();
  auto reopened = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(reopened->getInt("SelStyle"), 1);
  EXPECT_EQ(reopened->getString("RecordProgressVal4"), std::string(2570, 'B'));
  ExpectNothingMovedAside();
}

// A disk of its own, 256 KB, that really fills up or becomes read-only.
class SmallDisk : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    std::filesystem::create_directory(disk);
    if (std::string why = scratch::MountTmpfs(disk, 256 * 1024); !why.empty()) GTEST_SKIP() << why;
    mounted = true;
  }
  void TearDown() override {
    if (mounted) scratch::Unmount(disk);
  }
  // Writes a filler file until no byte more fits.
  void Fill() {
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  void ExpectNoCopyAside() {
    EXPECT_FALSE(Logged("moved aside to"));
    for (const auto& entry : std::filesystem::directory_iterator(disk))
      EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos);
  }

  const std::string disk = dir.file("disk");
  const std::string store = disk + "/prefs.db";
  bool mounted = false;
};

TEST_F(SmallDisk, FillingUpLosesNothingAndTheSaveGoesThroughOnceThereIsRoom) {
  Seed(store);
  auto prefs = eng::SqlitePrefs::open(store, log, quick);
  Fill();
  prefs->setString("RecordProgressVal3", std::string(64 * 1024, 'C'));  // needs room the disk has not got
  prefs->setInt("SelStyle", 1);
  prefs->commit();
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::DiskFull);
  EXPECT_EQ(prefs->getInt("SelStyle"), 1);
  std::filesystem::remove(disk + "/filler");
  prefs->commit();
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::None);
  prefs.reset();
  auto reopened = eng::SqlitePrefs::open(store, log);
  EXPECT_EQ(reopened->getInt("SelStyle"), 1);
  EXPECT_EQ(reopened->getInt("RunMaxLevel"), 50);
  EXPECT_EQ(reopened->getString("RecordProgressVal3").size(), 64u * 1024u);
  ExpectNoCopyAside();
}

TEST_F(SmallDisk, AStoreOnAFullDiskAtStartIsReadAndNeverMovedAside) {
  Seed(store);
  Fill();
  const std::string bytes = ReadAll(store);
  {
    auto prefs = eng::SqlitePrefs::open(store, log, quick);
    ExpectSeeded(*prefs);
    EXPECT_NE(prefs->trouble(), PrefsTrouble::Unavailable);
  }
  EXPECT_EQ(ReadAll(store), bytes);
  ExpectNoCopyAside();
}

TEST_F(SmallDisk, AStoreInAFolderThatCannotBeWrittenIsReadAndLeftAsItIs) {
  Seed(store);
  const std::string bytes = ReadAll(store);
  ASSERT_EQ(scratch::RemountReadOnly(disk), "");
  {
    auto prefs = eng::SqlitePrefs::open(store, log, quick);
    EXPECT_EQ(prefs->trouble(), PrefsTrouble::ReadOnly);
    ExpectSeeded(*prefs);
    prefs->setInt("SelStyle", 0);
    prefs->commit();
    EXPECT_FALSE(prefs->dirty());
    EXPECT_EQ(prefs->getInt("SelStyle"), 0);  // for this run
  }
  EXPECT_EQ(ReadAll(store), bytes);
  EXPECT_TRUE(Logged("nothing is saved this run"));
  ExpectNoCopyAside();
}

TEST_F(SmallDisk, ADamagedStoreThatCannotBeMovedIsNotSaidToBe) {
  std::ofstream(store, std::ios::binary) << "not a database, only text";
  ASSERT_EQ(scratch::RemountReadOnly(disk), "");
  auto prefs = eng::SqlitePrefs::open(store, log, quick);
  EXPECT_EQ(prefs->trouble(), PrefsTrouble::Unavailable);
  EXPECT_TRUE(Logged("cannot be moved aside"));
  EXPECT_EQ(ReadAll(store), "not a database, only text");
  ExpectNoCopyAside();
}

using PrefsUnreadable = StoreFixture;

TEST_F(PrefsUnreadable, AStoreThatCannotBeReadIsLeftAloneForALaterRun) {
  Seed(file);
  {
    FaultVfs vfs;
    vfs.faults().readsFail = true;
    auto prefs = eng::SqlitePrefs::open(file, log, quick);
    EXPECT_EQ(prefs->trouble(), PrefsTrouble::Unavailable);
    EXPECT_EQ(prefs->getInt("SelStyle", -1), -1);
  }
  ExpectNothingMovedAside();
  ExpectSeeded(*eng::SqlitePrefs::open(file, log));
}

TEST_F(PrefsUnreadable, AnEmptyFileIsLoggedOnceAndServesAsAFreshStore) {
  std::ofstream(file, std::ios::binary).flush();
  {
    auto prefs = eng::SqlitePrefs::open(file, log);
    EXPECT_EQ(prefs->trouble(), PrefsTrouble::None);
    ASSERT_EQ(log.history().size(), 1u);
    EXPECT_NE(log.history()[0].find("empty file"), std::string::npos) << log.history()[0];
    prefs->setInt("SelStyle", 2);
  }
  EXPECT_EQ(eng::SqlitePrefs::open(file, log)->getInt("SelStyle"), 2);
  EXPECT_EQ(log.history().size(), 1u);
  ExpectNothingMovedAside();
}

}  // namespace
