#include "menus/game_settings.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "state/start_state.h"

int GameSettings::Volume(eng::IPrefs& prefs) { return std::clamp(prefs.getInt(kVolumeKey, 100), 0, 100); }

void GameSettings::SetVolume(eng::Engine& engine, int percent) {
  percent = std::clamp(percent, 0, 100);
  engine.prefs().setInt(kVolumeKey, percent);
  engine.audio().setMasterVolume(static_cast<float>(percent) / 100.0f);
}

GameSettings::Language GameSettings::LanguageChoice(eng::IPrefs& prefs) {
  switch (prefs.getInt(kLanguageKey)) {
    case 1: return Language::English;
    case 2: return prefs.getInt(kScriptKey) == 1 ? Language::Simplified : Language::Traditional;
    default: return Language::System;
  }
}

void GameSettings::SetLanguage(eng::IPrefs& prefs, Language language) {
  const bool chinese = language == Language::Traditional || language == Language::Simplified;
  prefs.setInt(kLanguageKey, language == Language::English ? 1 : chinese ? 2 : 0);
  if (chinese) prefs.setInt(kScriptKey, language == Language::Simplified ? 1 : 0);
}

texts::Language GameSettings::TextLanguage(eng::IPrefs& prefs, const std::string& systemLanguage) {
  switch (LanguageChoice(prefs)) {
    case Language::English: return texts::Language::English;
    case Language::Traditional: return texts::Language::Traditional;
    case Language::Simplified: return texts::Language::Simplified;
    default: return SystemTextLanguage(systemLanguage);
  }
}

texts::Language GameSettings::SystemTextLanguage(const std::string& systemLanguage) {
  if (systemLanguage == "ChineseSimplified") return texts::Language::Simplified;
  if (systemLanguage == "ChineseTraditional") return texts::Language::Traditional;
  return texts::Language::English;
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

void GameSettings::ApplyLanguage(eng::Engine& engine, texts::Language language) {
  StartState::LangZhFlag = language != texts::Language::English;
  StartState::LangHansFlag = language == texts::Language::Simplified;
  engine.setHanScript(StartState::LangHansFlag ? eng::HanScript::Simplified : eng::HanScript::Traditional);
}
