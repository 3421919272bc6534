#pragma once
// The font files text is drawn from: Noto Sans CJK (Latin and Chinese) and
// Noto Color Emoji. The desktop uses the system's fonts; the browser build
// packs cut-down copies with only the characters the game writes.
#include <string>

namespace eng {

struct TextFonts {
  std::string regular;
  std::string bold;
  long chineseFace = 0;  // the face of the CJK files with Traditional Chinese
  std::string emoji;
};

const TextFonts& SystemTextFonts();

}  // namespace eng
