// The share of the window's pixels frames are drawn at follows the frame times:
// down at once when frames come too slowly, up step by step once they come at
// the display's pace, never below its floor and never back to a share found slow.
#include <gtest/gtest.h>

#include "engine/render/render_scale.h"

namespace {

using eng::RenderScale;

// Feeds runs of frames of one interval; the number of changes.
int Feed(RenderScale& scale, double seconds, int runs) {
  int changes = 0;
  for (int i = 0; i < runs * RenderScale::kRun; ++i) changes += scale.frameShown(seconds) ? 1 : 0;
  return changes;
}

constexpr double kDisplay = 1.0 / 60.0;

TEST(RenderScale, EveryPixelWhileFramesKeepUp) {
  RenderScale scale(0.5f);
  EXPECT_EQ(Feed(scale, kDisplay, 20), 0);
  EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

TEST(RenderScale, SlowFramesDrawFewerPixelsAtOnceButNeverBelowTheFloor) {
  RenderScale scale(0.5f);
  Feed(scale, 1.0 / 24.0, 1);
  // Frame time goes with the pixels drawn: 24 a second wants well under two thirds of them.
  EXPECT_LT(scale.scale() * scale.scale(), 24.0 / 50.0 + 0.01);
  EXPECT_GE(scale.scale(), 0.5f);
  Feed(scale, 1.0 / 5.0, 10);
  EXPECT_FLOAT_EQ(scale.scale(), 0.5f);
}

TEST(RenderScale, FastFramesStepBackUpButNotToAShareFoundSlow) {
  RenderScale scale(0.5f);
  Feed(scale, 1.0 / 35.0, 1);  // slow at every pixel
  const float after = scale.scale();
  ASSERT_LT(after, 1.0f);
  Feed(scale, 1.0 / 35.0, 3);  // fast enough there? not yet: lower still
  const float settled = scale.scale();
  Feed(scale, kDisplay, 40);   // the display's pace for a long while
  EXPECT_GT(scale.scale(), settled);
  EXPECT_LT(scale.scale(), 1.0f);  // every pixel was too slow once
}

TEST(RenderScale, PausesAndLoadsAreNotFrames) {
  RenderScale scale(0.5f);
  for (int i = 0; i < 10 * RenderScale::kRun; ++i) {
    scale.frameShown(kDisplay);
    if (i % 7 == 0) scale.frameShown(3.0);  // a hidden page, a level being built
  }
  EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

TEST(RenderScale, AFloorOfOneNeverChanges) {
  RenderScale scale(1.0f);
  EXPECT_EQ(Feed(scale, 1.0 / 10.0, 10), 0);
  EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

}  // namespace
