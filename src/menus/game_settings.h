#pragma once
// The player's settings beyond the menu's sound and style: the sound volume,
// the language over the system's (English, or Chinese in either script), whether a double
// tap on empty space brings the camera back to the opening view, the colour-blind friendly
// faces, the dimming of covered tiles and reduced motion. Each has its own preference key
// and is read from the store wherever it is needed.
#include <string>

#include "texts/catalogue.h"

namespace eng {
class Engine;
class IPrefs;
}  // namespace eng

class GameSettings {
 public:
  // The language setting. "SelLanguage" holds 0 for the system's, 1 for English and 2 for
  // Chinese, as it always has; "SelChineseScript" says which Chinese (missing: Traditional,
  // the only one there was before).
  enum class Language { System, English, Traditional, Simplified };

  static constexpr const char* kVolumeKey = "SelSoundVolume";    // percent, missing: 100
  static constexpr const char* kLanguageKey = "SelLanguage";     // 0 system, 1 English, 2 Chinese; missing: 0
  static constexpr const char* kScriptKey = "SelChineseScript";  // 0 Traditional (also missing), 1 Simplified
  static constexpr const char* kTapViewKey = "SelTapResetView";  // 0 on (also missing), 1 off
  static constexpr const char* kColourBlindKey = "SelColourBlindFaces";  // 1 on, 0 off (also missing)
  static constexpr const char* kDimCoveredKey = "SelDimCovered";         // 0 on (also missing), 1 off
  static constexpr const char* kReducedMotionKey = "SelReducedMotion";   // 1 on, 0 off (also missing)

  // The sound volume in percent, 0 to 100.
  static int Volume(eng::IPrefs& prefs);
  // Stores the volume and gives it to the engine's audio at once.
  static void SetVolume(eng::Engine& engine, int percent);
  static Language LanguageChoice(eng::IPrefs& prefs);
  static void SetLanguage(eng::IPrefs& prefs, Language language);
  // The language of the texts: the player's choice, else the system language (a platform name
  // such as "ChineseSimplified") in the script it names, else English.
  static texts::Language TextLanguage(eng::IPrefs& prefs, const std::string& systemLanguage);
  // The system language's own: Chinese in the script it names, else English.
  static texts::Language SystemTextLanguage(const std::string& systemLanguage);
  // The language the game's texts and pictures show in from now on: the start-up language
  // flags (StartState.LangZhFlag, StartState.LangHansFlag) and the engine's script for Chinese.
  static void ApplyLanguage(eng::Engine& engine, texts::Language language);
  static bool TapResetsView(eng::IPrefs& prefs);
  static void SetTapResetsView(eng::IPrefs& prefs, bool on);
  // The board and the tray show the colour-blind friendly face set.
  static bool ColourBlindFaces(eng::IPrefs& prefs);
  static void SetColourBlindFaces(eng::IPrefs& prefs, bool on);
  // Covered tiles of the lit pile are drawn a little dimmer than the ones a tap takes.
  static bool DimCovered(eng::IPrefs& prefs);
  static void SetDimCovered(eng::IPrefs& prefs, bool on);
  // A short opening and short level-end effects, for players whom motion makes unwell.
  static bool ReducedMotion(eng::IPrefs& prefs);
  static void SetReducedMotion(eng::IPrefs& prefs, bool on);
  // The stored settings that act on the engine (the volume), at program start.
  static void Apply(eng::Engine& engine);
};
