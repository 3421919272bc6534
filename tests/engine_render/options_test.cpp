// The command line: good lines parse into options, bad ones give one line
// saying what is wrong, and the program exits with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

const std::vector<GameOptionInfo> kGameOptions{{"--diff", true, "D", "difficulty"},
                                               {"--autoplay", false, "", "plays", {}, true},
                                               {"--editor", false, "", "edits", {"LEVEL_FILE", "SHAPE_FILE"}}};

struct GoodLine {
  std::vector<std::string> args;
  std::function<bool(const AppOptions&)> check;
};

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, Parses) {
  const ParsedOptions parsed = ParseOptions(GetParam().args, kGameOptions);
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(GetParam().check(parsed.options));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodLineTest,
    ::testing::Values(
        GoodLine{{}, [](const AppOptions& o) { return !o.headless && o.frames == 0 && o.scene.empty() && !o.seed; }},
        GoodLine{{"--headless", "--frames", "120"}, [](const AppOptions& o) { return o.headless && o.frames == 120; }},
        GoodLine{{"--frames=5", "--seed=42"}, [](const AppOptions& o) { return o.frames == 5 && o.seed == 42u; }},
        GoodLine{{"--screenshot", "a.png"}, [](const AppOptions& o) { return o.screenshot == "a.png" && o.frames == 60; }},
        GoodLine{{"--screenshot", "a.png", "--frames", "3"}, [](const AppOptions& o) { return o.frames == 3; }},
        GoodLine{{"--scene", "Showcase", "--lang", "ChineseTraditional", "--data", "/tmp/x"},
                 [](const AppOptions& o) {
                   return o.scene == "Showcase" && o.language == "ChineseTraditional" && o.dataDir == "/tmp/x";
                 }},
        GoodLine{{}, [](const AppOptions& o) { return o.width == 540 && o.height == 960 && o.assetDir.empty(); }},
        GoodLine{{"--assets", "/opt/art"}, [](const AppOptions& o) { return o.assetDir == "/opt/art"; }},
        GoodLine{{"--size", "1125x2436"}, [](const AppOptions& o) { return o.width == 1125 && o.height == 2436; }},
        GoodLine{{}, [](const AppOptions& o) { return o.antialiasing == "auto"; }},
        GoodLine{{"--aa", "fxaa"}, [](const AppOptions& o) { return o.antialiasing == "fxaa"; }},
        GoodLine{{"--aa=4x"}, [](const AppOptions& o) { return o.antialiasing == "4x"; }},
        GoodLine{{"--help"}, [](const AppOptions& o) { return o.help; }},
        GoodLine{{"--version"}, [](const AppOptions& o) { return o.version; }},
        GoodLine{{"--diff", "1", "--autoplay"},
                 [](const AppOptions& o) { return o.game.at("--diff") == "1" && o.game.at("--autoplay").empty(); }},
        GoodLine{{"--editor", "--data", "/tmp/x"},
                 [](const AppOptions& o) { return o.game.count("--editor") && o.gameWords.empty() && o.dataDir == "/tmp/x"; }},
        GoodLine{{"--editor", "a_level.txt", "a_shape.txt", "--headless", "--frames", "9"}, [](const AppOptions& o) {
                   return o.gameWords.at("--editor") == std::vector<std::string>{"a_level.txt", "a_shape.txt"} && o.headless;
                 }},
        // Headless runs end: by their frames, the game's own end, or a replay's.
        GoodLine{{"--headless", "--autoplay"}, [](const AppOptions& o) { return o.headless && o.frames == 0; }},
        GoodLine{{"--headless", "--replay", "a.replay"}, [](const AppOptions& o) { return o.headless; }},
        GoodLine{{"--record", "a.replay", "--seed", "3", "--diff", "1"},
                 [](const AppOptions& o) { return o.recordFile == "a.replay" && o.seed == 3u; }},
        // A replay runs to its end: a screenshot is of its last frame, not of frame 60.
        GoodLine{{"--replay", "a.replay", "--screenshot", "b.png", "--data", "/tmp/x"},
                 [](const AppOptions& o) { return o.replayFile == "a.replay" && o.frames == 0; }}));

struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, SaysWhatIsWrong) {
  EXPECT_EQ(ParseOptions(GetParam().args, kGameOptions).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLineTest,
    ::testing::Values(BadLine{{"--fly"}, "unknown option --fly"},
                      BadLine{{"stray"}, "unexpected argument 'stray'"},
                      BadLine{{"--frames"}, "--frames needs a value"},
                      BadLine{{"--frames", "--headless"}, "--frames needs a value"},
                      BadLine{{"--frames", "ten"}, "--frames expects a whole number of frames from 1, got 'ten'"},
                      BadLine{{"--frames", "-3"}, "--frames expects a whole number of frames from 1, got '-3'"},
                      BadLine{{"--frames", "12x"}, "--frames expects a whole number of frames from 1, got '12x'"},
                      BadLine{{"--frames", "0"}, "--frames expects a whole number of frames from 1, got '0'"},
                      BadLine{{"--headless"},
                              "--headless runs until something ends it: give --frames N, --autoplay or --replay FILE"},
                      BadLine{{"--headless", "--diff", "1"},
                              "--headless runs until something ends it: give --frames N, --autoplay or --replay FILE"},
                      BadLine{{"--seed", "1.5"}, "--seed expects a whole number, got '1.5'"},
                      BadLine{{"--scene="}, "--scene needs a value"},
                      BadLine{{"--assets"}, "--assets needs a value"},
                      BadLine{{"--size", "1125"}, "--size expects WIDTHxHEIGHT in pixels (64 to 8192), got '1125'"},
                      BadLine{{"--size", "20x9000"}, "--size expects WIDTHxHEIGHT in pixels (64 to 8192), got '20x9000'"},
                      BadLine{{"--aa", "8x"}, "--aa expects auto, off, fxaa, 2x or 4x, got '8x'"},
                      BadLine{{"--headless=1"}, "--headless takes no value"},
                      BadLine{{"--autoplay=yes"}, "--autoplay takes no value"},
                      BadLine{{"--diff"}, "--diff needs a value"},
                      BadLine{{"--editor", "a_level.txt"}, "--editor takes LEVEL_FILE SHAPE_FILE, or nothing"},
                      BadLine{{"--editor", "a_level.txt", "--headless"}, "--editor takes LEVEL_FILE SHAPE_FILE, or nothing"},
                      BadLine{{"--editor", "a", "b", "c"}, "unexpected argument 'c'"},
                      BadLine{{"--editor=a"}, "--editor takes no value"},
                      BadLine{{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window, not --headless"},
                      BadLine{{"--replay", "a", "--record", "b"}, "--record and --replay cannot be used together"},
                      BadLine{{"--replay", "a", "--size", "900x600"},
                              "--replay starts the run as it was recorded (scene, seed, size, language and game "
                              "options); drop --size"},
                      BadLine{{"--replay", "a", "--diff", "1"},
                              "--replay starts the run as it was recorded (scene, seed, size, language and game "
                              "options); drop --diff"}));

// The program itself: status 2 and exactly one line on stderr.
struct ProgramRun {
  int status;
  std::string stderrText;
  std::string stdoutText;
};

// A file name of this process alone: ctest runs the tests of this file side by side.
std::string OwnTempPath(const std::string& stem) {
  static int calls = 0;
  return testing::TempDir() + stem + "_" + std::to_string(getpid()) + "_" + std::to_string(++calls);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun RunCommand(const std::string& command) {
  const std::string errFile = OwnTempPath("tripile_options_stderr") + ".txt";
  const std::string outFile = OwnTempPath("tripile_options_stdout") + ".txt";
  const int raw = std::system((command + " > " + outFile + " 2> " + errFile).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWhole(errFile), ReadWhole(outFile)};
}

ProgramRun RunTripile(const std::string& args) { return RunCommand(std::string(TRIPILE_BINARY) + " " + args); }

TEST(ProgramOptionsTest, BadLinesExitWithStatusTwoAndOneLine) {
  for (const std::string args :
       {"--fly", "--frames", "--frames abc", "--headless --frames 2 --scene NoSuchScene", "--headless", "--frames 0"}) {
    const ProgramRun run = RunTripile(args + " --data " + OwnTempPath("tripile_options_data"));
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.stderrText.rfind("tripile: ", 0), 0u) << run.stderrText;
    EXPECT_NE(run.stderrText.find("; try --help\n"), std::string::npos) << run.stderrText;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
  }
}

TEST(ProgramOptionsTest, MissingAssetsExitWithStatusOneAndOneLine) {
  const std::string missing = OwnTempPath("tripile_no_assets");
  const ProgramRun run =
      RunTripile("--headless --frames 1 --assets " + missing + " --data " + OwnTempPath("tripile_options_data"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderrText, "tripile: no game assets in " + missing + "; give their folder with --assets DIR\n");
}

// The game's assets, with E-1's level text missing, empty or made a folder.
std::string AssetsWithE1(const std::string& how) {
  namespace fs = std::filesystem;
  const fs::path root = OwnTempPath("tripile_assets_" + how);
  fs::create_directories(root / "LevelTab");
  for (const fs::directory_entry& entry : fs::directory_iterator(TRIPILE_ASSET_DIR))
    if (entry.path().filename() != "LevelTab") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TRIPILE_ASSET_DIR) / "LevelTab"))
    if (entry.path().filename() != "MjE_level")
      fs::create_directory_symlink(entry.path(), root / "LevelTab" / entry.path().filename());
  fs::create_directory(root / "LevelTab/MjE_level");
  const fs::path e1 = root / "LevelTab/MjE_level/mj_01_L121_level.txt";
  if (how == "empty") std::ofstream(e1).flush();
  if (how == "folder") fs::create_directory(e1);
  return root.string();
}

// Headless runs end: an --autoplay run on a level that cannot be played, or
// with no level to play, ends at once with one result line and status 1.
TEST(ProgramOptionsTest, AutoplayWithoutAPlayableLevelEndsWithOneLineAndStatusOne) {
  const std::string play = " --headless --autoplay --scene MainGame --diff 0 --level 0 --data ";
  const std::string assets[] = {AssetsWithE1("missing"), AssetsWithE1("empty"), AssetsWithE1("folder")};
  struct Case {
    std::string args, result;
  };
  const Case cases[] = {
      {"--assets " + assets[0] + play + OwnTempPath("tripile_options_data"),
       "result: unfinished (the level cannot be played: its level text is missing or too short)\n"},
      {"--assets " + assets[1] + play + OwnTempPath("tripile_options_data"),
       "result: unfinished (the level cannot be played: its level text is missing or too short)\n"},
      {"--assets " + assets[2] + play + OwnTempPath("tripile_options_data"),
       "result: unfinished (the level cannot be played: its level text is missing or too short)\n"},
      {"--headless --autoplay --data " + OwnTempPath("tripile_options_data"),
       "result: unfinished (no level to play: start one with --scene MainGame (or MainGame1), --diff and --level)\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunTripile(c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.stdoutText, c.result) << c.args;
  }
  for (const std::string& folder : assets) std::filesystem::remove_all(folder);
}

TEST(OptionsUsage, NamesTheWordsAFlagTakes) {
  EXPECT_NE(UsageText(kGameOptions).find("  --editor [LEVEL_FILE SHAPE_FILE]  edits\n"), std::string::npos);
}

TEST(ProgramOptionsTest, HelpAndVersionSucceed) {
  EXPECT_EQ(RunTripile("--help").status, 0);
  EXPECT_EQ(RunTripile("--version").status, 0);
}

// Every option of the program, the game's own among them, has a line that says what it does.
TEST(ProgramOptionsTest, HelpDescribesEveryOption) {
  const std::string help = RunTripile("--help").stdoutText;
  for (const char* option : {"--help", "--version", "--headless", "--frames", "--screenshot", "--scene", "--seed",
                             "--size", "--lang", "--data", "--diff", "--level", "--style", "--autoplay"}) {
    const auto at = help.find(std::string("\n  ") + option + " ");
    ASSERT_NE(at, std::string::npos) << option << " is missing from\n" << help;
    const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    std::istringstream words(line);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    EXPECT_GE(count, 4) << "no description: " << line;
  }
}

// Without a display (ssh, a text console) a window run says so in one line, and fails.
TEST(ProgramOptionsTest, NoDisplayExitsWithStatusOneAndOneLine) {
  const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  const ProgramRun bare = RunCommand(env + TRIPILE_BINARY + " --data " + OwnTempPath("tripile_options_data"));
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.stderrText.rfind("tripile: no display to open a window on", 0), 0u) << bare.stderrText;
  EXPECT_EQ(std::count(bare.stderrText.begin(), bare.stderrText.end(), '\n'), 1) << bare.stderrText;
  EXPECT_EQ(bare.stdoutText, "");
  // Headless needs none.
  const ProgramRun headless = RunCommand(env + TRIPILE_BINARY + " --headless --frames 2 --data " +
                                         OwnTempPath("tripile_options_data"));
  EXPECT_EQ(headless.status, 0) << headless.stderrText;
}

// A level chosen without --scene is played, in the play scene of its style.
TEST(ProgramOptionsTest, ALevelWithoutASceneIsPlayed) {
  const ProgramRun run =
      RunTripile("--headless --diff 0 --level 0 --seed 1 --autoplay --data " + OwnTempPath("tripile_options_data"));
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stdoutText.rfind("result: won score ", 0), 0u) << run.stdoutText;
}

// The manual page describes every option --help shows.
TEST(ProgramOptionsTest, TheManualPageNamesEveryOption) {
  const std::string manual = ReadWhole(TRIPILE_MANUAL_PAGE);
  ASSERT_FALSE(manual.empty()) << TRIPILE_MANUAL_PAGE;
  std::istringstream help(RunTripile("--help").stdoutText);
  int options = 0;
  for (std::string line; std::getline(help, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    const std::string name = line.substr(4, line.find(' ', 2) - 4);
    std::string troff;
    for (char c : name) troff += c == '-' ? std::string("\\-") : std::string(1, c);
    // An entry of the OPTIONS list: ".TP", then the name in bold (".B", or ".BI"/".BR" beside its value).
    bool listed = false;
    for (const char* macro : {".B ", ".BI ", ".BR "})
      for (const char* after : {" ", "\n"})
        listed = listed || manual.find(".TP\n" + std::string(macro) + "\\-\\-" + troff + after) != std::string::npos;
    EXPECT_TRUE(listed) << "--" << name << " is not in the manual page";
    ++options;
  }
  EXPECT_GE(options, 20);
}

}  // namespace
