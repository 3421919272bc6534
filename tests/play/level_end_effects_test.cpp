// The level-end and HUD effects at a fixed 60 Hz: the canvas layout on the
// reference screen, the sliding record and game-over texts (which now reach
// their place from either side and come unturned), the level message's steps,
// the effect player, the falling game-over text, and each of them set off by
// the real game: the level start, a new best, the win and the loss.
#include "common/frame_stepping.h"
#include "play/final_proc.h"
#include "play/play_botton_script.h"
#include "play/text_proc.h"
#include "play/autoplayer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

using eng::Vec3;

class LevelEndEffects : public testkit::FrameStepping {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  void Open(eng::Vec2 screen = {540.0f, 960.0f}) {
    engine = MakeEngine(screen);
    RegisterGame(*engine);
  }
  int Logged(const std::string& line) const {
    int n = 0;
    for (const std::string& l : engine->log().history()) n += l == line;
    return n;
  }
  // A bare template: one object the tests can follow.
  void AddTemplate(const char* path) {
    engine->resources().addTemplate(path, [path](eng::Scene& s) { return s.create(path); });
  }

};

// --- the canvas layout ---

TEST_F(LevelEndEffects, OnTheReferenceScreenTheCanvasLandsWhereItsNumbersSay) {
  Open({1080.0f, 1920.0f});
  eng::Scene& scene = engine->scene();
  eng::GameObject* canvas = scene.create("Canvas");
  for (const char* name : {"TitleImage", "ProgressBarBack", "ProgressBar", "TextLevel", "TextTiles", "TextTime", "TextBest"}) {
    eng::GameObject* o = scene.create(name, canvas);
    o->addComponent<eng::UiRect>();
    if (std::string(name).rfind("Text", 0) == 0) o->addComponent<eng::UiText>();
  }
  auto* layout = scene.create("Layout")->addComponent<UI_Script>();
  UI_Script::UiTextBestStr = "120";
  Frames(1);
  EXPECT_FLOAT_EQ(layout->ScaleRateX, 1.0f);
  EXPECT_EQ(scene.find("Canvas/TextLevel")->position(), Vec3(167, 1860, 0));
  EXPECT_EQ(scene.find("Canvas/TextTiles")->position(), Vec3(540, 1860, 0));
  EXPECT_EQ(scene.find("Canvas/TextTime")->position(), Vec3(167, 1795, 0));
  EXPECT_EQ(scene.find("Canvas/TextBest")->position(), Vec3(540, 1795, 0));
  EXPECT_EQ(scene.find("Canvas/TextBest")->getComponent<eng::UiText>()->fontSize, 44.0f);
  EXPECT_EQ(scene.find("Canvas/TextBest")->getComponent<eng::UiText>()->text, "120");
  EXPECT_EQ(scene.find("Canvas/ProgressBarBack")->position(), Vec3(35, 1785, 0));
  EXPECT_EQ(scene.find("Canvas/ProgressBarBack")->getComponent<eng::UiRect>()->size, eng::Vec2(900, 22));
  EXPECT_EQ(scene.find("Canvas/ProgressBar")->position(), Vec3(35, 1785, 0));
  EXPECT_EQ(scene.find("Canvas/TitleImage")->position(), Vec3(540, 1847.5f, 0));
  EXPECT_EQ(Logged("Screen = 1080 1920 1 135"), 1);
  UI_Script::ProgressBarVal = 0.25f;
  Frames(1);
  EXPECT_EQ(scene.find("Canvas/ProgressBar")->localScale(), Vec3(0.25f, 1, 1));
  layout->BottonProc1();
  EXPECT_EQ(Logged("B1 OK"), 1);
  scene.create("Target")->addComponent<PlayBottonScript>()->BottonProc1();  // a target that does nothing
}

// --- the sliding texts ---

class RecordText : public LevelEndEffects {
 protected:
  TextProc* Make(Vec3 start, Vec3 end) {
    Open();
    AddTemplate("Test/NewRecord");
    auto* text = engine->scene().create("TextProc")->addComponent<TextProc>();
    text->NewRecordObj = "Test/NewRecord";
    text->NewRecordObjStartPosition = start;
    text->NewRecordObjEndPosition = end;
    Frames(1);
    return text;
  }
};

