#include "play/free_look_cam.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"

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
  const float step = std::clamp(deltaTime * m_MoveSpeed, 0.0f, 1.0f);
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
    const float t = std::clamp(m_TurnSmoothing * time.deltaTime, 0.0f, 1.0f);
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
