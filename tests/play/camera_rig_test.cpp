// The orbit rig, the wall-clip distance and the timed camera nudges.
#include "common/frame_stepping.h"
#include "play/camera_proc.h"
#include "play_fixture.h"

namespace playtest {
namespace {

class Rig : public testkit::FrameStepping {
 protected:
  void SetUp() override {
    ResetAllStatics();
    engine = MakeEngine({540.0f, 960.0f});
    engine->registerScene("Rig", [this](eng::Scene& scene) { Build(scene); });
    engine->loadScene("Rig");
  }
  void TearDown() override { ResetAllStatics(); }

  void Build(eng::Scene& scene) {
    target = scene.create("MastTargetObj");
    root = scene.create("Rig");
    pivot = scene.create("Pivot", root);
    camera = scene.create("Camera", pivot);
    camera->setLocalPosition({0.0f, 0.0f, -50.0f});
    camera->addComponent<eng::Camera>();
    look = root->addComponent<FreeLookCam>();
    look->m_Target = target;
    look->m_AutoTargetPlayer = false;
    look->m_TurnSmoothing = 0.0f;
    clip = root->addComponent<ProtectCameraFromWallClip>();
  }

  eng::GameObject *target = nullptr, *root = nullptr, *pivot = nullptr, *camera = nullptr;
  FreeLookCam* look = nullptr;
  ProtectCameraFromWallClip* clip = nullptr;
};

TEST_F(Rig, FindsItsCameraAndPivotOnCreation) {
  EXPECT_EQ(look->m_Cam, camera);
  EXPECT_EQ(look->m_Pivot, pivot);
  // The wall clip is checked after a frame, while FreeLookCam already holds its objects before the
  // first one. The original distance is the camera's 50 units from the pivot.
  Frames(1);
  EXPECT_EQ(clip->m_Cam, camera);
  EXPECT_FLOAT_EQ(clip->m_OriginalDist, 50.0f);
}

TEST_F(Rig, RatesTurnByDegreesPerFrameAndTheTiltStaysInItsRange) {
  FreeLookCam::RotXVal = 2.0f;
  Frames(10);
  // Ten frames at rate 2 with a factor of 1.5 make 30 degrees; the rate is applied per frame, not
  // per second.
  EXPECT_NEAR(look->m_LookAngle, 10 * 2.0f * 1.5f, 1e-3f);
  FreeLookCam::RotXVal = 0.0f;
  // A negative rate raises the tilt and a positive one lowers it. Ten frames at 20 are enough to
  // run into either limit, 75 or -45.
  FreeLookCam::RotYVal = -20.0f;
  Frames(10);
  EXPECT_FLOAT_EQ(look->m_TiltAngle, 75.0f);
  FreeLookCam::RotYVal = 20.0f;
  Frames(10);
  EXPECT_FLOAT_EQ(look->m_TiltAngle, -45.0f);
  // Without smoothing the pivot shows the tilt at once.
  EXPECT_NEAR(glm::dot(pivot->forward(), eng::Vec3(0.0f, 1.0f, 0.0f)), std::sin(glm::radians(45.0f)), 1e-3f);
}

TEST_F(Rig, FollowsItsTargetByAFractionOfTheWayPerSecond) {
  target->setPosition({60.0f, 0.0f, 0.0f});
  Frames(1);
  // One frame covers 1/60 of the remaining 60 units, which is 1 unit. Each later frame takes the
  // same share of what is left, so after 600 more about 0.0025 remains, within the tolerance.
  EXPECT_NEAR(root->position().x, 60.0f / 60.0f, 1e-3f);
  Frames(600);
  EXPECT_NEAR(root->position().x, 60.0f, 0.01f);
}

TEST_F(Rig, FollowsAHiddenTargetThatStillExists) {
  target->setActive(false);
  target->setPosition({60.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(root->position().x, 1.0f, 1e-3f);
  engine->scene().destroy(target);
  Frames(1);  // destruction takes effect at the end of this frame
  // Read after the frame in which the target goes, since the rig may still follow it during that
  // frame.
  const float x = root->position().x;
  Frames(2);
  EXPECT_FLOAT_EQ(root->position().x, x) << "a destroyed target leaves the rig where it is";
}

TEST_F(Rig, CameraStandsAtTheClosestDistanceWheneverTheSmoothedOneIsBelowIt) {
  // The closest distance wins even over the rig's own 50, pushing the camera out to 120. Lowered
  // to 5, it no longer binds, and the camera eases back to 50 without counting as protecting.
  ProtectCameraFromWallClip::closestDistance1 = 120.0f;  // beyond the starting 50
  Frames(1);
  EXPECT_FLOAT_EQ(camera->localPosition().z, -120.0f);
  ProtectCameraFromWallClip::closestDistance1 = 5.0f;
  Frames(120);
  EXPECT_NEAR(camera->localPosition().z, -50.0f, 0.01f);
  EXPECT_FALSE(clip->protecting());
}

TEST_F(Rig, AnObstacleBetweenPivotAndCameraBringsTheCameraInFront) {
  ProtectCameraFromWallClip::closestDistance1 = 1.0f;
  eng::GameObject* wall = engine->scene().create("Wall");
  wall->setPosition({0.0f, 0.0f, -30.0f});
  // Centred at -30 and 2 deep, the wall turns its near face to the pivot at -29, which is where
  // the camera should stop. The closest distance of 1 is small enough not to interfere.
  wall->addComponent<eng::BoxCollider>()->setSize({20.0f, 20.0f, 2.0f});
  Frames(60);
  EXPECT_TRUE(clip->protecting());
  EXPECT_NEAR(camera->localPosition().z, -29.0f, 0.2f);
  // A trigger does not count.
  wall->getComponent<eng::BoxCollider>()->isTrigger = true;
  Frames(120);
  EXPECT_FALSE(clip->protecting());
  EXPECT_NEAR(camera->localPosition().z, -50.0f, 0.05f);
}

TEST_F(Rig, CameraNudgesRefuseAtTheirLimitsAndRunForTheirTimes) {
  eng::GameObject* cam = engine->scene().create("Nudged");
  auto* proc = cam->addComponent<CameraProc>();
  // 30 is the upper limit: a step up is refused and starts no timer, while a step down is taken
  // and lowers the count to 29.
  proc->CamMoveXCount = 30;
  proc->CamMoveX(1.0f);
  EXPECT_FLOAT_EQ(proc->CamMoveXTime, 0.0f);
  proc->CamMoveX(-2.0f);
  EXPECT_EQ(proc->CamMoveXCount, 29);
  EXPECT_FLOAT_EQ(proc->CamMoveXSpeed, -0.8f);
  proc->CamMoveX(-2.0f);  // still running
  EXPECT_EQ(proc->CamMoveXCount, 29);
  proc->CamZoom(9.0f);
  EXPECT_FLOAT_EQ(proc->CamZoomIOSpeed, 3.0f);
  EXPECT_FLOAT_EQ(proc->CamZoomVal, 3.0f);
  // No frames run here, so the timer is ended by hand to let the next zoom in. Requests of 9 and
  // -9 are held to 3 and -2.5, so the limits differ by direction.
  proc->CamZoomTime = 0.0f;
  proc->CamZoom(-9.0f);
  EXPECT_FLOAT_EQ(proc->CamZoomIOSpeed, -2.5f);
  proc->CamRotY(0.5f);
  EXPECT_TRUE(engine->log().contains("YYY 0.5")) << "the request's value in plain decimal";
  // The check above would also match a padded "0.500000"; this one rules that out.
  EXPECT_FALSE(engine->log().contains("YYY 0.50"));
  // A turn orbits the object about the target's vertical axis.
  proc->target = target;
  cam->setPosition({10.0f, 0.0f, 0.0f});
  // Stops the earlier move and zoom, which could change the distance while the turn is measured.
  // The target is at the origin, so the orbit keeps a length of 10 while z leaves 0.
  proc->CamMoveXTime = proc->CamZoomTime = 0.0f;
  proc->CamRotX(9.0f);
  Frames(30);
  EXPECT_NEAR(glm::length(cam->position()), 10.0f, 1e-3f);
  EXPECT_GT(std::fabs(cam->position().z), 1.0f);
}

}  // namespace
}  // namespace playtest
