#pragma once
// One on/off setting of the settings page: it sits on the setting's row, shows
// the switch state of the stored value and keeps a new one at once, so a quit
// never loses it.
#include <functional>

#include "engine/core/object.h"

namespace eng {
class IPrefs;
}

class SettingSwitch : public eng::Behaviour {
 public:
  // --- set in the scene ---
  eng::GameObject* ButtonOn = nullptr;   // shown while the setting is on
  eng::GameObject* ButtonOff = nullptr;  // shown while it is off
  std::function<bool(eng::IPrefs&)> Read;
  std::function<void(eng::IPrefs&, bool)> Write;

  // First frame: the switch of the stored state.
  void Start() override;
  // A switch pressed: the new state, stored at once.
  void OnButton(bool on);

 private:
  void ShowState(bool on);
};
