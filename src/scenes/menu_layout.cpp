#include "scenes/menu_layout.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

void MenuLayout::Start() {
  if (auto* canvas = gameObject()->getComponent<eng::Canvas>()) canvas->relayout(engine().screenSize());
}

void MenuLayout::LateUpdate() {
  if (HelpPage && HelpDim && HelpDim->activeSelf() != HelpPage->activeSelf()) HelpDim->setActive(HelpPage->activeSelf());
}
