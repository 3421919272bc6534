// Starting a level from the command line: the menu statics as the skipped menus would leave them.
#include "common/working_folder.h"
#include "levels/level_text.h"
#include "play_fixture.h"
#include "scenes/menu_scenes.h"

namespace playtest {
namespace {

struct StartCase {
  const char* what;
  const char* diff;
  int storedOpen, storedOpenHard;  // "RunMaxLevel", "RunMaxLevel1"; -1: not stored
  // Stored the other way round from wantSound: 0 means sound on and 1 means off, and an absent key
  // counts as on.
  int storedSound;                 // "SelSoundFlag"; -1: not stored
  int wantOpen;
  bool wantSound;
};

class CommandLineStart : public PlayFixture, public ::testing::WithParamInterface<StartCase> {};

// The preferences have to be stored before ApplyGameOptions runs, as that call takes them over
// into the menu statics. The second half then records a win and reads the stored value back, so
// one case covers both reading and writing.
TEST_P(CommandLineStart, ReadsTheOpenLevelsAndTheSoundSettingAndAWinNeverLowersThem) {
  const StartCase& c = GetParam();
  CreateEngine();
  eng::IPrefs& prefs = engine->prefs();
  if (c.storedOpen >= 0) prefs.setInt("RunMaxLevel", c.storedOpen);
  if (c.storedOpenHard >= 0) prefs.setInt("RunMaxLevel1", c.storedOpenHard);
  if (c.storedSound >= 0) prefs.setInt("SelSoundFlag", c.storedSound);
  ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", c.diff}, {"--level", "0"}}), "");
  EXPECT_EQ(MenuScript::RunMaxSubLevelB, c.wantOpen);
  EXPECT_EQ(LevelChallengeScript::RunMaxLevel, c.wantOpen);
  EXPECT_EQ(MenuScript::SelSoundFlag, c.wantSound);

  LoadStub();
  Frames(1);
  // A win on level 0 opens at least level 1. With nothing stored the key goes from absent to 1,
  // while 50 or 7 already open stay as they are, hence max(wantOpen, 1).
  play->WriteRecord(MenuScript::SelDiff, 0, 120);
  const char* key = MenuScript::SelDiff == 0 ? "RunMaxLevel" : "RunMaxLevel1";
  EXPECT_EQ(prefs.getInt(key), std::max(c.wantOpen, 1)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineStart,
    ::testing::Values(StartCase{"FirstRun", "0", -1, -1, -1, 0, true},
                      StartCase{"EasyWithFiftyOpen", "0", 50, 3, 0, 50, true},
                      StartCase{"HardReadsItsOwnKey", "1", 50, 7, 1, 7, false},
                      StartCase{"SoundOffStaysOff", "0", 2, -1, 1, 2, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.what); });

// A start straight into the play scene never runs the start scene's language check.
TEST_F(PlayFixture, CommandLineStartTakesTheLanguageCheckAlong) {
  // The plain name "Chinese" is expected to leave the flag off; the Traditional and Simplified
  // names turn it on.
  for (const auto& [language, chinese] : {std::pair{"ChineseTraditional", true}, {"ChineseSimplified", true},
                                          {"English", false}, {"Chinese", false}}) {
    CreateEngine();
    // The language has to be in place before the options are applied, because the flag is worked
    // out there.
    engine->setSystemLanguage(language);
    ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", "0"}, {"--level", "3"}}), "");
    EXPECT_EQ(StartScript::LangZhFlag, chinese) << language;
  }
}

struct SceneCase {
  const char* what;
  std::map<std::string, std::string> options;
  const char* scene;
};

class StartingScene : public PlayFixture, public ::testing::WithParamInterface<SceneCase> {};

// A level chosen on the command line is played: the menus a first scene leads to would choose again.
TEST_P(StartingScene, ALevelChosenWithoutASceneStartsInItsStylesPlayScene) {
  CreateEngine();
  ASSERT_EQ(ApplyGameOptions(*engine, GetParam().options), "");
  EXPECT_EQ(DefaultSceneName(*engine, GetParam().options), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingScene,
    ::testing::Values(SceneCase{"NothingChosen", {}, kFirstSceneName},
                      SceneCase{"OnlyAutoplay", {{"--autoplay", ""}}, kFirstSceneName},
                      SceneCase{"ALevel", {{"--level", "5"}}, "MainGame"},
                      SceneCase{"ADifficulty", {{"--diff", "1"}}, "MainGame"},
                      SceneCase{"FruitStyle", {{"--style", "1"}}, "MainGame1"},
                      SceneCase{"PlantStyleAndALevel", {{"--style", "2"}, {"--level", "3"}}, "MainGame1"},
                      SceneCase{"MahjongStyle", {{"--style", "0"}, {"--diff", "1"}}, "MainGame"}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.what); });

struct EditorStart {
  const char* what;
  std::map<std::string, std::string> options;
  std::vector<std::string> files;  // the words after --editor
  bool workingFilesThere;          // "old level" and "old shapes" stand in the working folder
  const char* error;
  const char* levelAfter;  // the working level file afterwards ("" when there is none)
};

class EditorStartTest : public PlayFixture, public ::testing::WithParamInterface<EditorStart> {};

// The working files come from the given pair, whole, or stay as they are; a start that fails changes nothing.
TEST_P(EditorStartTest, PreparesTheWorkingFilesAndLevelMinusOne) {
  const EditorStart& c = GetParam();
  test::WorkingFolder folder;
  test::WorkingFolder::Write("packaged_level.txt", "new level");
  test::WorkingFolder::Write("packaged_shape.txt", "new shapes");
  test::WorkingFolder::Write("endless_shape.txt", std::string(level_text::kMaxFileBytes + 1, '0'));
  if (c.workingFilesThere) {
    test::WorkingFolder::Write(MakeCube::EditorLevelFile, "old level");
    test::WorkingFolder::Write(MakeCube::EditorShapeFile, "old shapes");
  }
  CreateEngine();
  const std::string error = ApplyGameOptions(*engine, c.options, {{"--editor", c.files}});
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(test::WorkingFolder::Read(MakeCube::EditorLevelFile), c.levelAfter);
  EXPECT_EQ(PlayScript::EDITOR_MODE, error.empty());
  if (!error.empty()) return;
  EXPECT_EQ(MenuScript::SelLevelB, MakeCube::EditorLevel);
  EXPECT_EQ(MenuScript::SelProgress, -1);
  EXPECT_FALSE(MenuScript::SelContinue);
  EXPECT_EQ(DefaultSceneName(*engine), "MainGame");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorStartTest,
    ::testing::Values(
        EditorStart{"FromAPackagedLevel", {{"--editor", ""}}, {"packaged_level.txt", "packaged_shape.txt"}, true, "",
                    "new level"},
        EditorStart{"OnTheWorkingFilesAsTheyStand", {{"--editor", ""}}, {}, true, "", "old level"},
        EditorStart{"FromTheWorkingFilesThemselves", {{"--editor", ""}}, {"mjdefs_level.txt", "mjdefs_shape.txt"},
                    true, "", "old level"},
        EditorStart{"WithoutAnyFiles", {{"--editor", ""}}, {}, false,
                    "--editor needs mjdefs_level.txt in the working folder, or a LEVEL_FILE and SHAPE_FILE to start from",
                    ""},
        EditorStart{"FromAMissingShapeFile", {{"--editor", ""}}, {"packaged_level.txt", "nowhere.txt"}, true,
                    "--editor cannot use nowhere.txt: it cannot be opened", "old level"},
        EditorStart{"FromAFileBiggerThanAnyLevel", {{"--editor", ""}}, {"packaged_level.txt", "endless_shape.txt"},
                    true, "--editor cannot use endless_shape.txt: it holds more than 1 MB", "old level"},
        EditorStart{"WithALevelNumber", {{"--editor", ""}, {"--level", "3"}}, {}, true,
                    "--editor edits its own level: leave out --diff and --level", "old level"}),
    [](const ::testing::TestParamInfo<EditorStart>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace playtest
