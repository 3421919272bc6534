#include "menus/setting_switch.h"

#include "engine/core/engine.h"

void SettingSwitch::Start() {
  if (Read) ShowState(Read(engine().prefs()));
}

void SettingSwitch::OnButton(bool on) {
  if (Write) Write(engine().prefs(), on);
  ShowState(on);
}

void SettingSwitch::ShowState(bool on) {
  if (ButtonOn) ButtonOn->setActive(on);
  if (ButtonOff) ButtonOff->setActive(!on);
}
