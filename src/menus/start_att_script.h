#pragma once
// The first scene's only job: pass on to the start scene a moment after the
// application opens.
#include "engine/core/object.h"

class StartAttScript : public eng::Behaviour {
 public:
  float StartTime = 1.0f;

  // First frame: the short pause before the start scene.
  void Start() override;
  // Every frame: counts the pause down.
  void Update() override;

  // Loads the start scene.
  void Start1();
};