TEST_F(RecordText, FromItsEndItIsPutThereFirstLeavesDownAfterThreeSecondsAndGoesAfterFiveAndAHalf) {
  TextProc* text = Make({0, 0, -8}, {0, 0, -8});
  engine->scene().find("TextProc")->sendMessage("CreateNewRecord", std::string());
  EXPECT_EQ(Logged("Create new record text!\n"), 1);
  eng::GameObject* copy = text->newRecordCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rotation(), eng::Quat(1, 0, 0, 0));  // unturned
  Frames(1);
  EXPECT_EQ(copy->position(), Vec3(0, 0, -8));
  Frames(60 * 3 - 2);  // just before 3 s: still in place
  EXPECT_EQ(copy->position(), Vec3(0, 0, -8));
  EXPECT_NEAR(Logged("p1!\n"), 60, 1);  // every frame of the first second
  EXPECT_EQ(Logged("p2!\n"), 0);
  Frames(30);
  EXPECT_LT(copy->position().y, -4.0f);  // about half a second at 10 units a second
  EXPECT_GT(copy->position().y, -6.0f);
  Frames(60 * 2 + 30);
  EXPECT_EQ(text->newRecordCopy(), nullptr);
  EXPECT_EQ(Logged("p3!\n"), 1);
}

struct SlideCase {
  const char* name;
  Vec3 start, end;
};

class RecordSlide : public RecordText, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(RecordSlide, ReachesItsPlaceFromEitherSideWithinTheFirstSecondAndStops) {
  TextProc* text = Make(GetParam().start, GetParam().end);
  text->CreateNewRecord("");
  Frames(50);
  ASSERT_NE(text->newRecordCopy(), nullptr);
  EXPECT_EQ(text->newRecordCopy()->position(), GetParam().end);
  Frames(60);
  EXPECT_EQ(text->newRecordCopy()->position(), GetParam().end);
}

