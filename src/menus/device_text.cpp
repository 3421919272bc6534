#include "menus/device_text.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "state/game_texts.h"

void DeviceText::Show(const Texts& texts) {
  texts_ = texts;
  Apply(engine().input().lastDevice());
}

void DeviceText::Update() {
  const eng::InputDevice device = engine().input().lastDevice();
  if (device != shown_) Apply(device);
}

void DeviceText::Apply(eng::InputDevice device) {
  shown_ = device;
  auto* text = gameObject()->getComponent<eng::UiText>();
  if (!text) return;
  const char* english = device == eng::InputDevice::Keyboard  ? texts_.keyboard
                        : device == eng::InputDevice::Gamepad ? texts_.gamepad
                                                              : texts_.pointer;
  text->text = *english ? Tr(english) : "";
}
