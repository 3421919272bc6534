#include "scenes/menu_layout.h"

#include "engine/core/engine.h"

namespace {
constexpr float kShift = 100.0f;
}

void MenuLayout::Start() {
  eng::GameObject* canvas = gameObject();
  eng::GameObject* resume = canvas->findChild("PbContinue");
  if (!resume || resume->activeSelf()) return;
  for (const char* name : {"PbEasy", "PbHard"})
    if (eng::GameObject* button = canvas->findChild(name)) {
      eng::Vec3 p = button->localPosition();
      p.y -= kShift;
      button->setLocalPosition(p);
    }
}
