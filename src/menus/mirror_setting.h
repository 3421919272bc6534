#pragma once
// The mirror floor setting for slow machines: on unless switched off in the
// menu, kept in the preference store under "SelMirrorFlag" (0 while on, 1
// while off, as the sound setting; a missing key reads as on).
namespace eng {
class IPrefs;
}

class MirrorSetting {
 public:
  static constexpr const char* kKey = "SelMirrorFlag";
  static bool IsOn(eng::IPrefs& prefs);
  static void SetOn(eng::IPrefs& prefs, bool on);
};
