#pragma once
// Short timed camera nudges (move, zoom, turn) that a scene or its animations may request.
#include "engine/core/object.h"

class CameraProc : public eng::Behaviour {
 public:
  eng::GameObject* target = nullptr;
  float TargetXSpeed = 0.0f, TargetYSpeed = 0.0f;
  float CamZoomTime = 0.0f, CamRotXTime = 0.0f, CamRotYTime = 0.0f;
  int DragRLCount = 0, DragUDCount = 0;
  float CamMoveXTime = 0.0f, CamMoveXSpeed = 0.0f, CamMoveYTime = 0.0f, CamMoveYSpeed = 0.0f;
  int CamZoomIOCount = 0;
  float CamZoomIOSpeed = 0.0f, CamZoomVal = 0.0f;
  int CamMoveXCount = 0, CamMoveYCount = 0;

  void CamMoveX(float val);
  void CamMoveY(float val);
  void CamZoom(float val);
  void CamZoom1(float val);
  void CamRotX(float val);
  void CamRotY(float val);

  // Every frame: runs the motions whose timers are running.
  void Update() override;
};
