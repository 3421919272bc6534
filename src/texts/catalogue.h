#pragma once
// The game's texts in its three languages. The English texts are the sources'
// own (gettext's message ids); Simplified and Traditional Chinese come from
// the translation catalogues po/zh_CN.po and po/zh_TW.po, built into the
// program so that every text is there in a window, headless and in a browser.
#include <string_view>

namespace texts {

class PoFile;

enum class Language { English, Simplified, Traditional };

// The text in `language`: the catalogue's translation, else the English itself.
// The pointer stays valid for the whole run.
const char* Text(Language language, const char* english);
// The same for a text whose English alone would be ambiguous ("Levels" the button, "LEVEL" the caption).
const char* Text(Language language, const char* context, const char* english);
// The parsed catalogue of a language; null for English.
const PoFile* Catalogue(Language language);
// The catalogue's name: "zh_CN", "zh_TW", or "en" for the sources' own English.
const char* CatalogueName(Language language);
// The end of the names of the pictures baked with lettering in a language ("Menu/title" + suffix).
const char* PictureSuffix(Language language);

// The PO text built into the program for a catalogue name (empty when there is none).
std::string_view EmbeddedCatalogue(std::string_view name);

}  // namespace texts
