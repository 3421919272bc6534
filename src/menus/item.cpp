#include "menus/item.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace {

// The number with at least two digits, the sign in front: 1 -> 01, -2 -> -02.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%02d", value < 0 ? "-" : "", std::abs(value));
  return text;
}

}  // namespace

void Item::Start() { CubeManager = engine().find("Player"); }

void Item::UpdateItem(int count) {
  const int magnitude = std::abs(count);
  if (uiText) uiText->text = TwoDigits(count + 1);
  if (uiBackground) uiBackground->color = colors[magnitude % 2];
  if (uiButton) {
    char icon[32];
    std::snprintf(icon, sizeof icon, "icon%03d", magnitude % 10 + 1);
    if (auto* image = uiButton->gameObject()->getComponent<eng::UiImage>())
      image->sprite = engine().resources().sprite(icon);
    uiButton->onClick = [this] { RunClickActions(); };
  }
  buttonCtrl = gameObject()->getComponent<eng::UiButton>();
  clickActions_.push_back([this, count] { myButtonDelegate(count); });
}

void Item::myButtonDelegate(int value) {
  engine().log().line("myButtonDelegatezzzz = " + std::to_string(value));
  if (CubeManager) CubeManager->sendMessage("SelectItem", value);
}

void Item::RunClickActions() {
  const std::vector<std::function<void()>> actions = clickActions_;
  for (const auto& action : actions) action();
}
