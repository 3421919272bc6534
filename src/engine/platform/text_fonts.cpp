#include "engine/platform/text_fonts.h"

namespace eng {

const TextFonts& SystemTextFonts() {
#ifdef __EMSCRIPTEN__
  // Single-face subsets packed by the web build (tools/web/pack-assets.sh) into
  // the folder the page preloads.
  static const TextFonts fonts{"/assets/Fonts/NotoSansCJK-Regular.otf", "/assets/Fonts/NotoSansCJK-Bold.otf", 0,
                               "/assets/Fonts/NotoColorEmoji.ttf"};
#else
  static const TextFonts fonts{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3,
                               "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
#endif
  return fonts;
}

}  // namespace eng
