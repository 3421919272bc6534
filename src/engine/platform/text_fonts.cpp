#include "engine/platform/text_fonts.h"

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
// Single-face subsets packed by the web build (tools/web/pack-assets.sh) into
// the folder the page preloads, a pair per script ("sc", "tc").
TextFonts Fonts(const std::string& script) {
  return {{"/assets/Fonts/NotoSansCJK" + script + "-Regular.otf", 0},
          {"/assets/Fonts/NotoSansCJK" + script + "-Bold.otf", 0},
          "/assets/Fonts/NotoColorEmoji.ttf"};
}
const TextFonts kSimplified = Fonts("sc"), kTraditional = Fonts("tc");
#else
// The collections' faces: 2 is Simplified Chinese (SC), 3 Traditional Chinese (TC).
TextFonts Fonts(long face) {
  return {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", face},
          {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", face},
          "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
}
const TextFonts kSimplified = Fonts(2), kTraditional = Fonts(3);
#endif

}  // namespace

const TextFonts& SystemTextFonts(HanScript script) {
  return script == HanScript::Simplified ? kSimplified : kTraditional;
}

}  // namespace eng
