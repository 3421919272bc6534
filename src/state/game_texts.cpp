#include "state/game_texts.h"

#include "state/start_state.h"

texts::Language GameLanguage() {
  if (!StartState::LangZhFlag) return texts::Language::English;
  return StartState::LangHansFlag ? texts::Language::Simplified : texts::Language::Traditional;
}

const char* Tr(const char* english) { return texts::Text(GameLanguage(), english); }

const char* TrC(const char* context, const char* english) { return texts::Text(GameLanguage(), context, english); }

const char* PictureSuffix() { return texts::PictureSuffix(GameLanguage()); }

std::string Filled(const char* text, const std::string& value) {
  std::string filled = text;
  if (const auto at = filled.find("%s"); at != std::string::npos) filled.replace(at, 2, value);
  return filled;
}
