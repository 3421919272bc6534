// The replay header: it reads back as written, a damaged one or one of another
// version is refused with what is wrong, the run's local date follows the
// calendar alone, and every preference the game reads is carried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/replay_writer.h"
#include "engine/prefs/prefs.h"
#include "play/play_fixture.h"
#include "replay/replay_header.h"
#include "replay/replay_playback.h"
#include "scenes/game_scenes.h"

namespace {

bool SameDate(const eng::LocalDateTime& a, const eng::LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

// The text of a replay whose header is `header` and that has no frames.
std::string ReplayText(const ReplayHeader& header) {
  const std::string path = (std::filesystem::temp_directory_path() / ("tripile-header-" + std::to_string(::getpid()))).string();
  std::string error;
  auto writer = eng::ReplayWriter::Create(path, error);
  header.write(*writer);
  writer->finish("");
  const std::string text = *eng::ReadTextFile(path, eng::Replay::kMaxFileBytes);
  std::filesystem::remove(path);
  return text;
}

ReplayHeader AFullHeader() {
  ReplayHeader h;
  h.seed = 123456789012345ULL;
  h.size = {900.0f, 600.0f};
  h.language = "ChineseTraditional";
  h.date = {2027, 2, 28, 23, 59, 1};
  h.scene = "MainGame1";
  h.options = {{"--diff", "1"}, {"--level", "179"}, {"--style", "2"}, {"--ads", "house"}, {"--test-report-taps", ""}};
  h.prefs = {{"SelStyle", false, -2, ""}, {"RecordProgressVal0", true, 0, std::string(2570, '0') + "A z%"},
             {"RemarkSpaceTabBuf0", true, 0, ""}};
  h.resources = {{"LevelTab/MjE_level/x_level", "001,000\n999,*z\n"}};
  return h;
}

TEST(ReplayHeader, ReadsBackAsWritten) {
  const ReplayHeader h = AFullHeader();
  std::string error;
  auto playback = ReplayPlayback::FromText(ReplayText(h), error);
  ASSERT_TRUE(playback) << error;
  const ReplayHeader& back = playback->header();
  EXPECT_EQ(back.seed, h.seed);
  EXPECT_EQ(back.size, h.size);
  EXPECT_EQ(back.language, h.language);
  EXPECT_TRUE(SameDate(back.date, h.date));
  EXPECT_EQ(back.scene, h.scene);
  EXPECT_EQ(back.options, h.options);
  ASSERT_EQ(back.prefs.size(), h.prefs.size());
  for (std::size_t i = 0; i < h.prefs.size(); ++i) {
    EXPECT_EQ(back.prefs[i].key, h.prefs[i].key);
    EXPECT_EQ(back.prefs[i].text, h.prefs[i].text);
    EXPECT_EQ(back.prefs[i].number, h.prefs[i].number);
    EXPECT_EQ(back.prefs[i].value, h.prefs[i].value);
  }
  EXPECT_EQ(back.resources, h.resources);
}

TEST(ReplayHeader, DamagedOrForeignHeadersAreRefused) {
  const std::string good = ReplayText(AFullHeader());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {replaced("game " TRIPILE_VERSION, "game 9.0"), "a replay of Tripile 9.0; this is Tripile " TRIPILE_VERSION},
      {replaced("scene MainGame1\n", ""), "the header has no \"scene\" line"},
      {replaced("seed 123456789012345", "seed -4"), "the seed must be a whole number"},
      {replaced("size 900 600", "size 900"), "the size must be WIDTH HEIGHT"},
      {replaced("date 2027-02-28 23:59:01", "date 2027-02-30"), "the date must be"},
      {replaced("option --ads house", "option --cheat 1"), "the option --cheat is not one of this game's"},
      {replaced("option --level 179", "option --level"), "a damaged value of --level"},
      {replaced("option --test-report-taps", "option --test-report-taps yes"), "a damaged value of --test-report-taps"},
      {replaced("int SelStyle -2", "int SelStyle two"), "the value of SelStyle must be a whole number"},
      {replaced("seed ", "colour blue\nseed "), "unknown header line \"colour\""},
      {replaced("seed ", "seed 1\nseed "), "a second \"seed\" line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::string error;
    EXPECT_FALSE(ReplayPlayback::FromText(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ReplayHeader, TheRunsDateFollowsTheCalendar) {
  const struct {
    eng::LocalDateTime start;
    double seconds;
    eng::LocalDateTime expected;
  } cases[] = {
      {{2026, 4, 9, 18, 20, 45}, 0.9, {2026, 4, 9, 18, 20, 45}},
      {{2026, 12, 31, 23, 59, 30}, 45.0, {2027, 1, 1, 0, 0, 15}},
      {{2028, 2, 28, 23, 59, 59}, 1.0, {2028, 2, 29, 0, 0, 0}},
      {{2027, 2, 28, 23, 0, 0}, 3600.0 * 25, {2027, 3, 2, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const eng::LocalDateTime got = ReplayHeader::DateAfter(c.start, c.seconds);
    EXPECT_TRUE(SameDate(got, c.expected)) << got.year << "-" << got.month << "-" << got.day << " " << got.hour << ":"
                                           << got.minute << ":" << got.second;
  }
}

// A store that notes every key read before the run wrote it (into a set that outlives the engine).
class ReadNotingPrefs : public eng::IPrefs {
 public:
  ReadNotingPrefs(std::unique_ptr<eng::IPrefs> inner, std::set<std::string>& readFirst)
      : inner_(std::move(inner)), readFirst_(readFirst) {}
  int getInt(const std::string& key, int fallback) override { return note(key), inner_->getInt(key, fallback); }
  std::string getString(const std::string& key, const std::string& fallback) override {
    return note(key), inner_->getString(key, fallback);
  }
  bool hasKey(const std::string& key) override { return note(key), inner_->hasKey(key); }
  void setInt(const std::string& key, int value) override { written_.insert(key), inner_->setInt(key, value); }
  void setString(const std::string& key, const std::string& value) override {
    written_.insert(key), inner_->setString(key, value);
  }
  void deleteKey(const std::string& key) override { written_.insert(key), inner_->deleteKey(key); }
  std::vector<std::string> keys() override { return inner_->keys(); }
  std::vector<int> changeInts(const std::vector<eng::IntChange>& changes) override {
    for (const eng::IntChange& c : changes) note(c.key), written_.insert(c.key);
    return inner_->changeInts(changes);
  }
  void commit() override { inner_->commit(); }
  bool dirty() const override { return inner_->dirty(); }

 private:
  void note(const std::string& key) {
    if (!written_.count(key)) readFirst_.insert(key);
  }
  std::unique_ptr<eng::IPrefs> inner_;
  std::set<std::string>& readFirst_;
  std::set<std::string> written_;
};

// The golden replays go through the menus, the level selection, saved games, wins and losses:
// whatever the game reads from the store there must be in a replay's header.
TEST(ReplayHeader, EveryPreferenceTheGameReadsIsCarried) {
  int replays = 0;
  for (const auto& entry : std::filesystem::directory_iterator(REPLAY_DIR)) {
    if (entry.path().extension() != ".replay") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++replays;
    playtest::ResetAllStatics();
    std::string error;
    auto playback = ReplayPlayback::Open(entry.path().string(), error);
    ASSERT_TRUE(playback) << error;
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.assetDir = TRIPILE_ASSET_DIR;
    playback->fill(services, false);
    std::set<std::string> readFirst;
    services.prefs = std::make_unique<ReadNotingPrefs>(std::move(services.prefs), readFirst);
    {
      eng::Engine engine(std::move(services));
      RegisterGame(engine);
      ASSERT_EQ(playback->begin(engine), "");
      engine.run(playback->frames());
    }
    for (const std::string& key : readFirst) EXPECT_TRUE(ReplayHeader::Carries(key)) << key << " is read but not carried";
  }
  EXPECT_GT(replays, 0);
  playtest::ResetAllStatics();
}

}  // namespace
