// The opening framing rule: the first pile whole in the free band, nothing of
// another pile between it and the camera, for whatever pose the rule is given.
#include <gtest/gtest.h>

#include "level_plan.h"
#include "opening_view.h"

using levels::LevelLayout;
using levels::OpeningView;

namespace {

// Piles of whole tiles: each a list of cells, each standing at its own anchor.
struct Pile {
  eng::Vec3 anchor;
  std::vector<eng::Vec3> cells;
};

LevelLayout Layout(const std::vector<Pile>& piles) {
  LevelLayout layout;
  for (std::size_t s = 0; s < piles.size(); ++s) {
    layout.shapes.push_back({piles[s].anchor, eng::Vec3(0.0f)});
    for (const eng::Vec3& c : piles[s].cells) layout.tiles.push_back({static_cast<int>(s), c * levels::GridPitch()});
  }
  return layout;
}

std::vector<eng::Vec3> Column(int height, int width = 1) {
  std::vector<eng::Vec3> cells;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cells.emplace_back(x, y, 0);
  return cells;
}

const eng::Vec3 kHere(300.0f, 0.0f, 300.0f);

}  // namespace

TEST(OpeningView, FramesAndClearsPilesAsTheOpeningCameraSeesThem) {
  const float p = levels::GridPitch();
  struct Case {
    const char* what;
    std::vector<Pile> piles;
    bool fits;
    int blockedBy;
  } cases[] = {
      {"a small pile alone", {{kHere, Column(3, 3)}}, true, -1},
      {"a column taller than the band", {{kHere, Column(9)}}, false, -1},
      {"a pile too wide for the screen", {{kHere, Column(1, 9)}}, false, -1},
      // Two tiles up and a little way towards the camera: in the line of sight.
      {"a pile in front of it", {{kHere, Column(3, 3)}, {kHere + eng::Vec3(p, 2.5f * p, -2.0f * p), Column(1, 2)}}, true, 1},
      {"a pile behind it", {{kHere, Column(3, 3)}, {kHere + eng::Vec3(0.0f, 0.0f, 4.0f * p), Column(6, 3)}}, true, -1},
      {"a pile beside it", {{kHere, Column(3, 3)}, {kHere + eng::Vec3(6.0f * p, 0.0f, 0.0f), Column(3, 3)}}, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OpeningView::Verdict v = OpeningView().Judge(Layout(c.piles));
    EXPECT_EQ(v.shape, 0);
    EXPECT_EQ(v.fits, c.fits) << v.low << ".." << v.high << " x " << v.left << ".." << v.right;
    EXPECT_EQ(v.blockedBy, c.blockedBy);
  }
}

TEST(OpeningView, TheRuleFollowsThePoseItIsGiven) {
  const float p = levels::GridPitch();
  const LevelLayout layout = Layout({{kHere, Column(3, 3)}, {kHere + eng::Vec3(p, 2.5f * p, 2.0f * p), Column(1, 2)}});
  EXPECT_TRUE(OpeningView().Judge(layout).ok());
  // Turned round to look from behind, the camera finds the second pile in the way.
  OpeningView::Settings behind = OpeningView::Game();
  behind.pose.yawDegrees += 180.0f;
  EXPECT_EQ(OpeningView(behind).Judge(layout).blockedBy, 1);
  // Nearer, a pile that fitted no longer does.
  OpeningView::Settings near = OpeningView::Game();
  near.pose.distance = 90.0f;
  EXPECT_FALSE(OpeningView(near).Judge(layout).fits);
}

TEST(OpeningView, TheActivePileIsTheFirstShapeWithTiles) {
  const LevelLayout layout = Layout({{kHere, {}}, {kHere, Column(3, 3)}});
  EXPECT_EQ(OpeningView::ActiveShape(layout), 1);
  EXPECT_EQ(OpeningView().Judge(layout).shape, 1);
  EXPECT_EQ(OpeningView().Judge(LevelLayout()).shape, -1);
  EXPECT_FALSE(OpeningView().Judge(LevelLayout()).ok());
}
