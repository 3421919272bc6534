#include "play/free_look_cam.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"

namespace {

// The share of the way an easing covers in a frame of `dt` seconds: `perFrame` at 60 frames
// a second, and at any other rate the same share of the way per second, so an ease (the glide
// after a drag) dies away in real time whatever the frame rate and through a long frame.
float EaseShare(float perFrame, float dt) {
  const float kept = 1.0f - std::clamp(perFrame, 0.0f, 1.0f);
  return 1.0f - std::pow(kept, dt * 60.0f);
}

}  // namespace

float FreeLookCam::RotXVal = 0.0f;
float FreeLookCam::RotYVal = 0.0f;

void FreeLookCam::ResetStatics() {
  RotXVal = 0.0f;
  RotYVal = 0.0f;
}

void FreeLookCam::Awake() {
  PivotBasedCameraRig::Awake();
  if (m_Pivot) {
    m_PivotEulers = m_Pivot->eulerAngles();
    m_PivotTargetRot = m_Pivot->localRotation();
  }
  m_TransformTargetRot = gameObject()->localRotation();
}

void FreeLookCam::Update() {
  HandleRotationMovement();
  PivotBasedCameraRig::Update();
}

void FreeLookCam::FollowTarget(float deltaTime) {
  if (!TargetExists()) return;
  eng::GameObject& root = *gameObject();
  const float step = EaseShare(m_MoveSpeed / 60.0f, deltaTime);
  root.setPosition(root.position() + (m_Target->position() - root.position()) * step);
}

void FreeLookCam::HandleRotationMovement() {
  const eng::Time& time = engine().time();
  if (time.timeScale < std::numeric_limits<float>::min()) return;
  m_LookAngle += RotXVal * m_TurnSpeed;
  m_TransformTargetRot = eng::QuatFromEuler({0.0f, m_LookAngle, 0.0f});
  if (m_VerticalAutoReturn) {
    m_TiltAngle = RotYVal > 0.0f ? glm::mix(0.0f, -m_TiltMin, std::clamp(RotYVal, 0.0f, 1.0f))
                                 : glm::mix(0.0f, m_TiltMax, std::clamp(-RotYVal, 0.0f, 1.0f));
  } else {
    m_TiltAngle = std::clamp(m_TiltAngle - RotYVal * m_TurnSpeed, -m_TiltMin, m_TiltMax);
  }
  m_PivotTargetRot = eng::QuatFromEuler({m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z});
  eng::GameObject& root = *gameObject();
  if (m_TurnSmoothing > 0.0f) {
    const float t = EaseShare(m_TurnSmoothing / 60.0f, time.deltaTime);
    if (m_Pivot) m_Pivot->setLocalRotation(glm::slerp(m_Pivot->localRotation(), m_PivotTargetRot, t));
    root.setLocalRotation(glm::slerp(root.localRotation(), m_TransformTargetRot, t));
  } else {
    if (m_Pivot) m_Pivot->setLocalRotation(m_PivotTargetRot);
    root.setLocalRotation(m_TransformTargetRot);
  }
}

void FreeLookCam::TurnTo(float lookAngle, float tiltAngle) {
  m_LookAngle = lookAngle;
  m_TiltAngle = std::clamp(tiltAngle, -m_TiltMin, m_TiltMax);
  m_TransformTargetRot = eng::QuatFromEuler({0.0f, m_LookAngle, 0.0f});
  m_PivotTargetRot = eng::QuatFromEuler({m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z});
  gameObject()->setLocalRotation(m_TransformTargetRot);
  if (m_Pivot) m_Pivot->setLocalRotation(m_PivotTargetRot);
}
