// Starting a level from the command line: the menu statics as the skipped menus would leave them.
#include "play_fixture.h"

namespace playtest {
namespace {

struct StartCase {
  const char* what;
  const char* diff;
  int storedOpen, storedOpenHard;  // "RunMaxLevel", "RunMaxLevel1"; -1: not stored
  int storedSound;                 // "SelSoundFlag"; -1: not stored
  int wantOpen;
  bool wantSound;
};

class CommandLineStart : public PlayFixture, public ::testing::WithParamInterface<StartCase> {};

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
  for (const auto& [language, chinese] : {std::pair{"ChineseTraditional", true}, {"ChineseSimplified", true},
                                          {"English", false}, {"Chinese", false}}) {
    CreateEngine();
    engine->setSystemLanguage(language);
    ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", "0"}, {"--level", "3"}}), "");
    EXPECT_EQ(StartScript::LangZhFlag, chinese) << language;
  }
}

}  // namespace
}  // namespace playtest
