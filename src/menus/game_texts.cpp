#include "menus/game_texts.h"

#include "ads/start_script.h"

texts::Language GameLanguage() {
  if (!StartScript::LangZhFlag) return texts::Language::English;
  return StartScript::LangHansFlag ? texts::Language::Simplified : texts::Language::Traditional;
}

const char* Tr(const char* english) { return texts::Text(GameLanguage(), english); }

const char* TrC(const char* context, const char* english) { return texts::Text(GameLanguage(), context, english); }

const char* PictureSuffix() { return texts::PictureSuffix(GameLanguage()); }

std::string Filled(const char* text, const std::string& value) {
  std::string filled = text;
  if (const auto at = filled.find("%s"); at != std::string::npos) filled.replace(at, 2, value);
  return filled;
}
