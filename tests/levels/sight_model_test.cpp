// What the sight model lets a player tap: outside tiles at once, buried ones as
// their covers leave, and nothing hidden behind another shape's tiles.
#include <gtest/gtest.h>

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

TEST(SightModel, OnlyTheBuriedMiddleAndTheMiddleOfTheBottomOfASolidCubeAreOutOfReach) {
  // The camera looks up at most 45 degrees: too flat to see the bottom's middle past its neighbours.
  const LevelLayout layout = Layout({Cube(3)}, {eng::Vec3(200.0f, 0.0f, 200.0f)});
  const SightModel sight(layout, kPitch);
  const SightModel::State state = sight.Fresh();
  for (int t = 0; t < 27; ++t)
    EXPECT_EQ(state.reachable[t] != 0, t != Index(1, 1, 1, 3) && t != Index(1, 0, 1, 3)) << t;
}

TEST(SightModel, ABuriedTileComesInReachWhenTheTileAboveLeaves) {
  const LevelLayout layout = Layout({Cube(3)}, {eng::Vec3(200.0f, 0.0f, 200.0f)});
  const SightModel sight(layout, kPitch);
  SightModel::State state = sight.Fresh();
  sight.Remove(state, Index(1, 2, 1, 3));
  EXPECT_TRUE(state.reachable[Index(1, 1, 1, 3)]);
  EXPECT_FALSE(state.reachable[Index(1, 2, 1, 3)]);
}

// Worked out a few tiles at a time (as a browser page does), the model is the same, removals included.
TEST(SightModel, BuiltInStepsItIsTheModelBuiltAtOnce) {
  const LevelLayout layout =
      Layout({Cube(3), Cube(2)}, {eng::Vec3(200.0f, 0.0f, 200.0f), eng::Vec3(200.0f, 0.0f, 212.0f)});
  const SightModel whole(layout, kPitch);
  SightModel stepped = SightModel::Started(layout, kPitch);
  int steps = 1;
  while (!stepped.BuildSome(4)) ++steps;
  EXPECT_EQ(steps, (27 + 8 + 3) / 4);
  SightModel::State a = whole.Fresh(), b = stepped.Fresh();
  EXPECT_EQ(a.blockers, b.blockers);
  EXPECT_EQ(a.reachable, b.reachable);
  for (int t : {Index(1, 2, 1, 3), Index(1, 1, 1, 3)}) {
    whole.Remove(a, t);
    stepped.Remove(b, t);
  }
  EXPECT_EQ(a.blockers, b.blockers);
  EXPECT_EQ(a.reachable, b.reachable);
}

TEST(SightModel, ATileWalledInByAnotherShapeShowsOnlyFromAbove) {
  // A column of two tiles in a box of another shape's tiles: a floor and walls two high.
  std::vector<eng::Vec3> box;
  for (int y = 0; y < 3; ++y)
    for (int x = -1; x <= 1; ++x)
      for (int z = -1; z <= 1; ++z)
        if (y == 0 || x != 0 || z != 0) box.emplace_back(x, y, z);
  const eng::Vec3 at(200.0f, 0.0f, 200.0f);
  LevelLayout covered = Layout({{eng::Vec3(0, 1, 0), eng::Vec3(0, 2, 0)}, box}, {at, at});
  const SightModel sight(covered, kPitch);
  SightModel::State state = sight.Fresh();
  EXPECT_TRUE(state.reachable[1]);   // the top one, seen from above
  EXPECT_FALSE(state.reachable[0]);  // below it, walled in
  sight.Remove(state, 1);
  EXPECT_TRUE(state.reachable[0]);
}
