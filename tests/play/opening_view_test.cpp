// The opening view of every packaged level, in both play scenes, in portrait and
// landscape: the lit pile whole inside the free room the HUD and the tray leave,
// and no other pile hiding any of it; and the real camera ends where the framing says.
#include <algorithm>

#include "board/board_resources.h"
#include "levels/opening_view.h"
#include "levels/table_name.h"
#include "play_fixture.h"

namespace playtest {
namespace {

const eng::Vec2 kScreens[] = {{540.0f, 960.0f}, {1125.0f, 2436.0f}, {900.0f, 600.0f}};
// The window shapes whose built HUD is measured against the computed play area.
const eng::Vec2 kHudScreens[] = {{540.0f, 960.0f}, {1125.0f, 2436.0f}, {360.0f, 640.0f}, {900.0f, 600.0f}, {1920.0f, 1080.0f}};
const char* const kScenes[] = {"MainGame", "MainGame1"};

std::string Label(int diff, int level) { return (diff ? "H-" : "E-") + std::to_string(level + 1); }

std::string PackagedText(eng::Engine& engine, int diff, int level, const std::string& kind) {
  const std::string path = std::string(diff ? "LevelTab/MjH_" : "LevelTab/MjE_") + kind + "/" +
                           TableName::LevelName(diff, level) + "_" + kind;
  const eng::TextAsset* text = engine.resources().text(path);
  return text ? text->text : std::string();
}

// The level as the game reads it from its packaged files.
std::vector<OpeningView::Tile> PackagedTiles(eng::Engine& engine, int diff, int level) {
  return OpeningView::FromLevelTexts(PackagedText(engine, diff, level, "level"),
                                     PackagedText(engine, diff, level, "shape"));
}

OpeningView::Rect PixelRect(const eng::UiRect& rect) {
  const eng::Vec4 r = rect.screenRect();
  return {r.x, r.y, r.x + r.z, r.y + r.w};
}

// What the built HUD shows of both panels, as screen rectangles: everything
// with a rectangle that is on, the message line aside (it shows over the piles).
std::vector<OpeningView::Rect> HudRects(eng::Engine& engine) {
  std::vector<OpeningView::Rect> rects;
  for (const char* panel : {"UiPanel/MenuPanel/Canvas", "UiPanel/BottomPanel/Canvas"})
    engine.find(panel)->visit([&](eng::GameObject& o) {
      const auto* rect = o.getComponent<eng::UiRect>();
      if (rect && o.activeInHierarchy() && o.name() != "TextMessage" && o.name() != "Canvas")
        rects.push_back(PixelRect(*rect));
    });
  return rects;
}

bool Overlap(const OpeningView::Rect& a, const OpeningView::Rect& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// A play scene built at a screen size, after its first frame has laid the HUD out.
std::unique_ptr<eng::Engine> OpenScene(const char* scene, eng::Vec2 screen) {
  auto engine = MakeEngine(screen);
  RegisterGame(*engine);
  engine->loadScene(scene);
  engine->step();
  engine->step();
  return engine;
}

class OpeningViews : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }
};

// A block of tiles on the piles' grid, its lowest corner at `at`.
void AddBlock(std::vector<OpeningView::Tile>& tiles, int shape, eng::Vec3 at, int nx, int ny, int nz) {
  const float pitch = kTileSize * 1.05f;
  for (int x = 0; x < nx; ++x)
    for (int y = 0; y < ny; ++y)
      for (int z = 0; z < nz; ++z) tiles.push_back({shape, at + eng::Vec3(x, y, z) * pitch});
}

TEST_F(OpeningViews, APileInTheWayTurnsTheOpeningAsideAndAWidePileBacksItOut) {
  const eng::Vec2 screen{540.0f, 960.0f};
  std::vector<OpeningView::Tile> tiles;
  AddBlock(tiles, 0, {0.0f, 0.0f, 0.0f}, 3, 3, 3);
  OpeningView::Pose pose = OpeningView::Frame(tiles, 0, screen);
  EXPECT_FLOAT_EQ(pose.yaw, 0.0f);
  EXPECT_FLOAT_EQ(pose.tilt, OpeningView::kOpeningTilt);
  EXPECT_FLOAT_EQ(pose.distance, OpeningView::kOpeningDistance);
  EXPECT_TRUE(OpeningView::Check(tiles, 0, pose, screen));

  // A second pile between that camera and the first: the front view fails, another one serves.
  const eng::Vec3 eye = OpeningView::CameraPosition(pose);
  AddBlock(tiles, 1, (eye + pose.lookPoint) * 0.5f - eng::Vec3(30.0f), 3, 3, 3);
  EXPECT_FALSE(OpeningView::Check(tiles, 0, pose, screen));
  EXPECT_GT(OpeningView::FrontCoverage(tiles, 0, pose, screen), 0.3f);
  pose = OpeningView::Frame(tiles, 0, screen);
  EXPECT_NE(pose.yaw, 0.0f);
  EXPECT_TRUE(OpeningView::Check(tiles, 0, pose, screen));

  // A pile too wide for the nearest opening: the camera stands farther off, the pile still whole.
  std::vector<OpeningView::Tile> wall;
  AddBlock(wall, 0, {0.0f, 0.0f, 0.0f}, 14, 2, 1);
  pose = OpeningView::Frame(wall, 0, screen);
  EXPECT_GT(pose.distance, OpeningView::kOpeningDistance + 20.0f);
  EXPECT_TRUE(OpeningView::PlayArea(screen).contains(OpeningView::ProjectedBox(wall, 0, pose, screen)));
  EXPECT_GT(OpeningView::NearestDistance(wall, 0, pose.lookPoint), 7 * kTileSize);
}

// The play area meets nothing of the HUD, the HUD above it and the tray below it
// bound it, and it leaves the pile a good share of the window.
TEST_F(OpeningViews, ThePlayAreaIsTheRoomTheBuiltHudLeaves) {
  for (const char* scene : kScenes)
    for (eng::Vec2 screen : kHudScreens) {
      auto engine = OpenScene(scene, screen);
      const OpeningView::Rect area = OpeningView::PlayArea(screen);
      const std::string where = std::string(scene) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                                std::to_string(static_cast<int>(screen.y));
      const OpeningView::Rect inner{area.left + 1.0f, area.bottom + 1.0f, area.right - 1.0f, area.top - 1.0f};
      bool boundAbove = false, boundBelow = false;
      for (const OpeningView::Rect& r : HudRects(*engine)) {
        EXPECT_FALSE(Overlap(inner, r)) << where << ": a HUD element at " << r.left << " " << r.bottom << " " << r.right
                                        << " " << r.top;
        boundAbove = boundAbove || std::abs(r.bottom - area.top) < 2.0f;
        boundBelow = boundBelow || std::abs(r.top - area.bottom) < 2.0f;
      }
      EXPECT_TRUE(boundAbove) << where;
      EXPECT_TRUE(boundBelow) << where;
      EXPECT_GT(area.top - area.bottom, screen.y * 0.4f) << where << ": room for the pile";
      EXPECT_GT(area.right - area.left, screen.x * 0.5f) << where << ": room for the pile";
    }
}

// The table of all 360 packaged levels at a phone's size and a tall phone's, for both scenes.
TEST_F(OpeningViews, EveryPackagedLevelOpensOnItsLitPileWholeAndUnhidden) {
  for (eng::Vec2 screen : kScreens) {
    const OpeningView::Rect area = OpeningView::PlayArea(screen);
    auto engine = MakeEngine(screen);
    RegisterGame(*engine);
    for (int diff = 0; diff < 2; ++diff)
      for (int level = 0; level < MenuScript::DefMaxLevelB[diff]; ++level) {
        const std::vector<OpeningView::Tile> tiles = PackagedTiles(*engine, diff, level);
        const int shape = OpeningView::FirstShape(tiles);
        ASSERT_GE(shape, 0) << Label(diff, level) << " has no tiles";
        const OpeningView::Pose pose = OpeningView::Frame(tiles, shape, screen);
        const OpeningView::Rect box = OpeningView::ProjectedBox(tiles, shape, pose, screen);
        const std::string what = Label(diff, level) + " at " + std::to_string(static_cast<int>(screen.x)) +
                                 ": box " + std::to_string(box.left) + " " + std::to_string(box.bottom) + " " +
                                 std::to_string(box.right) + " " + std::to_string(box.top);
        EXPECT_TRUE(area.contains(box)) << what << " outside the play area";
        EXPECT_EQ(OpeningView::TilesHiddenByOthers(tiles, shape, pose), 0) << what;
        EXPECT_TRUE(OpeningView::Check(tiles, shape, pose, screen)) << what;
        EXPECT_LE(OpeningView::FrontCoverage(tiles, shape, pose, screen), OpeningView::kMostFrontCoverage) << what;
        EXPECT_GE(pose.distance, OpeningView::kOpeningDistance) << what;
        EXPECT_LE(pose.distance, OpeningView::kFarthestDistance) << what;
      }
  }
}

struct RealOpening {
  int diff, level;
  const char* scene;
  int style;
  eng::Vec2 screen{540.0f, 960.0f};
};

class RealCameraOpening : public OpeningViews, public ::testing::WithParamInterface<RealOpening> {};

// Every tile of the level rests where the level text puts it.
bool AllLanded(const MakeCube& board) {
  for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
    const CCells& cell = board.Cells[i];
    if (cell.Idx >= 0 &&
        glm::distance(cell.Cobj->position(), board.MjMastObj[cell.Sid]->transformPoint(cell.OrgPos)) > 0.01f)
      return false;
  }
  return true;
}

