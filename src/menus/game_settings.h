#pragma once
// The player's settings beyond the menu's sound and style: the sound volume,
// the language over the system's, and whether a double tap on empty space
// brings the camera back to the opening view. Each has its own preference key
// and is read from the store wherever it is needed.
#include <string>

namespace eng {
class Engine;
class IPrefs;
}  // namespace eng

class GameSettings {
 public:
  enum class Language { System = 0, English = 1, Chinese = 2 };

  static constexpr const char* kVolumeKey = "SelSoundVolume";    // percent, missing: 100
  static constexpr const char* kLanguageKey = "SelLanguage";     // a Language, missing: System
  static constexpr const char* kTapViewKey = "SelTapResetView";  // 0 on (also missing), 1 off

  // The sound volume in percent, 0 to 100.
  static int Volume(eng::IPrefs& prefs);
  // Stores the volume and gives it to the engine's audio at once.
  static void SetVolume(eng::Engine& engine, int percent);
  static Language LanguageChoice(eng::IPrefs& prefs);
  static void SetLanguage(eng::IPrefs& prefs, Language language);
  // The start-up language check's answer with the player's choice over it.
  static bool Chinese(eng::IPrefs& prefs, bool systemIsChinese);
  static bool TapResetsView(eng::IPrefs& prefs);
  static void SetTapResetsView(eng::IPrefs& prefs, bool on);
  // The stored settings that act on the engine (the volume), at program start.
  static void Apply(eng::Engine& engine);
};
