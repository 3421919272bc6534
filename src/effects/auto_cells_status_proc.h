#pragma once
// Sits on every board tile: shrinks a taken tile away and destroys it.
#include "engine/core/object.h"

class AutoCellsStatusProc : public eng::Behaviour {
 public:
  static constexpr int StatusRemove = 9;

  int Status = -1;  // -1 idle, 9 shrink away
  float RemoveScaleTime = 0.5f;
  float RemoveScaleSpeed = 450.0f;

  // Every frame: the shrink of a taken tile.
  void Update() override;
};
