// Play for every player, in the real game: a tap or Escape that the opening
// cannot act on glows the tray and clicks softly (and changes nothing else);
// reduced motion makes the opening short and still and the level-end effects
// short, and leaves the game itself as it was.
#include "effects/ui_flash.h"
#include "game_fixture.h"
#include "menus/game_settings.h"
#include "play/autoplayer.h"
#include "play/text_proc.h"

namespace playtest {
namespace {

class OpeningSign : public GameFixture {
 protected:
  void Opening() {
    MenuScript::SelSoundFlag = true;
    OpenLevel();
    Frames(20);
    ASSERT_FALSE(play().StartRunFlag);
    ASSERT_NE(play().TrayFlash, nullptr);
  }
  std::vector<eng::NullAudio::Played>& Played() { return static_cast<eng::NullAudio&>(engine->audio()).played; }
  int Clicks() {
    int n = 0;
    for (const auto& p : Played()) n += p.path == "Audio/dick" && p.volume < 0.5f ? 1 : 0;
    return n;
  }
};

TEST_F(OpeningSign, ATapOnTheBoardGlowsTheTrayAndClicksSoftly) {
  Opening();
  EXPECT_FALSE(play().TrayFlash->Flashing());
  const eng::Color rest = engine->find("UiPanel/BottomPanel/Canvas/TrayRail")->getComponent<eng::UiImage>()->color;
  Tap({270.0f, 500.0f});
  EXPECT_TRUE(play().TrayFlash->Flashing());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(TrayCount(), 0);
  EXPECT_NE(engine->find("UiPanel/BottomPanel/Canvas/TrayRail")->getComponent<eng::UiImage>()->color, rest);
  // The glow passes and the rail is as it was.
  Frames(30);
  EXPECT_FALSE(play().TrayFlash->Flashing());
  EXPECT_EQ(engine->find("UiPanel/BottomPanel/Canvas/TrayRail")->getComponent<eng::UiImage>()->color, rest);
}

TEST_F(OpeningSign, EscapeGivesTheSignAndOpensNoPause) {
  Opening();
  Key(eng::Key::Escape);
  EXPECT_TRUE(play().TrayFlash->Flashing());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(play().DialogOpen());
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(OpeningSign, ABurstOfTapsIsOneSignAndAButtonPressIsNone) {
  Opening();
  for (int i = 0; i < 4; ++i) Tap({270.0f, 500.0f});  // eight frames: within one sign
  EXPECT_EQ(Clicks(), 1);
  Frames(30);
  Tap({270.0f, 500.0f});
  EXPECT_EQ(Clicks(), 2);
  // A press on a HUD control is the control's own, not an ignored one.
  Frames(30);
  const int before = Clicks();
  TapUi("UiPanel/MenuPanel/Canvas/ButtonLock0");
  EXPECT_EQ(Clicks(), before);
}

TEST_F(OpeningSign, NoneOnceThePlayHasBegun) {
  Opening();
  RunToPlay();
  Played().clear();
  Key(eng::Key::Escape);
  EXPECT_TRUE(play().DialogOpen());
  EXPECT_EQ(Clicks(), 0);
}

class ReducedMotion : public GameFixture {
 protected:
  // Frames from the level's load until the board takes input.
  int FramesToPlay(bool reduced) {
    auto prefs = std::make_unique<eng::MemoryPrefs>();
    GameSettings::SetReducedMotion(*prefs, reduced);
    CreateEngine(std::move(prefs));
    OpenLevel(1, 60);  // H-61: 123 tiles in several piles
    int frames = 0;
    while (!InputOpen() && frames < 900) {
      engine->step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(ReducedMotion, TheOpeningIsShortAndTheCameraStandsStill) {
  const int usual = FramesToPlay(false);
  const float usualYaw = rig().m_LookAngle;
  const int reduced = FramesToPlay(true);
  EXPECT_LT(reduced * 2, usual) << usual << " frames as usual, " << reduced << " reduced";
  EXPECT_LT(reduced, 60);  // a second, of which the level start takes 0.3 s
  // Through the whole opening the orbit never turned, and play starts at the same view.
  EXPECT_FLOAT_EQ(rig().m_LookAngle, usualYaw);
  EXPECT_EQ(FreeLookCam::RotXVal, 0.0f);
}

TEST_F(ReducedMotion, AWinHasNoBurstsAndTheRecordStandsAndGoesSooner) {
  auto prefs = std::make_unique<eng::MemoryPrefs>();
  GameSettings::SetReducedMotion(*prefs, true);
  CreateEngine(std::move(prefs));
  eng::GameObject* driver = engine->scene().create("Autoplayer");
  driver->setSurvivesLoads(true);
  driver->addComponent<Autoplayer>(7);
  OpenLevel();
  ASSERT_TRUE(FramesUntil([&] { return PlayScript::GameOverType != 0; }, 60 * 60 * 5));
  ASSERT_TRUE(FramesUntil([&] { return engine->find("UiPanel/FinalPanel") != nullptr; }, 120));
  EXPECT_EQ(MakeCube::FinalFlag, 1);
  EXPECT_EQ(engine->find("FireExplosion"), nullptr);
  TextProc& text = *engine->scene().find("TextProc")->getComponent<TextProc>();
  eng::GameObject* record = text.newRecordCopy();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->position(), text.NewRecordObjEndPosition);
  Frames(190);
  EXPECT_EQ(text.newRecordCopy(), nullptr);
}

}  // namespace
}  // namespace playtest
