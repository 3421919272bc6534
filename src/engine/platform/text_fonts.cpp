#include "engine/platform/text_fonts.h"

#include <filesystem>
#include <map>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace eng {

namespace {

// Where the fonts are when fontconfig cannot say: the browser build's bundled
// copies, or the Debian packages' files (the CJK collections' face 3 is
// Traditional Chinese, 2 Simplified).
FontFace PackagedFace(FontNeed need, bool bold) {
#ifdef __EMSCRIPTEN__
  const std::string weight = bold ? "Bold" : "Regular";
  switch (need) {
    // The cut-down CJK faces, one per script (tools/web/pack-assets.sh), hold the Latin characters too.
    case FontNeed::ChineseTraditional: return {"/assets/Fonts/NotoSansCJKtc-" + weight + ".otf", 0};
    case FontNeed::ChineseSimplified: return {"/assets/Fonts/NotoSansCJKsc-" + weight + ".otf", 0};
    case FontNeed::Emoji: return {"/assets/Fonts/NotoColorEmoji.ttf", 0};
    default: return {};
  }
#else
  const std::string weight = bold ? "Bold" : "Regular";
  switch (need) {
    case FontNeed::ChineseTraditional: return {"/usr/share/fonts/opentype/noto/NotoSansCJK-" + weight + ".ttc", 3};
    case FontNeed::ChineseSimplified: return {"/usr/share/fonts/opentype/noto/NotoSansCJK-" + weight + ".ttc", 2};
    case FontNeed::Latin: return {"/usr/share/fonts/truetype/noto/NotoSans-" + weight + ".ttf", 0};
    case FontNeed::Emoji: return {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0};
  }
  return {};
#endif
}

#ifndef __EMSCRIPTEN__
// What each need asks of fontconfig: the preferred family, the language the
// face must cover and a character it must have.
struct FontQuery {
  const char* family;
  const char* language;
  char32_t probe;
};

FontQuery QueryFor(FontNeed need) {
  switch (need) {
    case FontNeed::ChineseTraditional: return {"Noto Sans CJK TC", "zh-tw", U'國'};
    case FontNeed::ChineseSimplified: return {"Noto Sans CJK SC", "zh-cn", U'国'};
    case FontNeed::Latin: return {"Noto Sans", "en", U'A'};
    case FontNeed::Emoji: return {"Noto Color Emoji", "", U'\U0001F600'};
  }
  return {"", "", 0};
}

// fontconfig's best face for the query, kept only when it covers the language
// and the probe character (its best match may be any font at all), and, for
// bold, only when it is a bold face (SDL_ttf emboldens the regular one instead).
FontFace FontconfigFace(FontNeed need, bool bold) {
  if (!FcInit()) return {};
  const FontQuery query = QueryFor(need);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family));
  if (*query.language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(query.language));
  if (need == FontNeed::Emoji) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  FontFace face;
  FcChar8* file = nullptr;
  FcCharSet* characters = nullptr;
  FcLangSet* languages = nullptr;
  int index = 0, weight = 0;
  const bool covers =
      FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
      FcCharSetHasChar(characters, query.probe) &&
      (!*query.language || (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
                            FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(query.language)) !=
                                FcLangDifferentLang));
  const bool weightRight = !bold || (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                                     weight >= FC_WEIGHT_DEMIBOLD);
  if (covers && weightRight && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    face.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  }
  FcPatternDestroy(match);
  return face;
}
#endif

}  // namespace

FontFace FindFontFace(FontNeed need, bool bold) {
#ifndef __EMSCRIPTEN__
  if (FontFace face = FontconfigFace(need, bold); !face.empty()) return face;
#endif
  FontFace packaged = PackagedFace(need, bold);
  std::error_code ec;
  if (packaged.empty() || !std::filesystem::is_regular_file(packaged.file, ec)) return {};
  return packaged;
}

const TextFonts& SystemTextFonts(FontNeed chinese) {
  static std::map<FontNeed, TextFonts> found;
  auto [it, added] = found.try_emplace(chinese);
  if (added)
    it->second = {FindFontFace(chinese), FindFontFace(chinese, true), FindFontFace(FontNeed::Latin),
                  FindFontFace(FontNeed::Latin, true), FindFontFace(FontNeed::Emoji)};
  return it->second;
}

}  // namespace eng
