#pragma once
// The intermediate scene: waits a moment, then opens the play scene "MainGame".
#include "engine/core/object.h"

class MidScript : public eng::Behaviour {
 public:
  static int RunStep;
  float StepCount = 0.0f;

  // Restores the program-start values of the statics.
  static void ResetStatics();

  // First frame: the wait starts.
  void Start() override;
  // Every frame: the wait, then the load on the frame after it ran out.
  void Update() override;
};
