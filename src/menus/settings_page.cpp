#include "menus/settings_page.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/menu_script.h"
#include "state/game_texts.h"
#include "state/start_state.h"

bool SettingsPage::ReopenFlag = false;

void SettingsPage::ResetStatics() { ReopenFlag = false; }

namespace {

constexpr float kCloseLock = 0.3f;  // the release of Done's press must not reach the menu beneath

void Show(eng::GameObject* object, bool on) {
  if (object) object->setActive(on);
}


}  // namespace

void SettingsPage::Start() {
  ShowState();
  if (std::exchange(ReopenFlag, false)) Open();
}

void SettingsPage::Update() {
  if (IsOpen()) ShowPrivacy();
}

bool SettingsPage::IsOpen() const { return Page && Page->activeSelf(); }

void SettingsPage::Open() {
  if (!Menu || IsOpen() || Menu->MainPage != MenuScript::PAGE_MAIN || Menu->KeyBusyTime > 0.0f) return;
  Menu->MainPage = MenuScript::PAGE_SETTINGS;
  ShowState();
  Show(Page, true);
}

void SettingsPage::Close() {
  if (!IsOpen()) return;
  Show(Page, false);
  if (!Menu) return;
  Menu->MainPage = MenuScript::PAGE_MAIN;
  Menu->KeyBusyTime = kCloseLock;
}

void SettingsPage::OnButtonSound(bool on) {
  MenuScript::SelSoundFlag = on;
  engine().prefs().setInt("SelSoundFlag", on ? 0 : 1);
  if (Menu) Menu->SetSoundStatus();
  ShowState();
}

void SettingsPage::OnVolume(float value) {
  GameSettings::SetVolume(engine(), static_cast<int>(std::lround(value * 100.0f)));
  ShowState();
}

// Every text and picture of the menu comes from its build: the menu is built anew in the new language.
void SettingsPage::OnButtonLanguage(GameSettings::Language language) {
  eng::IPrefs& prefs = engine().prefs();
  if (language == GameSettings::LanguageChoice(prefs)) return;
  GameSettings::SetLanguage(prefs, language);
  const texts::Language shown = GameSettings::TextLanguage(prefs, engine().systemLanguage());
  engine().log().line(std::string("Language ") + texts::CatalogueName(shown));
  ShowState();
  if (shown == GameLanguage()) return;
  GameSettings::ApplyLanguage(engine(), shown);
  // A style chosen before is kept as leaving the menu would keep it.
  if (Menu) Menu->WriteSetting();
  ReopenFlag = true;
  engine().loadScene("Menu");
}

void SettingsPage::OnButtonPrivacy() {
  if (Menu) Menu->OnButtonPrivacy();
}

void SettingsPage::OnButtonAbout() {
  if (IsOpen()) Show(AboutPage, true);
}

void SettingsPage::ShowState() {
  eng::IPrefs& prefs = engine().prefs();
  Show(SoundOn, MenuScript::SelSoundFlag);
  Show(SoundOff, !MenuScript::SelSoundFlag);
  const int volume = GameSettings::Volume(prefs);
  if (Volume) Volume->setValue(static_cast<float>(volume) / 100.0f);
  if (VolumeText) VolumeText->text = std::to_string(volume) + "%";
  const int language = static_cast<int>(GameSettings::LanguageChoice(prefs));
  for (int i = 0; i < kLanguages; ++i) Show(LanguageMarks[i], i == language);
  ShowPrivacy();
}

void SettingsPage::ShowPrivacy() {
  Show(PrivacyButton, StartState::PrivacyButtonFlag);
  if (!PrivacyText) return;
  const bool allowed = engine().consent().canRequestAds();
  PrivacyText->text = allowed ? Tr("Ads allowed") : Tr("No ads allowed");
}
