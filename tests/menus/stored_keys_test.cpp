// What the game keeps in its preference store, pinned here as literal text:
// every key with its kind. A session that touches everything a player can
// keep (consent, every setting, the style, the first-play guide, a saved game,
// wins on both difficulties, a daily puzzle won, the level pages, the showcase) must write exactly
// these keys; a key renamed in the code would reset every player's value on
// upgrade, and fails here. A store written by the previous release (a fixture
// made by this session) opens with every value kept, and the game reads it.
//
// To make the fixture anew (only for a new release's store):
//   STORE_FIXTURE_OUT=tests/menus/fixtures/prefs-0.1.0.sqlite build/tests/menus/menus_tests
//     --gtest_filter=StoredKeys.ASessionWritesExactlyThePinnedKeys
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ads/local_consent_service.h"
#include "common/take_a_tile.h"
#include "common/temp_dir.h"
#include "menu_fixture.h"
#include "menus/game_settings.h"
#include "menus/mirror_setting.h"
#include "play/autoplayer.h"

namespace menutest {
namespace {

enum Kind { Int = 0, String = 1 };  // the store's kind column

struct PinnedKey {
  const char* key;  // a regular expression over the whole key
  Kind kind;
  bool inRelease010 = true;  // false: added since release 0.1.0, so its store has none
};

// Every key the game stores. Slots are 0 to 4, difficulties 0 and 1, levels 0 to 179.
const PinnedKey kPinned[] = {
    {"SelSoundFlag", Int},
    {"SelStyle", Int},
    {"SelMirrorFlag", Int},
    {"SelSoundVolume", Int},
    {"SelLanguage", Int},
    {"SelTapResetView", Int},
    {"GuideShown", Int},
    {"ConsentAnswer", Int},
    {"ConsentTextVersion", Int},
    {"RunMaxLevel", Int},
    {"RunMaxLevel1", Int},
    {"RecordLastCheck", Int},
    {"ShowcasePresses", Int},
    {"CurrentLevel[01]", Int},
    {"SelPage[01]", Int},
    {"RecordBest[01]_[0-9]+", Int},
    {"RecordCount[01]_[0-9]+", Int},
    {"RecordDateYY[0-4]", Int},
    {"RecordDateMM[0-4]", Int},
    {"RecordDateDD[0-4]", Int},
    {"RecordTimeHH[0-4]", Int},
    {"RecordTimeMM[0-4]", Int},
    {"RecordTimeSS[0-4]", Int},
    {"RecordSelLevel[0-4]", Int},
    {"RecordSelDiff[0-4]", Int},
    {"RecordLastScore[0-4]", Int},
    {"RecordHintCount[0-4]", Int},
    {"RecordReshuffleCount[0-4]", Int},
    {"RecordUndoCount[0-4]", Int},
    {"RecordProgressVal[0-4]", String},
    {"RecordProgressSid[0-4]", String},
    {"RecordProgressTab[0-4]", String},
    {"RemarkSpaceTabBuf[0-4]", String},
    {"RecordTakenOrder[0-4]", String},
    {"RecordTrayTiles[0-4]", String},
    {"RecordPlayTime[0-4]", Int, false},
    {"DailyWon20[0-9]{6}", Int, false},
    {"StatOrigin", String, false},
    {"StatPlayed[01]@[0-9a-f]{16}", Int, false},
    {"StatWon[01]@[0-9a-f]{16}", Int, false},
    {"StatFastest[01]", Int, false},
    {"StatMostPoints[01]", Int, false},
    {"StatStreak", Int, false},
    {"StatBestStreak", Int, false},
    {"StatLastAt", Int, false},
    {"StatRecent", String, false},
};

constexpr const char* kFixture = TRIPILE_SOURCE_DIR "/tests/menus/fixtures/prefs-0.1.0.sqlite";

struct Row {
  std::string key;
  int kind;
  long long number;
  std::string text;
  bool operator==(const Row&) const = default;
};

// The rows of a store file as SQLite holds them, read without a lock or a write.
std::vector<Row> RawRows(const std::string& file) {
  sqlite3* db = nullptr;
  std::vector<Row> rows;
  if (sqlite3_open_v2(("file:" + file + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM prefs ORDER BY key", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      const auto text = [st](int column) {
        const unsigned char* bytes = sqlite3_column_text(st, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_column_bytes(st, column)) : "";
      };
      rows.push_back({text(0), sqlite3_column_int(st, 1), sqlite3_column_int64(st, 2), text(3)});
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

const PinnedKey* PinOf(const std::string& key) {
  for (const PinnedKey& pin : kPinned)
    if (std::regex_match(key, std::regex(pin.key))) return &pin;
  return nullptr;
}

class StoredKeys : public MenuFixture {
 protected:
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f)); }
  void StartEngine() {
    CreateEngine("English", file);
    engine->setConsentService(std::make_unique<LocalConsentService>(*engine));
  }
  // E-1 or H-1 from the menu, played to its end by the autoplayer; the way out is the level list.
  void WinTheFirstLevel(const char* difficulty, std::uint64_t seed) {
    Tap(std::string("MenuGroup/Canvas/") + difficulty);
    ASSERT_EQ(engine->sceneName(), "LevelChallenge");
    Seconds(1.0f);
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(seed);
    Tap("UiPanel/Canvas/LvCell0/Button");
    ASSERT_GE(FramesUntil([&] { return player->finished(); }, 60 * 60 * 5), 0);
    ASSERT_TRUE(player->won());
    engine->scene().destroy(driver);
    Tap("UiPanel/FinalPanel/Canvas/ButtonLevelsDialog");
    Frames(2);
    ASSERT_EQ(engine->sceneName(), "LevelChallenge");
    Seconds(1.0f);
    Tap("UiPanel/Canvas/PbHome");
    Frames(2);
    ASSERT_EQ(engine->sceneName(), "Menu");
    Seconds(1.0f);
  }
  // The easy daily puzzle of 18 February 2026 (E-1), from the menu, played to its win and back to the calendar.
  void WinADaily() {
    now = {2026, 2, 18, 10, 0, 0};
    Tap("MenuGroup/Canvas/PbDaily");
    Tap("MenuGroup/Daily/Canvas/Today/PbDailyEasy");
    Frames(2);
    ASSERT_EQ(engine->sceneName(), MenuScript::PlayScene());
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(5);
    ASSERT_GE(FramesUntil([&] { return player->finished(); }, 60 * 60 * 5), 0);
    ASSERT_TRUE(player->won());
    engine->scene().destroy(driver);
    Tap("UiPanel/DailyEndPanel/Canvas/ButtonDailyCalendar");
    Frames(2);
    ASSERT_EQ(engine->sceneName(), "Menu");
    Tap("MenuGroup/Daily/Canvas/PbDailyDone");
    Seconds(1.0f);
  }

  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
};

TEST_F(StoredKeys, ASessionWritesExactlyThePinnedKeys) {
  StartEngine();
  Open(kFirstSceneName);
  ASSERT_GE(FramesUntil([&] { return Shown("ConsentDialog/Card/PbAllow"); }, 60 * 10), 0);
  Frames(10);
  Tap("ConsentDialog/Card/PbAllow");
  ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }, 60 * 10), 0);
  Seconds(1.0f);

  const std::string page = "MenuGroup/Settings/Canvas/";
  Tap("MenuGroup/Canvas/PbSettings");
  Tap(page + "RowSound/PbSoundOn");
  const eng::Vec4 slider = Find(page + "RowVolume/Slider")->getComponent<eng::UiRect>()->screenRect();
  Input().tap({slider.x + slider.z * 0.4f, slider.y + slider.w * 0.5f});
  Frames(2);
  Tap(page + "RowTapView/PbTapViewOn");
  Tap(page + "RowMirror/PbMirrorOn");
  Tap(page + "RowLanguage/PbLangEnglish");
  Tap(page + "PbDone");
  Seconds(0.5f);
  Tap("MenuGroup/Canvas/StyleGroup/PbStyleOracle");
  Seconds(0.5f);

  // E-1 begun (a tile taken), the guide skipped, and left: a saved game.
  Tap("MenuGroup/Canvas/PbEasy");
  ASSERT_EQ(engine->sceneName(), "LevelChallenge");
  Seconds(1.0f);
  Tap("UiPanel/Canvas/LvCell0/Button");
  ASSERT_GE(FramesUntil([&] { return Shown("UiPanel/GuidePanel/Canvas/Card/PbGuideSkip"); }, 60 * 10), 0);
  Tap("UiPanel/GuidePanel/Canvas/Card/PbGuideSkip");
  Seconds(0.5f);
  ASSERT_TRUE(testkit::TakeATile(*engine));
  Tap("UiPanel/MenuPanel/Canvas/ButtonExit");
  Frames(2);
  ASSERT_EQ(engine->sceneName(), "Menu");
  Seconds(1.0f);

  WinTheFirstLevel("PbEasy", 5);
  WinTheFirstLevel("PbHard", 6);  // a seed the autoplayer wins H-1 with
  WinADaily();

  engine->loadScene("Showcase");
  Frames(2);
  Tap("Canvas/ToneButton");
  Frames(2);
  engine.reset();

  const std::vector<Row> rows = RawRows(file);
  std::vector<std::string> unwritten;
  for (const PinnedKey& pin : kPinned) {
    const bool written = std::any_of(rows.begin(), rows.end(),
                                     [&](const Row& row) { return std::regex_match(row.key, std::regex(pin.key)); });
    if (!written) unwritten.push_back(pin.key);
  }
  EXPECT_TRUE(unwritten.empty()) << "the session wrote no " << ::testing::PrintToString(unwritten);
  for (const Row& row : rows) {
    const PinnedKey* pin = PinOf(row.key);
    ASSERT_NE(pin, nullptr) << "a key the game stores is not pinned here: " << row.key;
    EXPECT_EQ(row.kind, pin->kind) << row.key;
  }
  if (const char* out = std::getenv("STORE_FIXTURE_OUT"))
    std::filesystem::copy_file(file, out, std::filesystem::copy_options::overwrite_existing);
}