// The box the lit pile's tile corners cover as the real camera draws them.
OpeningView::Rect RealBox(const eng::Camera& camera, const MakeCube& board, int shape) {
  OpeningView::Rect box{1e9f, 1e9f, -1e9f, -1e9f};
  for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
    const CCells& cell = board.Cells[i];
    if (cell.Idx < 0 || cell.Sid != shape) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const eng::Vec3 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f);
      const eng::Vec3 p = camera.worldToScreenPoint(cell.Cobj->transformPoint(local));
      box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
    }
  }
  return box;
}

// The tiles as they stand in the scene: the real objects' places and turns.
std::vector<OpeningView::Tile> SceneTiles(const MakeCube& board) {
  std::vector<OpeningView::Tile> tiles;
  for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
    const CCells& cell = board.Cells[i];
    if (cell.Idx >= 0) tiles.push_back({cell.Sid, cell.Cobj->position(), cell.Cobj->rotation()});
  }
  return tiles;
}

// The pose the rig stands in now.
OpeningView::Pose RigPose(eng::Engine& engine) {
  const FreeLookCam& rig = *engine.scene().findAll<FreeLookCam>().front();
  return {rig.gameObject()->position(), rig.m_LookAngle, rig.m_TiltAngle, ProtectCameraFromWallClip::closestDistance1};
}

