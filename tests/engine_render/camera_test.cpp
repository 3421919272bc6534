// Camera rays and projections: a ray through a pixel hits what the camera shows there.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "headless_engine.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// A tilted, turned camera (so a mix-up of axes or handedness shows) with a
// small box placed in the world where each probed pixel should look.
class CameraRayTest : public ::testing::TestWithParam<Vec2> {
 protected:
  void SetUp() override {
    engine_ = render_test::HeadlessEngine();
    eng::GameObject* o = engine_->scene().create("Camera");
    o->setPosition({3.0f, 4.0f, -20.0f});
    o->setEulerAngles({12.0f, 25.0f, 0.0f});
    camera_ = o->addComponent<eng::Camera>();
    camera_->fieldOfView = 50.0f;
    camera_->pixelSize = {540.0f, 960.0f};
  }

  // Where the pixel looks at `distance` along the view, from the camera's own axes:
  // right on screen is the camera's +X, up its +Y.
  Vec3 expectedPoint(Vec2 pixel, float distance) const {
    const eng::GameObject* o = camera_->gameObject();
    const Vec2 ndc = 2.0f * pixel / camera_->pixelSize - 1.0f;
    const float halfHeight = std::tan(glm::radians(camera_->fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * camera_->pixelSize.x / camera_->pixelSize.y;
    return o->position() + distance * (o->forward() + ndc.x * halfWidth * o->right() + ndc.y * halfHeight * o->up());
  }

  eng::BoxCollider* addBox(const char* name, const Vec3& at) {
    eng::GameObject* box = engine_->scene().create(name);
    box->setPosition(at);
    box->setRotation(camera_->gameObject()->rotation());
    auto* c = box->addComponent<eng::BoxCollider>();
    c->setSize(Vec3(0.4f));
    return c;
  }

  std::unique_ptr<eng::Engine> engine_;
  eng::Camera* camera_ = nullptr;
};

TEST_P(CameraRayTest, RayThroughPixelHitsTheBoxShownThere) {
  const Vec2 pixel = GetParam();
  constexpr float kDistance = 30.0f;
  eng::BoxCollider* target = addBox("Target", expectedPoint(pixel, kDistance));
  // A decoy mirrored across the screen catches rays whose x or y is flipped.
  const Vec2 mirrored = camera_->pixelSize - pixel;
  if (glm::length(mirrored - pixel) > 1.0f) addBox("Decoy", expectedPoint(mirrored, kDistance));

  const eng::Ray ray = camera_->screenPointToRay(pixel);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
  const auto hit = engine_->physics().raycast(ray, 1000.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, target);
}

TEST_P(CameraRayTest, WorldToScreenPointReturnsThePixelAndDepth) {
  const Vec2 pixel = GetParam();
  const Vec3 screen = camera_->worldToScreenPoint(expectedPoint(pixel, 30.0f));
  EXPECT_NEAR(screen.x, pixel.x, 0.05f);
  EXPECT_NEAR(screen.y, pixel.y, 0.05f);
  EXPECT_NEAR(screen.z, 30.0f, 1e-3f);
}

// Centre and the four corners (a few pixels in), origin at the bottom left.
INSTANTIATE_TEST_SUITE_P(CentreAndCorners, CameraRayTest,
                         ::testing::Values(Vec2(270.0f, 480.0f), Vec2(8.0f, 8.0f), Vec2(532.0f, 8.0f),
                                           Vec2(8.0f, 952.0f), Vec2(532.0f, 952.0f)));

TEST(CameraTest, ViewLooksAlongTheObjectsForwardWithUpKept) {
  auto engine = render_test::HeadlessEngine();
  eng::GameObject* o = engine->scene().create("Camera");
  o->setPosition({0.0f, 0.0f, -10.0f});
  auto* camera = o->addComponent<eng::Camera>();
  // A point ahead is in front of an OpenGL camera (negative view z), one to the right has positive x.
  const eng::Vec4 ahead = camera->viewMatrix() * eng::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const eng::Vec4 right = camera->viewMatrix() * eng::Vec4(1.0f, 2.0f, 0.0f, 1.0f);
  EXPECT_NEAR(ahead.z, -10.0f, 1e-4f);
  EXPECT_GT(right.x, 0.0f);
  EXPECT_GT(right.y, 0.0f);
}

}  // namespace
