#pragma once
// Closes the gap the hidden Continue button leaves in the menu: with no saved
// game the two difficulty buttons move down into the middle of the free space.
#include "engine/core/object.h"

class MenuLayout : public eng::Behaviour {
 public:
  // First frame, after the menu's own start has hidden or kept Continue.
  void Start() override;
};
