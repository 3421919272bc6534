#pragma once
// Lays the menu out again once the menu's own start has hidden or kept
// Continue (with no saved game the difficulty buttons close the gap), and
// dims the menu behind the help page while it shows.
#include "engine/core/object.h"

class MenuLayout : public eng::Behaviour {
 public:
  eng::GameObject* HelpPage = nullptr;
  eng::GameObject* HelpDim = nullptr;

  // First frame, after the menu's own start.
  void Start() override;
  // After every frame's updates: the dim shows exactly while the help page does.
  void LateUpdate() override;
};
