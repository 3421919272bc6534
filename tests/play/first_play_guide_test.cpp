// The first-play guide on the real board: it shows on E-1 once play has begun,
// steps on when a tile is taken and with Next, can be skipped, speaks the
// player's language, stays away from other levels, and never shows again
// once done, also after a restart.
#include "game_fixture.h"
#include "play/first_play_guide.h"

namespace playtest {
namespace {

constexpr const char* kPanel = "UiPanel/GuidePanel";
constexpr const char* kText = "UiPanel/GuidePanel/Canvas/Card/TextGuide";
constexpr const char* kNext = "UiPanel/GuidePanel/Canvas/Card/PbGuideNext";
constexpr const char* kSkip = "UiPanel/GuidePanel/Canvas/Card/PbGuideSkip";

class Guide : public GameFixture {
 protected:
  FirstPlayGuide& guide() { return *engine->scene().findAll<FirstPlayGuide>().front(); }
  // Opens a level and plays into it until input is open, then a little more.
  void Begin(int diff, int level) {
    OpenLevel(diff, level);
    RunToPlay();
    Frames(5);
  }
  void TakeATile() {
    const std::vector<int> takeable = board().TakeableTiles();
    ASSERT_FALSE(takeable.empty());
    const eng::Vec3 s = play()._camPlayer->worldToScreenPoint(board().Cells[takeable.front()].Cobj->position());
    Tap({s.x, s.y});
    Frames(30);
  }
};

TEST_F(Guide, ThreeStepsOnTheFirstLevelThenNeverAgain) {
  PrefsFile file;
  CreateEngine(file.open());
  Begin(0, 0);
  ASSERT_TRUE(Shown(kPanel));
  EXPECT_EQ(guide().step(), 1);
  EXPECT_EQ(TextOf(kText), "Tap a tile that nothing covers:\nit flies into the tray below.");
  EXPECT_TRUE(Shown("UiPanel/GuidePanel/Canvas/Ring"));
  // The ring stands on a tile the player can take.
  const eng::Vec2 ring(engine->find("UiPanel/GuidePanel/Canvas/Ring")->position());
  const auto hit = engine->physics().raycast(play()._camPlayer->screenPointToRay(ring), 2000.0f);
  ASSERT_TRUE(hit && hit->object());
  EXPECT_EQ(hit->object()->name().rfind("MJ:", 0), 0u) << hit->object()->name();

  TakeATile();
  EXPECT_EQ(TrayCount(), 1) << "the guide leaves the tiles to the player";
  EXPECT_EQ(guide().step(), 2);
  EXPECT_TRUE(Shown("UiPanel/GuidePanel/Canvas/Highlight"));
  TapUi(kNext);
  EXPECT_EQ(guide().step(), 3);
  EXPECT_EQ(TextOf(kNext + std::string("/Text")), "Got it");
  TapUi(kNext);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(engine->prefs().getInt(FirstPlayGuide::kKey), 1);
  Frames(1);  // the frame's end commits it

  engine.reset();
  ResetAllStatics();
  CreateEngine(file.open());
  Begin(0, 0);
  Frames(60);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(guide().step(), 0);
}

TEST_F(Guide, SkipEndsItForGood) {
  Begin(0, 0);
  ASSERT_EQ(guide().step(), 1);
  TapUi(kSkip);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(engine->prefs().getInt(FirstPlayGuide::kKey), 1);
  OpenLevel(0, 0);
  RunToPlay();
  Frames(60);
  EXPECT_FALSE(Shown(kPanel));
}

TEST_F(Guide, InChinese) {
  CreateEngine(nullptr, "ChineseTraditional");
  Begin(0, 0);
  ASSERT_EQ(guide().step(), 1);
  EXPECT_EQ(TextOf(kText), "點一張沒有被擋住的方塊：\n它會飛進下方的托盤。");
  EXPECT_EQ(TextOf(kSkip + std::string("/Text")), "略過");
}

TEST_F(Guide, OnlyOnTheFirstEasyLevel) {
  CreateEngine();
  RegisterTestLevel(*engine, 1);
  Begin(0, 1);
  Frames(60);
  EXPECT_FALSE(Shown(kPanel)) << "E-2";
  Begin(1, 0);
  Frames(60);
  EXPECT_FALSE(Shown(kPanel)) << "H-1";
  EXPECT_EQ(engine->prefs().getInt(FirstPlayGuide::kKey), 0);
}

// A level left while the guide speaks brings it back the next time.
TEST_F(Guide, LeftHalfWayItComesBack) {
  Begin(0, 0);
  ASSERT_EQ(guide().step(), 1);
  OpenLevel(0, 0);
  RunToPlay();
  Frames(5);
  EXPECT_EQ(guide().step(), 1);
}

}  // namespace
}  // namespace playtest
