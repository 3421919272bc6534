#pragma once
// Lays the menu out again once the menu's own start has hidden or kept
// Continue: with no saved game the difficulty buttons close the gap.
#include "engine/core/object.h"

class MenuLayout : public eng::Behaviour {
 public:
  // First frame, after the menu's own start.
  void Start() override;
};
