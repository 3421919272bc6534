/*
 * Checks how a canvas maps reference units to window pixels and where its children end up. Each
 * test builds an engine with a fixed window size, puts a small object tree under a canvas and runs
 * one step before it reads world positions, since the canvas is laid out during that step. The
 * expected numbers take 1080 × 1920 as the reference size and the window centre as the canvas
 * origin.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace {

struct ScaleCase {
  eng::Vec2 screen;
  // Weighs the width fit (0) against the height fit (1). A 1125 × 2436 window fits by 1125 / 1080
  // = 1.0417 in width and by 2436 / 1920 = 1.26875 in height.
  float match;
  float scale;
  eng::Vec2 local;  // reference units from the canvas centre
  eng::Vec2 world;  // window pixels, origin bottom left
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, ChildLandsInWindowPixels) {
  const ScaleCase& c = GetParam();
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.screenSize = c.screen;
  eng::Engine engine(std::move(services));
  eng::GameObject* root = engine.scene().create("Canvas");
  auto* canvas = root->addComponent<eng::Canvas>();
  canvas->matchWidthOrHeight = c.match;
  eng::GameObject* child = engine.scene().create("Child", root);
  child->setLocalPosition(eng::Vec3(c.local, 0.0f));
  engine.step();

  EXPECT_NEAR(canvas->scaleFactor(c.screen), c.scale, 1e-4f);
  EXPECT_NEAR(child->position().x, c.world.x, 0.05f);
  EXPECT_NEAR(child->position().y, c.world.y, 0.05f);
  EXPECT_NEAR(child->lossyScale().x, c.scale, 1e-4f);
}

// Each expected position is half the window plus the local offset times the scale. At 1080 × 1920
// and scale 1, {300, -800} gives 540 + 300 = 840 and 960 - 800 = 160.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(ScaleCase{{540, 960}, 0.0f, 0.5f, {0, 0}, {270, 480}},
                      ScaleCase{{540, 960}, 0.0f, 0.5f, {-540, 960}, {0, 960}},
                      ScaleCase{{1080, 1920}, 0.0f, 1.0f, {300, -800}, {840, 160}},
                      ScaleCase{{1125, 2436}, 0.0f, 1125.0f / 1080.0f, {0, -960}, {562.5f, 1218.0f - 1000.0f}},
                      ScaleCase{{1125, 2436}, 1.0f, 2436.0f / 1920.0f, {100, 0}, {562.5f + 126.875f, 1218.0f}},
                      // Halfway in log space: the geometric mean of the two fits.
                      ScaleCase{{1125, 2436}, 0.5f, 1.14959f, {0, 100}, {562.5f, 1218.0f + 114.959f}},
                      ScaleCase{{1440, 2560}, 0.0f, 4.0f / 3.0f, {-540, -960}, {0, 0}}));

// A canvas under a scaled, moved parent still covers the window.
TEST(CanvasLayout, NestedUnderPlainParentIsPlacedInWorld) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.screenSize = {1080, 1920};
  eng::Engine engine(std::move(services));
  eng::GameObject* panel = engine.scene().create("UiPanel");
  panel->setLocalPosition({500, -300, 7});
  panel->setLocalScale({2, 2, 2});
  eng::GameObject* root = engine.scene().create("Canvas", panel);
  root->addComponent<eng::Canvas>();
  eng::GameObject* child = engine.scene().create("Text", root);
  child->setLocalPosition({100, 200, 0});
  engine.step();

  // The panel's offset and its scale of 2 must both cancel out: the canvas sits at the window
  // centre, and the child is 100 and 200 pixels from it, not 200 and 400.
  EXPECT_NEAR(root->position().x, 540.0f, 1e-3f);
  EXPECT_NEAR(root->position().y, 960.0f, 1e-3f);
  EXPECT_NEAR(child->position().x, 640.0f, 1e-3f);
  EXPECT_NEAR(child->position().y, 1160.0f, 1e-3f);
}

TEST(UiRectHit, ScreenRectFollowsPivotAndScale) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.screenSize = {540, 960};
  eng::Engine engine(std::move(services));
  eng::GameObject* root = engine.scene().create("Canvas");
  root->addComponent<eng::Canvas>();
  eng::GameObject* o = engine.scene().create("Image", root);
  o->setLocalPosition({100, 0, 0});
  auto* rect = o->addComponent<eng::UiRect>();
  rect->size = {200, 100};
  rect->pivot = {0.0f, 1.0f};  // top left corner on the object
  engine.step();

  const eng::Vec4 r = rect->screenRect();
  // The result holds x, y, width and height. At scale 0.5 the object is at (270 + 50, 480), and
  // its pivot is the top left corner, so the 100 × 50 pixel box spans 320..420 × 430..480.
  EXPECT_NEAR(r.x, 320.0f, 1e-3f);
  EXPECT_NEAR(r.y, 430.0f, 1e-3f);
  EXPECT_NEAR(r.z, 100.0f, 1e-3f);
  EXPECT_NEAR(r.w, 50.0f, 1e-3f);
  EXPECT_TRUE(rect->contains({321, 479}));
  EXPECT_FALSE(rect->contains({319, 479}));
  EXPECT_FALSE(rect->contains({321, 481}));
}

}  // namespace
