#include "menus/game_settings.h"

#include <algorithm>

#include "engine/core/engine.h"

int GameSettings::Volume(eng::IPrefs& prefs) { return std::clamp(prefs.getInt(kVolumeKey, 100), 0, 100); }

void GameSettings::SetVolume(eng::Engine& engine, int percent) {
  percent = std::clamp(percent, 0, 100);
  engine.prefs().setInt(kVolumeKey, percent);
  engine.audio().setMasterVolume(static_cast<float>(percent) / 100.0f);
}

GameSettings::Language GameSettings::LanguageChoice(eng::IPrefs& prefs) {
  const int stored = prefs.getInt(kLanguageKey);
  return stored == 1 ? Language::English : stored == 2 ? Language::Chinese : Language::System;
}

void GameSettings::SetLanguage(eng::IPrefs& prefs, Language language) {
  prefs.setInt(kLanguageKey, static_cast<int>(language));
}

bool GameSettings::Chinese(eng::IPrefs& prefs, bool systemIsChinese) {
  switch (LanguageChoice(prefs)) {
    case Language::English: return false;
    case Language::Chinese: return true;
    default: return systemIsChinese;
  }
}

bool GameSettings::TapResetsView(eng::IPrefs& prefs) { return prefs.getInt(kTapViewKey) == 0; }

void GameSettings::SetTapResetsView(eng::IPrefs& prefs, bool on) { prefs.setInt(kTapViewKey, on ? 0 : 1); }

bool GameSettings::ColourBlindFaces(eng::IPrefs& prefs) { return prefs.getInt(kColourBlindKey) == 1; }

void GameSettings::SetColourBlindFaces(eng::IPrefs& prefs, bool on) { prefs.setInt(kColourBlindKey, on ? 1 : 0); }

bool GameSettings::DimCovered(eng::IPrefs& prefs) { return prefs.getInt(kDimCoveredKey) == 0; }

void GameSettings::SetDimCovered(eng::IPrefs& prefs, bool on) { prefs.setInt(kDimCoveredKey, on ? 0 : 1); }

bool GameSettings::ReducedMotion(eng::IPrefs& prefs) { return prefs.getInt(kReducedMotionKey) == 1; }

void GameSettings::SetReducedMotion(eng::IPrefs& prefs, bool on) { prefs.setInt(kReducedMotionKey, on ? 1 : 0); }

void GameSettings::Apply(eng::Engine& engine) {
  engine.audio().setMasterVolume(static_cast<float>(Volume(engine.prefs())) / 100.0f);
}
