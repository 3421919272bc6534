#include "menus/mirror_setting.h"

#include "engine/prefs/prefs.h"

bool MirrorSetting::IsOn(eng::IPrefs& prefs) { return prefs.getInt(kKey) == 0; }

void MirrorSetting::SetOn(eng::IPrefs& prefs, bool on) { prefs.setInt(kKey, on ? 0 : 1); }