TEST_P(RecordSlide, AGameOverTextReachesItsPlaceFromEitherSideAndStays) {
  Open();
  AddTemplate("Test/GameOver");
  auto* text = engine->scene().create("TextProc")->addComponent<TextProc>();
  text->GemaOverObj = "Test/GameOver";
  text->GemaOverObjStartPosition = GetParam().start + Vec3(3, 0, 0);
  text->GemaOverObjEndPosition = GetParam().end;
  Frames(1);
  text->CreateGameOver("");
  EXPECT_EQ(Logged("Create game over!\n"), 1);
  Frames(80);
  ASSERT_NE(text->gameOverCopy(), nullptr);
  EXPECT_EQ(text->gameOverCopy()->position(), GetParam().end);
  Frames(120);
  EXPECT_EQ(text->gameOverCopy()->position(), GetParam().end);
  text->DestroyGameOver("");
  Frames(1);
  EXPECT_EQ(text->gameOverCopy(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sides, RecordSlide,
                         ::testing::Values(SlideCase{"FromAbove", {0, 7, -8}, {0, 0, -8}},
                                           SlideCase{"FromBelow", {1, -6, -8}, {1, 2, -8}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the level message ---

TEST_F(LevelEndEffects, TheLevelMessageDropsRestsRisesAndStays) {
  Open();
  eng::GameObject* message = engine->scene().create("LevelMess");
  auto* text = message->addComponent<eng::TextMesh>();
  auto* mess = message->addComponent<PlayHintLevelMess>();
  Frames(1);
  PlayHintLevelMess::String = "Level 12";
  PlayHintLevelMess::StartFlag = true;
  Frames(1);
  EXPECT_FALSE(PlayHintLevelMess::StartFlag);
  EXPECT_EQ(text->text, "Level 12");
  EXPECT_EQ(message->position(), Vec3(-100, -92, 210));
  EXPECT_EQ(mess->RunStep, 1001);
  Frames(67);  // 5 units at 4.5 a second: about 1.1 s
  EXPECT_NEAR(message->position().y, -97.0f, 1e-4f);
  EXPECT_EQ(mess->RunStep, 1001);
  Frames(40);  // 1.75 s after the start
  EXPECT_EQ(mess->RunStep, 1002);
  Frames(44);  // back up at 7 a second within the next second
  EXPECT_NEAR(message->position().y, -92.0f, 1e-4f);
  Frames(20);
  EXPECT_EQ(mess->RunStep, 1003);
  EXPECT_EQ(message->position(), Vec3(-100, -92, 210));
}

TEST_F(LevelEndEffects, ALevelMessageWithoutATextStillMoves) {
  Open();
  auto* mess = engine->scene().create("LevelMess")->addComponent<PlayHintLevelMess>();
  Frames(1);
  EXPECT_EQ(mess->LevelMessTextMesh1, nullptr);
  PlayHintLevelMess::StartFlag = true;
  Frames(30);
  EXPECT_LT(mess->gameObject()->position().y, -92.0f);
}

// --- the effect player and the final texts ---

TEST_F(LevelEndEffects, ASecondEffectPlayerSaysSoAndTakesOverAndAGoneOneIsForgotten) {
  Open();
  auto* first = engine->scene().create("Effects1")->addComponent<SpecialEffectsScript>();
  EXPECT_EQ(Logged("Multiple instances of SpecialEffectsHelper!"), 0);
  auto* second = engine->scene().create("Effects2")->addComponent<SpecialEffectsScript>();
  EXPECT_EQ(Logged("Multiple instances of SpecialEffectsHelper!"), 1);
  EXPECT_EQ(SpecialEffectsScript::Instance, second);
  engine->scene().destroy(second->gameObject());
  EXPECT_EQ(SpecialEffectsScript::Instance, nullptr);
  EXPECT_NE(first, nullptr);
}

TEST_F(LevelEndEffects, AnExplosionBurstsUnturnedBehindTheSurfacesAndGoesAfterItsLifetime) {
  Open();
  auto* effects = engine->scene().create("Effects")->addComponent<SpecialEffectsScript>();
  effects->fireEffect = "Particles/FireExplosion";
  auto* final = engine->scene().create("FinalProc")->addComponent<FinalProc>();
  Frames(1);
  engine->scene().find("FinalProc")->sendMessage("CreateFinalTime", std::string());
  eng::GameObject* burst = engine->find("FireExplosion");
  ASSERT_NE(burst, nullptr);
  auto* particles = burst->getComponent<eng::ParticleSystem>();
  EXPECT_EQ(particles->sortingLayerName, "Galaxy");
  EXPECT_EQ(particles->sortingOrder, -50);
  EXPECT_EQ(burst->position(), Vec3(0.0f));
  EXPECT_EQ(burst->rotation(), eng::Quat(1, 0, 0, 0));
  EXPECT_EQ(final->quatAng, eng::QuatFromEuler({-90.0f, 180.0f, 0.0f}));
  Frames(static_cast<int>(particles->startLifetime * 60.0f) + 2);
  EXPECT_EQ(engine->find("FireExplosion"), nullptr);
}

TEST_F(LevelEndEffects, TheGameOverTextComesUnturnedHalfSeenAndFallsOntoItsLine) {
  Open();
  auto* final = engine->scene().create("FinalProc")->addComponent<FinalProc>();
  Frames(1);
  EXPECT_EQ(final->quatAng, eng::Quat(1, 0, 0, 0));  // nothing turned it yet
  engine->scene().find("FinalProc")->sendMessage("CreateGameOver", std::string());
  eng::GameObject* text = final->resobj[0];
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(final->StartGameOverAni);
  EXPECT_EQ(text->position(), Vec3(0, 7, -4.9f));
  EXPECT_EQ(text->rotation(), eng::Quat(1, 0, 0, 0));
  auto* renderer = text->getComponent<eng::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterials.front()->color, eng::Color(1, 1, 1, 0.5f));
  Frames(30);
  EXPECT_NEAR(text->position().y, 2.0f, 0.2f);  // 10 units a second
  Frames(30);
  EXPECT_EQ(text->position(), Vec3(0, 0, -4.9f));
  // A second game-over text keeps its own tint; the shared material stays opaque.
  eng::GameObject* other = engine->scene().instantiate(FinalProc::kGameOverTemplate);
  EXPECT_EQ(other->getComponent<eng::MeshRenderer>()->sharedMaterials.front()->color.a, 1.0f);
}

// --- set off by the real game ---

class EffectsInPlay : public LevelEndEffects {
 protected:
  // E-1 (the small test level) in "MainGame", played by the autoplayer, run on
  // for a while after its end so the effects show.
  Autoplayer& Play(Autoplayer::Policy policy, int afterEnd = 90) {
    Open();
    RegisterTestLevel(*engine);
    if (storedBest > 0) engine->prefs().setInt("RecordBest0_0", storedBest);
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(7, std::move(policy));
    engine->loadScene("MainGame");
    for (int frame = 0; frame < 60 * 60 * 10 && PlayScript::GameOverType == 0; ++frame) {
      engine->step();
      if (eng::GameObject* message = engine->find("LevelMess")) lowestMessage = std::min(lowestMessage, message->position().y);
    }
    Frames(afterEnd);
    return *player;
  }
  float lowestMessage = 0.0f;
  int storedBest = 0;
};

TEST_F(EffectsInPlay, TheLevelStartDropsItsNameAndAWinWithANewBestSlidesTheRecordAndBursts) {
  Autoplayer& player = Play(autoplay::ChooseMove);
  EXPECT_TRUE(player.won());
  EXPECT_EQ(engine->find("LevelMess")->getComponent<eng::TextMesh>()->text, "Level 1");
  EXPECT_FLOAT_EQ(lowestMessage, -97.0f);
  EXPECT_EQ(Logged("Create new record text!\n"), 1);
  EXPECT_NE(engine->scene().find("TextProc")->getComponent<TextProc>()->newRecordCopy(), nullptr);
  EXPECT_NE(engine->find("FireExplosion"), nullptr);
  EXPECT_NE(engine->find("UiPanel/FinalPanel"), nullptr);
}

TEST_F(EffectsInPlay, AWinBelowTheBestBurstsWithoutARecord) {
  storedBest = 999999;
  Autoplayer& player = Play(autoplay::ChooseMove);
  EXPECT_TRUE(player.won());
  EXPECT_EQ(Logged("Create new record text!\n"), 0);
  EXPECT_NE(engine->find("FireExplosion"), nullptr);
}

TEST_F(EffectsInPlay, ALossDropsTheGameOverTextBehindThePanelWithItsButtonsLive) {
  Autoplayer& player = Play(Spread, 120);
  EXPECT_FALSE(player.won());
  eng::GameObject* text = engine->find("text_gameover");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->position().y, 0.0f);
  EXPECT_EQ(engine->scene().find("FinalProc")->getComponent<FinalProc>()->resobj[0], text);
  // Drawn by a camera under the HUD, so the panel's buttons stay on top and take the taps.
  EXPECT_FALSE(engine->find("EffectsCamera")->getComponent<eng::Camera>()->afterUi);
  EXPECT_NE(engine->find("UiPanel/OverPanel/Canvas/ButtonAgainDialog"), nullptr);
  EXPECT_EQ(Logged("Create new record text!\n"), 0);
  // Where it rests its letters (the middle half of the banner's height) are clear of the card.
  const eng::Camera& camera = *engine->find("EffectsCamera")->getComponent<eng::Camera>();
  const float letters = text->localScale().y * 0.25f;
  const float top = camera.worldToScreenPoint(text->position() + eng::Vec3(0.0f, letters, 0.0f)).y;
  const float bottom = camera.worldToScreenPoint(text->position() - eng::Vec3(0.0f, letters, 0.0f)).y;
  const eng::Vec4 card = engine->find("UiPanel/OverPanel/Canvas/Card")->getComponent<eng::UiRect>()->screenRect();
  const eng::Vec4 tray = engine->find("UiPanel/BottomPanel/Canvas/TrayRail")->getComponent<eng::UiRect>()->screenRect();
  EXPECT_LT(top, card.y) << "the letters' top under the card's bottom edge";
  EXPECT_GT(bottom, tray.y + tray.w) << "and above the tray";
}

}  // namespace
}  // namespace playtest
