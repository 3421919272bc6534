#include "menus/mirror_setting.h"

#include "engine/core/engine.h"

bool MirrorSetting::IsOn(eng::IPrefs& prefs) { return prefs.getInt(kKey) == 0; }

void MirrorSetting::Start() { ShowState(IsOn(engine().prefs())); }

void MirrorSetting::OnButtonMirror(bool on) {
  engine().prefs().setInt(kKey, on ? 0 : 1);
  ShowState(on);
}

void MirrorSetting::ShowState(bool on) {
  if (ButtonOn) ButtonOn->setActive(on);
  if (ButtonOff) ButtonOff->setActive(!on);
}
