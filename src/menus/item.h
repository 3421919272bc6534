#pragma once
// One numbered button of the endless list: its number, colour and icon follow
// the place it is moved to, and a click tells "Player" which number it showed.
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class UiText;
class UiImage;
class UiButton;
}  // namespace eng

class Item : public eng::Behaviour {
 public:
  eng::UiText* uiText = nullptr;
  eng::UiImage* uiBackground = nullptr;
  eng::UiImage* uiIcon = nullptr;
  eng::UiButton* uiButton = nullptr;
  eng::UiButton* buttonCtrl = nullptr;
  eng::GameObject* CubeManager = nullptr;
  eng::Color colors[2] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 1.0f, 1.0f}};

  // First frame: finds the receiver of the item's clicks.
  void Start() override;

  // Shows item number `count` and adds a click action for it.
  void UpdateItem(int count);
  void myButtonDelegate(int value);

 private:
  void RunClickActions();
  // The button's click event: every action added by UpdateItem, in order.
  std::vector<std::function<void()>> clickActions_;
};
