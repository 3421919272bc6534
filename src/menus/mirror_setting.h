#pragma once
// The mirror floor setting for slow machines: on unless switched off in the
// menu, kept in the preference store under "SelMirrorFlag" (0 while on, 1
// while off, as the sound setting; a missing key reads as on). Sits on the
// menu's pair of mirror buttons and shows the one of the current state.
#include "engine/core/object.h"

namespace eng {
class IPrefs;
}

class MirrorSetting : public eng::Behaviour {
 public:
  static constexpr const char* kKey = "SelMirrorFlag";
  static bool IsOn(eng::IPrefs& prefs);

  eng::GameObject* ButtonOn = nullptr;   // shown while the mirror is on
  eng::GameObject* ButtonOff = nullptr;  // shown while it is off

  // First frame: the button of the stored state.
  void Start() override;
  // A mirror button: the new state, stored at once so a quit keeps it.
  void OnButtonMirror(bool on);

 private:
  void ShowState(bool on);
};
