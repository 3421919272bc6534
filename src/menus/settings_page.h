#pragma once
// The menu's settings page: sound on or off and its volume, the language
// (the system's, English, Simplified or Traditional Chinese), the on/off settings (each a
// SettingSwitch on its row: the mirror floor, the double tap that resets the
// view, the colour-blind friendly faces, the dimming of covered tiles, reduced
// motion), the privacy choice, and the way to the About page. Every change is
// stored at once; a new language builds the menu anew in it, with this page
// open again.
#include "engine/core/object.h"
#include "menus/game_settings.h"

namespace eng {
class UiSlider;
class UiText;
}  // namespace eng
class MenuScript;

class SettingsPage : public eng::Behaviour {
 public:
  // Raised by a language change: the menu that the change reloads opens this page at once.
  static bool ReopenFlag;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  // --- set in the scene ---
  MenuScript* Menu = nullptr;
  eng::GameObject* Page = nullptr;  // the page's layer, hidden while closed
  eng::GameObject* SoundOn = nullptr;
  eng::GameObject* SoundOff = nullptr;
  eng::UiSlider* Volume = nullptr;
  eng::UiText* VolumeText = nullptr;
  static constexpr int kLanguages = 4;  // the system's, English, Traditional and Simplified Chinese
  eng::GameObject* LanguageMarks[kLanguages] = {};  // the mark on the chosen language's button, in that order
  eng::UiText* PrivacyText = nullptr;
  eng::GameObject* PrivacyButton = nullptr;
  eng::GameObject* AboutPage = nullptr;  // the About page's layer, above this one

  // First frame: the stored state; the page opens again after a language change.
  void Start() override;
  // Every frame while open: the privacy line follows the consent flow.
  void Update() override;

  // The menu's settings button: only from the main page, outside the input lock.
  void Open();
  // Done, or Escape on the page.
  void Close();
  bool IsOpen() const;

  void OnButtonSound(bool on);
  void OnVolume(float value);
  void OnButtonLanguage(GameSettings::Language language);
  void OnButtonPrivacy();
  // Opens the About page over this one (its own Done and Escape close it).
  void OnButtonAbout();

 private:
  void ShowState();
  void ShowPrivacy();
};
