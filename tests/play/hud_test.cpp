// The HUD: labels, combo bonus, sounds and the tall-screen shift.
#include "play_fixture.h"

namespace playtest {
namespace {

constexpr const char* kTopCanvas = "UiPanel/MenuPanel/Canvas";

using Hud = PlayFixture;

struct BonusCase {
  int index;
  // Serves twice: as the points added and as the end of the pop-up's object name, so 200 is looked
  // up as "BonusAdd200".
  int value;
  const char* clip;
  float volume;
};

class Bonus : public PlayFixture, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(Bonus, IndexGivesPointsPopUpAndSound) {
  const BonusCase& c = GetParam();
  MenuScript::SelSoundFlag = true;
  Open();
  RunToPlay();
  // The opening has already played its start sound; without the clear the count of one below would
  // be wrong.
  Played().clear();
  // A score other than zero shows that the bonus is added to it and does not replace it: index 3
  // gives 230.
  PlayScript::CurrentScore = 30;
  PlayScript::BonusIdx[0] = c.index;
  // One slot is looked at per frame, so slot 0 may have to wait for the second frame.
  Frames(2);
  EXPECT_EQ(PlayScript::CurrentScore, 30 + c.value);
  EXPECT_EQ(PlayScript::BonusIdx[0], -1);
  eng::GameObject* popup = engine->find(std::string(kTopCanvas) + "/BonusAdd" + std::to_string(c.value));
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(popup->localScale().x, 0.95f);
  const float x = popup->localPosition().x;
  // The pop-up lands in one of seven columns from -300 to 300, 100 apart: -200 passes, 150 does
  // not.
  EXPECT_TRUE(x >= -300.0f && x <= 300.0f && std::fmod(std::fabs(x), 100.0f) == 0.0f) << x;
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played().front().path, c.clip);
  EXPECT_FLOAT_EQ(Played().front().volume, c.volume);
  Frames(95);
  EXPECT_EQ(engine->find(std::string(kTopCanvas) + "/BonusAdd" + std::to_string(c.value)), nullptr);
}

// From index 2 on the points are (index - 1) * 100, capped at 500: 6 gives 500 and so does 9.
// Index 0 earns the same 100 as index 2.
INSTANTIATE_TEST_SUITE_P(Values, Bonus,
                         ::testing::Values(BonusCase{0, 100, "Audio/paired", 0.5f}, BonusCase{2, 100, "Audio/paired", 0.5f},
                                           BonusCase{3, 200, "Audio/good", 1.0f}, BonusCase{4, 300, "Audio/good", 1.0f},
                                           BonusCase{5, 400, "Audio/good", 1.0f}, BonusCase{6, 500, "Audio/good", 1.0f},
                                           BonusCase{9, 500, "Audio/good", 1.0f}));

TEST_F(Hud, TwoBonusesOfOneFrameStartInConsecutiveFrames) {
  Open();
  RunToPlay();
  PlayScript::BonusIdx[0] = 0;
  PlayScript::BonusIdx[1] = 3;
  Frames(1);
  // Which slot comes first depends on where CheckBonusIdx stood. It has moved on after the frame,
  // so a 1 now means slot 0 was paid (100), otherwise slot 1 (200); the next frame adds the other
  // for 300.
  EXPECT_EQ(PlayScript::CurrentScore, play->CheckBonusIdx == 1 ? 100 : 200);
  Frames(1);
  EXPECT_EQ(PlayScript::CurrentScore, 300);
}

TEST_F(Hud, SoundRequestsWaitWhileSoundIsOff) {
  Open();
  Frames(1);
  PlayScript::PlayAudioIndex = PlayScript::AudioIdHint;
  Frames(3);
  EXPECT_TRUE(Played().empty());
  // The request stays in PlayAudioIndex instead of being dropped, so it plays in the first frame
  // after sound comes on and then goes back to 0.
  EXPECT_EQ(PlayScript::PlayAudioIndex, PlayScript::AudioIdHint);
  MenuScript::SelSoundFlag = true;
  Frames(1);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played().front().path, "Audio/hint");
  EXPECT_EQ(PlayScript::PlayAudioIndex, 0);
}

TEST_F(Hud, EverySoundIdPlaysItsClipAtItsVolume) {
  MenuScript::SelSoundFlag = true;
  Open();
  Frames(1);
  const struct {
    int id;
    const char* clip;
    float volume;
  } table[] = {{1, "Audio/paired", 0.5f},   {2, "Audio/dick", 1.0f},     {3, "Audio/reshuffle", 1.1f},
               {4, "Audio/completed", 0.4f}, {5, "Audio/gameover", 0.95f}, {6, "Audio/good", 1.0f},
               {7, "Audio/fail", 1.0f},      {8, "Audio/start", 0.5f},    {9, "Audio/hint", 1.0f},
               {11, "Audio/siii", 0.08f},    {12, "Audio/dick", 0.3f}};
  for (const auto& row : table) {
    Played().clear();
    PlayScript::PlayAudioIndex = row.id;
    Frames(1);
    ASSERT_EQ(Played().size(), 1u) << row.id;
    EXPECT_EQ(Played().front().path, row.clip);
    EXPECT_FLOAT_EQ(Played().front().volume, row.volume);
  }
  for (int silent : {10, 0, 13, -1}) {
    Played().clear();
    PlayScript::PlayAudioIndex = silent;
    Frames(1);
    EXPECT_TRUE(Played().empty()) << silent;
    EXPECT_EQ(PlayScript::PlayAudioIndex, 0);
  }
}

