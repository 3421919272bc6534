// The chain of scenes with its timers, the language check, the start scene's
// progress bar and the controller that outlives every load.
#include "effects/time_bar_script.h"
#include "menu_fixture.h"
#include "scenes/game_scenes.h"

namespace menutest {
namespace {

using SceneFlow = MenuFixture;

TEST_F(SceneFlow, TheGameOpensOnTheFirstSceneWhichPassesToStartAfterATenthOfASecond) {
  CreateEngine();
  EXPECT_EQ(DefaultSceneName(*engine), kFirstSceneName);
  engine->loadScene(DefaultSceneName(*engine));
  Frames(5);
  EXPECT_EQ(engine->sceneName(), kFirstSceneName);
  Frames(2);  // 0.1 s after the first frame, give or take the last frame
  EXPECT_EQ(engine->sceneName(), "Start");
}

TEST_F(SceneFlow, StartPassesToTheMenuAfterSevenSeconds) {
  Open("Start");
  Frames(7 * 60 - 3);
  EXPECT_EQ(engine->sceneName(), "Start");
  Frames(4);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_LE(StartScript::StartTime, 0.0f);
  // Idle from here on: the menu stays.
  Frames(600);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_NE(Controller<StartScript>(), nullptr);
}

TEST_F(SceneFlow, AConsentAnswerDuringStartEndsItOnePointZeroOneSecondsLater) {
  Open("Start");
  Frames(60);
  StartScript::StartTime = 1.01f;
  EXPECT_NEAR(FramesUntil([&] { return engine->sceneName() == "Menu"; }), 61, 1);
}

TEST_F(SceneFlow, ALateAnswerReloadsTheMenuFromWhicheverSceneShows) {
  Open("Start");
  ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }), 0);
  Frames(10);
  engine->log().clearHistory();
  StartScript::StartTime = 1.01f;
  // Every menu start writes the slot it chose for the next new game.
  EXPECT_NEAR(FramesUntil([&] { return Logged("MinProgressIdx 4"); }), 62, 1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(engine->scene().findAll<StartScript>().size(), 1u);
}

TEST_F(SceneFlow, TheProgressBarShowsThePartOfTheStartTimerThatHasRun) {
  Open("Start");
  eng::GameObject* bar = Controller<TimeBarScript>()->gameObject();
  EXPECT_EQ(Controller<TimeBarScript>()->Status, 1);
  Frames(209);  // 3.5 s after the first frame
  EXPECT_NEAR(bar->localScale().x, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(bar->localScale().y, 1.0f);
  StartScript::StartTime = -2.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(bar->localScale().x, 1.0f);
}

TEST_F(SceneFlow, TheBarsOwnClockFillsOverSevenSeconds) {
  Open("Start");
  TimeBarScript* bar = Controller<TimeBarScript>();
  EXPECT_FALSE(bar->UpdateData(3.5f));
  EXPECT_NEAR(bar->gameObject()->localScale().x, 0.5f, 1e-5f);
  EXPECT_TRUE(bar->UpdateData(3.5f));
  EXPECT_TRUE(bar->UpdateData(3.5f));
  EXPECT_FLOAT_EQ(bar->gameObject()->localScale().x, 1.0f);
}

constexpr const char* kTagline = "Match three. Clear the piles.";

struct LanguageCase {
  const char* language;
  bool chinese;
  const char* title;  // the menu's title picture: each script has its own lettering
  const char* tagline;
};

class LanguageCheck : public MenuFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageCheck, OnlyTheTwoWrittenFormsOfChineseSetTheFlagAndEachShowsItsOwnScript) {
  StartScript::LangZhFlag = !GetParam().chinese;  // the check sets it either way
  StartScript::LangHansFlag = true;
  CreateEngine(GetParam().language);
  Open("Start");
  EXPECT_EQ(StartScript::LangZhFlag, GetParam().chinese);
  StartScript::StartTime = 0.01f;
  Frames(2);
  ASSERT_EQ(engine->sceneName(), "Menu");
  Frames(1);
  auto* title = Find("MenuGroup/Canvas/title")->getComponent<eng::UiImage>();
  ASSERT_NE(title->sprite, nullptr);
  EXPECT_EQ(title->sprite->path, GetParam().title);
  EXPECT_EQ(Find("MenuGroup/Canvas/Tagline")->getComponent<eng::UiText>()->text, GetParam().tagline);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageCheck,
                         ::testing::Values(LanguageCase{"ChineseTraditional", true, "Menu/title_zh", "三個相同，清空方塊。"},
                                           LanguageCase{"ChineseSimplified", true, "Menu/title_zh_hans", "三个相同，清空方块。"},
                                           LanguageCase{"Chinese", false, "Menu/title", kTagline},
                                           LanguageCase{"English", false, "Menu/title", kTagline},
                                           LanguageCase{"Japanese", false, "Menu/title", kTagline},
                                           LanguageCase{"Unknown", false, "Menu/title", kTagline}));

TEST_F(SceneFlow, TheIntermediateSceneOpensMainGameOneFrameAfterItsWait) {
  Open("Mid");
  EXPECT_EQ(MidScript::RunStep, 1);  // 0.01 s is less than one frame
  EXPECT_EQ(engine->sceneName(), "Mid");
  Frames(1);
  EXPECT_EQ(MidScript::RunStep, 2);
  EXPECT_EQ(engine->sceneName(), "MainGame");
}

}  // namespace
}  // namespace menutest
