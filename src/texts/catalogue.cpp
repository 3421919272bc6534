#include "texts/catalogue.h"

#include "texts/po_file.h"

namespace texts {

namespace {

const PoFile& Parsed(const char* name) {
  // Each is parsed on first use and kept for the run; the program's own files have no errors (a test checks).
  static const PoFile simplified = PoFile::Parse(EmbeddedCatalogue("zh_CN"));
  static const PoFile traditional = PoFile::Parse(EmbeddedCatalogue("zh_TW"));
  return std::string_view(name) == "zh_CN" ? simplified : traditional;
}

}  // namespace

const PoFile* Catalogue(Language language) {
  return language == Language::English ? nullptr : &Parsed(CatalogueName(language));
}

const char* CatalogueName(Language language) {
  switch (language) {
    case Language::Simplified: return "zh_CN";
    case Language::Traditional: return "zh_TW";
    default: return "en";
  }
}

const char* Text(Language language, const char* english) { return Text(language, "", english); }

const char* Text(Language language, const char* context, const char* english) {
  const PoFile* catalogue = Catalogue(language);
  const std::string* found = catalogue ? catalogue->find(context, english) : nullptr;
  return found ? found->c_str() : english;
}

const char* PictureSuffix(Language language) {
  switch (language) {
    case Language::Simplified: return "_zh_hans";
    case Language::Traditional: return "_zh";  // the Chinese pictures' name from before Simplified came
    default: return "";
  }
}

}  // namespace texts