// The store of the previous release, opened by this one: every row reads back
// as it was written, and the game's own readers find the player's state.
TEST_F(StoredKeys, AStoreOfThePreviousReleaseOpensWithEveryValueKept) {
  const std::vector<Row> written = RawRows(kFixture);
  ASSERT_FALSE(written.empty()) << "no fixture at " << kFixture;
  for (const PinnedKey& pin : kPinned)
    EXPECT_TRUE(!pin.inRelease010 || std::any_of(written.begin(), written.end(),
                            [&](const Row& row) { return std::regex_match(row.key, std::regex(pin.key)); }))
        << "the fixture has no " << pin.key;
  std::filesystem::copy_file(kFixture, file);
  StartEngine();
  Open("Menu");
  for (const Row& row : written) {
    SCOPED_TRACE(row.key);
    ASSERT_TRUE(Prefs().hasKey(row.key));
    if (row.kind == Int) EXPECT_EQ(Prefs().getInt(row.key, -1), row.number);
    else EXPECT_EQ(Prefs().getString(row.key, "missing"), row.text);
  }
  EXPECT_EQ(MenuScript::SelStyle, 1);
  EXPECT_FALSE(MenuScript::SelSoundFlag);
  EXPECT_EQ(GameSettings::Volume(Prefs()), 40);
  EXPECT_EQ(GameSettings::LanguageChoice(Prefs()), GameSettings::Language::English);
  EXPECT_FALSE(GameSettings::TapResetsView(Prefs()));
  EXPECT_FALSE(MirrorSetting::IsOn(Prefs()));
  EXPECT_TRUE(engine->consent().canRequestAds());
  EXPECT_FALSE(Shown("ConsentDialog/Card/PbAllow")) << "the answer is kept: the dialog does not ask again";
  engine.reset();
  EXPECT_EQ(RawRows(file), written) << "opening it changed nothing";
}

}  // namespace
}  // namespace menutest
