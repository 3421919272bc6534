#pragma once
// The font files text is drawn from: Noto Sans CJK (Latin and Chinese) and
// Noto Color Emoji. The desktop uses the system's fonts; the browser build
// packs cut-down copies with only the characters the game writes. Chinese
// comes in two scripts, and each has its own face of the CJK collection:
// the same character is drawn the way readers of that script expect.
#include <string>

namespace eng {

enum class HanScript { Traditional, Simplified };

// One face of a font file (a collection holds several).
struct FontFace {
  std::string file;
  long index = 0;
};

struct TextFonts {
  FontFace regular;
  FontFace bold;
  std::string emoji;
};

// The fonts for text whose Chinese characters are in `script`.
const TextFonts& SystemTextFonts(HanScript script);

}  // namespace eng
