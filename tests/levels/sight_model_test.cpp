// What the sight model lets a player tap: outside tiles at once, buried ones as
// their covers leave, nothing hidden behind another shape's tiles, and tiles of
// another pile only where a tap from round the lit pile reaches them.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/level_layout.h"
#include "levels/sight_model.h"

using levels::LevelLayout;
using levels::SightModel;

namespace {

constexpr float kPitch = 18.9f;

// One shape per anchor; tiles given in whole-tile steps of the pitch.
LevelLayout Layout(const std::vector<std::vector<eng::Vec3>>& shapes, const std::vector<eng::Vec3>& anchors) {
  LevelLayout layout;
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    layout.shapes.push_back({anchors[s], eng::Vec3(0.0f)});
    for (const eng::Vec3& t : shapes[s]) layout.tiles.push_back({static_cast<int>(s), t * kPitch});
  }
  return layout;
}

std::vector<eng::Vec3> Cube(int n) {
  std::vector<eng::Vec3> tiles;
  for (int y = 0; y < n; ++y)
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) tiles.emplace_back(x - (n - 1) * 0.5f, y, z - (n - 1) * 0.5f);
  return tiles;
}

int Index(int x, int y, int z, int n) { return (y * n + z) * n + x; }

}  // namespace

TEST(SightModel, OnlyTheBuriedMiddleOfASolidCubeIsOutOfReach) {
  // Every other tile shows a face to some pose, the bottom ones to the camera looking up from below.
  const SightModel sight(Layout({Cube(3)}, {eng::Vec3(200.0f, 0.0f, 200.0f)}));
  const SightModel::State state = sight.Fresh();
  for (int t = 0; t < 27; ++t) EXPECT_EQ(sight.InReach(state, t), t != Index(1, 1, 1, 3)) << t;
}

TEST(SightModel, ABuriedTileComesInReachWhenTheTileAboveLeavesAndAGoneTileNever) {
  const SightModel sight(Layout({Cube(3)}, {eng::Vec3(200.0f, 0.0f, 200.0f)}));
  SightModel::State state = sight.Fresh();
  sight.Remove(state, Index(1, 2, 1, 3));
  EXPECT_TRUE(sight.InReach(state, Index(1, 1, 1, 3)));
  EXPECT_FALSE(sight.InReach(state, Index(1, 2, 1, 3)));
  // From the top only: the tiles all round still cover its sides.
  std::vector<int> poses;
  sight.PosesReaching(state, Index(1, 1, 1, 3), 0, poses);
  ASSERT_FALSE(poses.empty());
  for (int id : poses) EXPECT_GT(sight.pose(id).tilt, 45.0f) << id;
  EXPECT_TRUE(sight.Seen(state, Index(1, 1, 1, 3), poses.front()));
}

// Worked out a few poses at a time (as a browser page does), the model is the same, removals included.
TEST(SightModel, BuiltInStepsItIsTheModelBuiltAtOnce) {
  const LevelLayout layout =
      Layout({Cube(3), Cube(2)}, {eng::Vec3(200.0f, 0.0f, 200.0f), eng::Vec3(200.0f, 0.0f, 260.0f)});
  const SightModel whole(layout);
  SightModel stepped = SightModel::Started(layout);
  int steps = 1;
  while (!stepped.BuildSome(4)) ++steps;
  EXPECT_EQ(steps, (whole.poseCount() + 3) / 4);
  SightModel::State a = whole.Fresh(), b = stepped.Fresh();
  EXPECT_EQ(a.blockers, b.blockers);
  EXPECT_EQ(a.open, b.open);
  for (int t : {Index(1, 2, 1, 3), Index(1, 1, 1, 3)}) {
    whole.Remove(a, t);
    stepped.Remove(b, t);
  }
  EXPECT_EQ(a.blockers, b.blockers);
  EXPECT_EQ(a.open, b.open);
}

TEST(SightModel, ATileWalledInByAnotherShapeShowsOnlyFromAbove) {
  // A column of two tiles in a box of another shape's tiles: a floor and walls two high.
  std::vector<eng::Vec3> box;
  for (int y = 0; y < 3; ++y)
    for (int x = -1; x <= 1; ++x)
      for (int z = -1; z <= 1; ++z)
        if (y == 0 || x != 0 || z != 0) box.emplace_back(x, y, z);
  const eng::Vec3 at(200.0f, 0.0f, 200.0f);
  const SightModel sight(Layout({{eng::Vec3(0, 1, 0), eng::Vec3(0, 2, 0)}, box}, {at, at}));
  SightModel::State state = sight.Fresh();
  EXPECT_TRUE(sight.InReach(state, 1));   // the top one, seen from above
  EXPECT_FALSE(sight.InReach(state, 0));  // below it, walled in
  sight.Remove(state, 1);
  EXPECT_TRUE(sight.InReach(state, 0));
}

