#pragma once
// The start scene's progress bar: its x scale is the part of the start timer
// that has run.
#include "engine/core/object.h"

class TimeBarScript : public eng::Behaviour {
 public:
  int Status = 0;
  bool ReverseFlag = false;
  float TimeBarRunTimeMax = 100.0f;
  float TimeBarRunTime = 0.0f;

  // First frame: the bar starts its own clock at 0.
  void Start() override;
  // Every frame: the fill follows the start timer.
  void Update() override;

  // Fills over seven seconds by its own clock; true once nearly full.
  bool UpdateData(float dtime);

 private:
  void SetFill(float fraction);
};
