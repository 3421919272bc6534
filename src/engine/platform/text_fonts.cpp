#include "engine/platform/text_fonts.h"

namespace eng {

const TextFonts& SystemTextFonts() {
#ifdef __EMSCRIPTEN__
  // Single-face subsets packed by the web build (tools/web/pack-assets.sh).
  static const TextFonts fonts{TRIPILE_ASSET_DIR "/Fonts/NotoSansCJK-Regular.otf",
                               TRIPILE_ASSET_DIR "/Fonts/NotoSansCJK-Bold.otf", 0,
                               TRIPILE_ASSET_DIR "/Fonts/NotoColorEmoji.ttf"};
#else
  static const TextFonts fonts{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3,
                               "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
#endif
  return fonts;
}

}  // namespace eng