TEST(SightModel, AnotherPilesTileCountsWhereATapFromRoundTheLitPileOrTheFarEndOfTheZoomReachesIt) {
  // Pile 1 beside pile 0, pile 2 far off: round pile 0 a tap lights pile 1; pile 2 only
  // from the far end of the zoom, where the whole level shows.
  const SightModel sight(Layout({{eng::Vec3(0)}, {eng::Vec3(0)}, {eng::Vec3(0)}},
                                {eng::Vec3(200.0f, 0.0f, 200.0f), eng::Vec3(240.0f, 0.0f, 200.0f),
                                 eng::Vec3(1200.0f, 0.0f, 200.0f)}));
  const SightModel::State state = sight.Fresh();
  std::vector<int> poses;
  sight.PosesReaching(state, 1, 0, poses);
  EXPECT_TRUE(std::any_of(poses.begin(), poses.end(), [&](int id) { return sight.pose(id).pile == 0; }));
  sight.PosesReaching(state, 2, 0, poses);
  ASSERT_FALSE(poses.empty());
  for (int id : poses) EXPECT_EQ(sight.pose(id).pile, sight.shapeCount()) << id;
  EXPECT_TRUE(sight.Reachable(state, 2, 0));
  EXPECT_TRUE(sight.InReach(state, 2));  // once lit, pile 2 shows from round itself
}

TEST(SightModel, NoPoseStandsTheCameraInsideTiles) {
  // A lone tile before a wall of another pile as high and wide as the camera swings:
  // the poses that would stand the camera in the wall are none of the player's.
  std::vector<eng::Vec3> wall;
  for (int y = -14; y <= 14; ++y)
    for (int x = -14; x <= 14; ++x) wall.emplace_back(x, y, 0);
  const SightModel sight(Layout({{eng::Vec3(0)}, wall}, {eng::Vec3(200.0f, 300.0f, 200.0f), eng::Vec3(200.0f, 300.0f, -4.0f)}));
  int usable = 0, unusable = 0;
  for (int k = 0; k < SightModel::PosesPerPile(); ++k) {
    const SightModel::Pose& p = sight.pose(SightModel::PoseId(0, k));
    const eng::Vec3 eye = OpeningView::CameraPosition({p.lookPoint, p.yaw, p.tilt, p.distance});
    const bool inWall = std::abs(eye.z - (-4.0f)) < kPitch && std::abs(eye.x - 200.0f) < 14.5f * kPitch &&
                        std::abs(eye.y - 300.0f) < 14.5f * kPitch;
    if (inWall) {
      EXPECT_FALSE(p.usable) << k;
    }
    (p.usable ? usable : unusable) += 1;
  }
  EXPECT_GT(usable, 0);
  EXPECT_GT(unusable, 0) << "the wall stands where some poses would put the camera";
}

TEST(SightModel, APoseShowsWhatItsLinesReachAndATileTakenBackStandsInThemAgain) {
  levels::LevelLayout layout;
  ASSERT_TRUE(levels::LevelLayout::FromFolder(TRIPILE_SOURCE_LEVELS, 1, 4, layout));
  const SightModel sight(layout);
  SightModel::State state = sight.Fresh();
  // Take a few tiles in reach, as a game would.
  std::vector<int> taken;
  for (int t = 0; t < sight.tileCount() && taken.size() < 12; ++t)
    if (sight.InReach(state, t)) sight.Remove(state, t), taken.push_back(t);
  std::vector<int> seen;
  for (int pose = 0; pose < sight.poseCount(); ++pose) {
    sight.SeenFrom(state, pose, seen);
    for (int t = 0; t < sight.tileCount(); ++t)
      EXPECT_EQ(std::count(seen.begin(), seen.end(), t), sight.Seen(state, t, pose) ? 1 : 0) << t << " " << pose;
  }
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) sight.Restore(state, *it);
  const SightModel::State fresh = sight.Fresh();
  EXPECT_EQ(state.blockers, fresh.blockers);
  EXPECT_EQ(state.open, fresh.open);
  EXPECT_EQ(state.gone, fresh.gone);
}