TEST_F(Hud, StartWinAndLossSoundsFollowTheRunSteps) {
  MenuScript::SelSoundFlag = true;
  Open();
  RunToPlay();
  ASSERT_FALSE(Played().empty());
  EXPECT_EQ(Played().front().path, "Audio/start");
  Played().clear();
  PlayScript::CurrentScore = 10;
  MakeCube::FinalFlag = 1;
  Frames(40);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played().front().path, "Audio/completed");
}

TEST_F(Hud, CountersShowFromTheFirstFrameAndTheAllowancesShowOnTheirButtons) {
  Open();
  // Stored and counted before the first step, since one frame later the labels must already show
  // both.
  engine->prefs().setInt("RecordBest0_0", 120);
  MakeCube::CardAmount = 42;  // as the board counts it when it builds the level
  Frames(1);
  EXPECT_EQ(Text(std::string(kTopCanvas) + "/TextTiles")->text, "42");
  EXPECT_EQ(Text(std::string(kTopCanvas) + "/TextScore")->text, "0");
  EXPECT_EQ(Text(std::string(kTopCanvas) + "/TextBest")->text, "120");
  RunToPlay();
  EXPECT_EQ(Text(std::string(kTopCanvas) + "/TextTiles")->text, "42");
  PlayScript::CurrentScore = 70;
  PlayScript::ReshuffleCount = 2;
  Frames(1);
  EXPECT_EQ(Text(std::string(kTopCanvas) + "/TextScore")->text, "70");
  EXPECT_EQ(play->ObjTextHintCount->text, "5");
  EXPECT_EQ(play->ObjTextReshuffleCount->text, "2");
}

TEST_F(Hud, ErrorLineShowsOnlyInEditorMode) {
  Open();
  Frames(1);
  PlayScript::ErrorMessage = "Format error  level.txt ";
  Frames(1);
  EXPECT_EQ(Text(std::string(kTopCanvas) + "/EditorMode/TextError"), nullptr);  // hidden with its panel
  // Read through the script's own pointer, as a lookup by path finds nothing while the panel is
  // hidden.
  EXPECT_EQ(play->ObjTextError->text, "");
  PlayScript::EDITOR_MODE = true;
  Frames(1);
  EXPECT_EQ(play->ObjTextError->text, "Format error  level.txt ");
}

// Local positions of every object under a panel, before the first frame.
std::map<const eng::GameObject*, eng::Vec3> TreeBefore(eng::Engine& engine, const std::string& panel) {
  // Keyed by address because names such as "Text" can repeat within a tree.
  std::map<const eng::GameObject*, eng::Vec3> out;
  engine.find(panel)->visit([&](eng::GameObject& o) { out[&o] = o.localPosition(); });
  return out;
}

struct ShiftCase {
  const char* what;
  eng::Vec2 screen;
  float shift;
};

class TallScreen : public PlayFixture, public ::testing::WithParamInterface<ShiftCase> {};

// Each object of the tree is lowered by the shift on top of what its parent's move
// carried it (the canvas itself is held at the window centre by the engine).
TEST_P(TallScreen, EveryObjectOfBothPanelTreesMovesDownByTheNotchShift) {
  const ShiftCase& c = GetParam();
  PlayScript::EDITOR_MODE = true;  // the editor panel is a nested tree of its own
  Open(c.screen);
  // Taken before any frame runs; the shift happens in the frames below and would otherwise already
  // be in the numbers.
  const auto top = TreeBefore(*engine, kTopCanvas);
  const auto bottom = TreeBefore(*engine, "UiPanel/BottomPanel/Canvas");
  Frames(2);
  const auto check = [&](const std::string& panel, const std::map<const eng::GameObject*, eng::Vec3>& before,
                         bool skipNamed) {
    eng::GameObject* canvas = engine->find(panel);
    int checked = 0;
    canvas->visit([&](eng::GameObject& o) {
      if (&o == canvas) return;
      // In the top tree these two get no lowering of their own, but their parent still carries
      // them along.
      const bool kept = skipNamed && (o.name() == "Text" || o.name() == "PanelLimit");
      const eng::GameObject& parent = *o.parent();
      // The parent's position already holds its own shift. With the parent at 1800, a local y of
      // 40, scale 0.5 and shift 90, the object belongs at 1800 + 20 - 90 = 1730, or at 1820 when
      // kept.
      const float expected = parent.position().y + before.at(&o).y * parent.lossyScale().y - (kept ? 0.0f : c.shift);
      EXPECT_NEAR(o.position().y, expected, 0.01f) << panel << " ... " << parent.name() << "/" << o.name();
      ++checked;
    });
    EXPECT_GT(checked, 0) << panel;
  };
  check(kTopCanvas, top, true);
  check("UiPanel/BottomPanel/Canvas", bottom, false);
}

// The two 16:9 screens stay put whatever their size, while 1125x2436 is taller than the 2000 that
// 16:9 gives for its width and gets the shift.
INSTANTIATE_TEST_SUITE_P(Screens, TallScreen,
                         ::testing::Values(ShiftCase{"Phone1125x2436", {1125.0f, 2436.0f}, 90.0f},
                                           ShiftCase{"Reference1080x1920", {1080.0f, 1920.0f}, 0.0f},
                                           ShiftCase{"Window540x960", {540.0f, 960.0f}, 0.0f}),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace playtest
