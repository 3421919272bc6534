#pragma once
// The orbit camera: the root turns about the vertical axis, the pivot tilts,
// both driven by the rates the play controller writes.
#include "play/pivot_based_camera_rig.h"

class FreeLookCam : public PivotBasedCameraRig {
 public:
  // The turn and tilt of one frame, in degrees before the turn speed: the rig adds them
  // once a frame, and the writers give each frame its own (a drag the frame's travel,
  // the opening's orbit its rate times the frame time), so nothing turns by the frame count.
  static float RotXVal;
  static float RotYVal;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  float m_MoveSpeed = 1.0f;
  float m_TurnSpeed = 1.5f;
  float m_TurnSmoothing = 0.1f;
  float m_TiltMax = 75.0f;
  float m_TiltMin = 45.0f;
  bool m_LockCursor = false;
  bool m_VerticalAutoReturn = false;
  float m_LookAngle = 0.0f;
  float m_TiltAngle = 0.0f;
  eng::Vec3 m_PivotEulers{0.0f};
  eng::Quat m_PivotTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  eng::Quat m_TransformTargetRot{1.0f, 0.0f, 0.0f, 0.0f};

  // On creation: the rig set-up and the starting rotations.
  void Awake() override;
  // Every frame: the rotation first, then the follow step of the base.
  void Update() override;
  void FollowTarget(float deltaTime) override;

  void HandleRotationMovement();
  // Turns the rig at once to an orbit angle and a tilt, with no easing.
  void TurnTo(float lookAngle, float tiltAngle);
};
