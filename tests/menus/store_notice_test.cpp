// The player hears in one plain line, over whatever scene shows, when the
// store cannot keep progress; the game goes on underneath, and nothing stored
// is lost.
#include <filesystem>
#include <fstream>

#include "common/fault_vfs.h"
#include "common/take_a_tile.h"
#include "common/temp_dir.h"
#include "menu_fixture.h"
#include "menus/store_notice.h"

namespace menutest {
namespace {

constexpr const char* kNoticeText = "StoreNotice/Canvas/Panel/Text";

class StoreNoticeShown : public MenuFixture {
 protected:
  StoreNotice& Notice() { return *Find("StoreNotice")->getComponent<StoreNotice>(); }
  // Seconds of frames at the fixed 1/60 s step.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f)); }

  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
  FaultVfs vfs;
};

TEST_F(StoreNoticeShown, AFullDiskIsToldOnceWhilePlayGoesOnAndEverythingIsSavedOnceThereIsRoom) {
  CreateEngine("English", file);
  Open("Menu");
  vfs.faults().diskFull = true;
  Tap("MenuGroup/Canvas/StyleGroup/PbStyleOracle");
  Seconds(0.5f);
  Tap("MenuGroup/Canvas/PbEasy");  // writes the chosen style
  ASSERT_EQ(engine->sceneName(), "LevelChallenge");
  Frames(2);
  const std::string line = StoreNotice::Line(eng::PrefsTrouble::DiskFull, texts::Language::English);
  EXPECT_EQ(Notice().showing(), line);
  EXPECT_EQ(Text(kNoticeText), line);
  EXPECT_TRUE(Logged("cannot save now"));

  Seconds(1.0f);
  Tap("UiPanel/Canvas/LvCell0/Button");
  ASSERT_EQ(engine->sceneName(), "MainGame1");  // the style chosen under the notice holds
  ASSERT_GE(FramesUntil([&] { return Controller<PlayScript>()->RunStep == 2102; }, 1200), 0);
  Seconds(StoreNotice::ShowSeconds);
  EXPECT_EQ(Notice().showing(), "");
  EXPECT_FALSE(Shown(kNoticeText));

  ASSERT_TRUE(testkit::TakeATile(*engine));
  Tap("UiPanel/MenuPanel/Canvas/ButtonExit");  // saves the game: the disk is still full
  ASSERT_EQ(engine->sceneName(), "Menu");
  Frames(2);
  EXPECT_EQ(Notice().showing(), "");  // told once a run

  vfs.faults().diskFull = false;
  engine.reset();
  eng::Log log;
  log.setEchoToStderr(false);
  auto stored = eng::SqlitePrefs::open(file, log);
  EXPECT_EQ(stored->getInt("SelStyle"), 1);
  EXPECT_EQ(stored->getInt("RecordDateYY4"), now.year);
  EXPECT_EQ(stored->getString("RecordProgressVal4").size(), 2570u);
}

TEST_F(StoreNoticeShown, AStoreThatCannotBeOpenedIsToldFromTheFirstSceneAndLeftAsItIs) {
  {
    eng::Log log;
    log.setEchoToStderr(false);
    eng::SqlitePrefs::open(file, log)->setInt("RunMaxLevel", 40);
  }
  vfs.faults().readsFail = true;
  CreateEngine("ChineseTraditional", file);
  Open(kFirstSceneName);
  EXPECT_EQ(Notice().showing(), StoreNotice::Line(eng::PrefsTrouble::Unavailable, texts::Language::Traditional));
  EXPECT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }, 60 * 20), 0);
  EXPECT_EQ(Prefs().getInt("RunMaxLevel"), 0);  // this run starts afresh
  engine.reset();
  vfs.faults().readsFail = false;
  eng::Log log;
  log.setEchoToStderr(false);
  EXPECT_EQ(eng::SqlitePrefs::open(file, log)->getInt("RunMaxLevel"), 40);
}

// A store whose header was overwritten is read through a mended copy: the
// player is told once, in each language, and the progress is all there.
TEST_F(StoreNoticeShown, ADamagedStoreIsToldOnceAndWhatCouldBeReadIsKept) {
  const std::pair<const char*, texts::Language> languages[] = {{"English", texts::Language::English},
                                                              {"ChineseSimplified", texts::Language::Simplified},
                                                              {"ChineseTraditional", texts::Language::Traditional}};
  for (const auto& [language, shown] : languages) {
    SCOPED_TRACE(language);
    std::filesystem::remove(file);
    {
      eng::Log log;
      log.setEchoToStderr(false);
      auto prefs = eng::SqlitePrefs::open(file, log);
      prefs->setInt("RunMaxLevel", 40);
      prefs->setInt("RecordBest0_12", 1890);
    }
    std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).write(std::string(100, '#').data(), 100);
    CreateEngine(language, file);
    Open(kFirstSceneName);
    EXPECT_EQ(Notice().showing(), StoreNotice::Line(eng::PrefsTrouble::Damaged, shown));
    EXPECT_EQ(Prefs().getInt("RunMaxLevel"), 40);
    EXPECT_EQ(Prefs().getInt("RecordBest0_12"), 1890);
    Seconds(StoreNotice::ShowSeconds);
    EXPECT_EQ(Notice().showing(), "");
    Seconds(2.0f);
    EXPECT_EQ(Notice().showing(), "") << "told once";
    engine.reset();
    CreateEngine(language, file);
    Open(kFirstSceneName);
    EXPECT_EQ(Notice().showing(), "") << "a later run has nothing to tell";
    engine.reset();
  }
}

// While a quit waits for the store, frames go on with a note that says so;
// when it gives up, the log names what was lost.
TEST_F(StoreNoticeShown, AQuitThatWaitsForTheStoreSaysSoOnTheScreen) {
  saveAtQuitSeconds = 0.5;
  CreateEngine("ChineseTraditional", file);
  Open("Menu");
  vfs.faults().diskFull = true;
  Tap("MenuGroup/Canvas/StyleGroup/PbStyleOracle");
  Seconds(0.5f);
  Tap("MenuGroup/Canvas/PbEasy");  // writes the chosen style, which the full disk does not take
  engine->quit();
  engine->shutdown();
  EXPECT_EQ(Notice().showing(), StoreNotice::SavingLine(texts::Language::Traditional));
  EXPECT_EQ(Text(kNoticeText), StoreNotice::SavingLine(texts::Language::Traditional));
  EXPECT_TRUE(Logged("Quit stops waiting for the save after "));
  engine.reset();
  vfs.faults().diskFull = false;
}

TEST_F(StoreNoticeShown, NothingShowsWhileTheStoreKeepsEverything) {
  CreateEngine("English", file);
  Open("Menu");
  Tap("MenuGroup/Canvas/PbEasy");
  Frames(10);
  EXPECT_EQ(Notice().showing(), "");
  EXPECT_FALSE(Shown("StoreNotice/Canvas"));
}

}  // namespace
}  // namespace menutest
