// A hard level opens on its whole structure, inside the room the HUD leaves,
// and settles on the lit pile while the tiles fly in; play still opens within
// three seconds, a tap cuts the view short, and the zoom's far end shows the
// whole level again, whatever the window.
#include <set>
#include <sstream>

#include "board/board_resources.h"
#include "levels/table_name.h"
#include "levels/opening_view.h"
#include "play_fixture.h"

namespace playtest {
namespace {

struct Case {
  int level;  // a hard level
  eng::Vec2 screen;
};

// The kind a packaged hard level's shape text names in its comment line "// kind: ...".
std::string KindOf(eng::Engine& engine, int level) {
  const eng::TextAsset* text =
      engine.resources().text("LevelTab/MjH_shape/" + TableName::LevelName(1, level) + "_shape");
  std::istringstream lines(text ? text->text : std::string());
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("// kind: ", 0) == 0) return line.substr(9);
  return "";
}

class Establishing : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override {
    engine.reset();
    ResetAllStatics();
  }
  void Open(const Case& c) {
    engine = MakeEngine(c.screen);
    RegisterGame(*engine);
    MenuScript::SelDiff = 1;
    MenuScript::SelLevelB = c.level;
    engine->loadScene("MainGame");
    engine->step();
    play = engine->scene().findAll<PlayScript>().front();
    board = engine->find("Scripts")->getComponent<MakeCube>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  // The box every tile of the level covers on the screen where it rests, seen by the real camera.
  OpeningView::Rect LevelBox() {
    const eng::Camera& camera = *play->_camPlayer;
    OpeningView::Rect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
      const CCells& cell = board->Cells[i];
      if (cell.Idx < 0) continue;
      const eng::GameObject& anchor = *board->MjMastObj[cell.Sid];
      const eng::Quat turn = anchor.rotation() * eng::QuatFromEuler(cell.OrgRot);
      for (int corner = 0; corner < 8; ++corner) {
        const eng::Vec3 offset((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f);
        const eng::Vec3 p = camera.worldToScreenPoint(anchor.transformPoint(cell.OrgPos) + turn * (offset * kTileSize));
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
      }
    }
    return box;
  }
  bool WholeLevelInPlayArea() { return OpeningView::PlayArea(engine->screenSize()).contains(LevelBox()); }
  // Where the rig's camera stands and looks now.
  eng::Vec3 Eye() { return play->_camPlayer->gameObject()->position(); }

  std::unique_ptr<eng::Engine> engine;
  PlayScript* play = nullptr;
  MakeCube* board = nullptr;
};

TEST(EstablishingCases, TheCasesCoverEveryHardKind) {
  auto engine = MakeEngine({540.0f, 960.0f});
  RegisterGame(*engine);
  std::set<std::string> kinds, all;
  for (int level : {0, 1, 2, 3, 4, 5}) kinds.insert(KindOf(*engine, level));
  for (int level = 0; level < 180; ++level) all.insert(KindOf(*engine, level));
  EXPECT_EQ(kinds, all);
  EXPECT_EQ(all.size(), 6u);
}

TEST_P(Establishing, ShowsTheWholeLevelThenSettlesOnTheLitPileAndPlayOpensWithinThreeSeconds) {
  Open(GetParam());
  // Half way through the flights the structure stands whole between the HUD and the tray.
  Frames(50);
  ASSERT_GE(ShapeFramer::EstablishingTime, 0.0f);
  EXPECT_TRUE(WholeLevelInPlayArea());
  int frame = 51;
  for (; frame < 60 * 3 && play->RunStep != 2102; ++frame) engine->step();
  EXPECT_EQ(play->RunStep, 2102) << "play opens within three seconds";
  EXPECT_LT(ShapeFramer::EstablishingTime, 0.0f);
  EXPECT_FLOAT_EQ(ProtectCameraFromWallClip::closestDistance1, ShapeFramer::OpeningDistance);
}

TEST_P(Establishing, ATapSettlesAtOnce) {
  Open(GetParam());
  Frames(30);
  const eng::Vec2 middle = engine->screenSize() * 0.5f;
  auto& input = static_cast<eng::ScriptedInput&>(engine->inputSource());
  input.push(Down(middle));
  input.nextFrame();
  engine->step();
  input.push(Up(middle));
  input.nextFrame();
  engine->step();
  Frames(static_cast<int>(ShapeFramer::kEstablishingSkip * 60.0f) + 2);
  EXPECT_LT(ShapeFramer::EstablishingTime, 0.0f) << "the view has settled";
  EXPECT_FLOAT_EQ(ProtectCameraFromWallClip::closestDistance1, ShapeFramer::OpeningDistance);
  const eng::Vec3 settled = Eye();
  Frames(30);
  EXPECT_LT(glm::distance(Eye(), settled), 0.5f) << "and stays";
  EXPECT_EQ(MakeCube::TakenAmount, 0) << "the tap took nothing";
}

TEST_P(Establishing, FullyZoomedOutTheWholeLevelShowsAndZoomingBackReturnsToThePile) {
  Open(GetParam());
  for (int frame = 0; frame < 60 * 6 && play->RunStep != 2102; ++frame) engine->step();
  Frames(60);
  const eng::Vec3 atPile = Eye();
  auto& input = static_cast<eng::ScriptedInput&>(engine->inputSource());
  auto wheel = [&](float step, int frames) {
    for (int i = 0; i < frames; ++i) {
      input.push({.type = eng::InputEvent::Type::Wheel, .wheel = step});
      input.nextFrame();
      engine->step();
    }
  };
  wheel(-1.0f, 80);
  Frames(90);  // the rig follows the gliding look point
  EXPECT_GE(ProtectCameraFromWallClip::closestDistance1, ShapeFramer::FarthestDistance);
  EXPECT_TRUE(WholeLevelInPlayArea());
  // In again to the pile's own distance: the view of the pile is back.
  while (ProtectCameraFromWallClip::closestDistance1 > ShapeFramer::OpeningDistance) wheel(1.0f, 1);
  Frames(120);
  EXPECT_LT(glm::distance(Eye(), atPile), ShapeFramer::OpeningDistance * 0.06f);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::ostringstream name;
  name << "H" << info.param.level + 1 << "_" << int(info.param.screen.x) << "x" << int(info.param.screen.y);
  return name.str();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Establishing,
    ::testing::Values(Case{0, {540.0f, 960.0f}}, Case{1, {540.0f, 960.0f}}, Case{2, {540.0f, 960.0f}},
                      Case{3, {540.0f, 960.0f}}, Case{4, {540.0f, 960.0f}}, Case{5, {540.0f, 960.0f}},
                      Case{0, {900.0f, 600.0f}}, Case{2, {900.0f, 600.0f}}, Case{5, {900.0f, 600.0f}},
                      Case{1, {1125.0f, 2436.0f}}, Case{179, {540.0f, 960.0f}}),
    CaseName);

}  // namespace
}  // namespace playtest