// Plays the level's start in the real scene at a fixed frame time, and checks the view it settles on.
void CheckRealOpening(const RealOpening& c, float frameTime) {
  const eng::Vec2 screen = c.screen;
  auto engine = MakeEngine(screen, frameTime);
  RegisterGame(*engine);
  MenuScript::SelDiff = c.diff;
  MenuScript::SelLevelB = c.level;
  MenuScript::SelStyle = c.style;
  engine->loadScene(c.scene);
  engine->step();
  PlayScript* play = engine->scene().findAll<PlayScript>().front();
  const int perSecond = static_cast<int>(1.0f / frameTime);
  for (int frame = 0; frame < perSecond * 20 && play->RunStep != 2102; ++frame) engine->step();
  ASSERT_EQ(play->RunStep, 2102);
  const MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
  for (int frame = 0; frame < perSecond * 30 && !AllLanded(board); ++frame) engine->step();
  ASSERT_TRUE(AllLanded(board));
  for (int frame = 0; frame < perSecond * 2; ++frame) engine->step();

  const std::vector<OpeningView::Tile> tiles = PackagedTiles(*engine, c.diff, c.level);
  const int shape = OpeningView::FirstShape(tiles);
  ASSERT_EQ(MakeCube::TouchLocShape, shape);
  const OpeningView::Pose pose = OpeningView::Frame(tiles, shape, screen);
  const eng::Camera& camera = *play->_camPlayer;
  EXPECT_LT(glm::distance(camera.gameObject()->position(), OpeningView::CameraPosition(pose)), 1.0f);
  EXPECT_GT(glm::dot(camera.gameObject()->forward(), OpeningView::CameraRotation(pose) * eng::Vec3(0, 0, 1)),
            std::cos(glm::radians(0.5f)));
  EXPECT_FLOAT_EQ(ProtectCameraFromWallClip::closestDistance1, pose.distance);
  const OpeningView::Rect area = OpeningView::PlayArea(screen), box = RealBox(camera, board, shape);
  EXPECT_TRUE(area.contains(box)) << "box " << box.left << " " << box.bottom << " " << box.right << " " << box.top
                                  << " area " << area.bottom << " " << area.top;
  // The scene's own tiles, seen from where the rig really stands.
  const OpeningView::Pose real = RigPose(*engine);
  EXPECT_LT(glm::distance(OpeningView::CameraPosition(real), camera.gameObject()->position()), 0.01f);
  EXPECT_EQ(OpeningView::TilesHiddenByOthers(SceneTiles(board), shape, real), 0);
  EXPECT_LE(OpeningView::FrontCoverage(SceneTiles(board), shape, real, screen), OpeningView::kMostFrontCoverage);
}

TEST_P(RealCameraOpening, EndsAtTheFramedPoseWithThePileWholeBetweenTheHudAndTheTray) {
  CheckRealOpening(GetParam(), 1.0f / 60.0f);
}

// A slow device: the opening backs out at the same pace and ends on the same angle.
TEST_F(OpeningViews, AtTenFramesASecondTheOpeningEndsOnTheSameView) {
  CheckRealOpening({0, 68, "MainGame", 0}, 0.1f);
  CheckRealOpening({1, 0, "MainGame1", 1}, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Levels, RealCameraOpening,
                         ::testing::Values(RealOpening{0, 68, "MainGame", 0}, RealOpening{0, 68, "MainGame1", 1},
                                           RealOpening{1, 0, "MainGame", 0}, RealOpening{1, 0, "MainGame1", 2},
                                           RealOpening{1, 179, "MainGame", 0}, RealOpening{1, 179, "MainGame1", 1},
                                           RealOpening{1, 6, "MainGame", 0},
                                           RealOpening{0, 68, "MainGame", 0, {900.0f, 600.0f}},
                                           RealOpening{1, 179, "MainGame1", 1, {1920.0f, 1080.0f}}),
                         [](const ::testing::TestParamInfo<RealOpening>& info) {
                           const eng::Vec2 s = info.param.screen;
                           return std::string(info.param.diff ? "H" : "E") + std::to_string(info.param.level + 1) +
                                  "_" + info.param.scene + (s.x > s.y ? "_Landscape" + std::to_string(int(s.x)) : "");
                         });

}  // namespace
}  // namespace playtest
