#pragma once
// A line that names the controls of the device the player used last: a tap,
// the keyboard's keys or a game controller's buttons. It follows the player
// from one to another while it shows, in the game's language.
#include <optional>

#include "engine/core/object.h"
#include "engine/input/input.h"

class DeviceText : public eng::Behaviour {
 public:
  // The English texts (Tr gives them in the game's language), one per kind of device.
  struct Texts {
    const char* pointer = "";
    const char* keyboard = "";
    const char* gamepad = "";
  };

  // New texts, shown at once on the UiText of this object.
  void Show(const Texts& texts);
  // Every frame: the text of the device used last.
  void Update() override;

 private:
  void Apply(eng::InputDevice device);

  Texts texts_;
  std::optional<eng::InputDevice> shown_;
};
