#pragma once
// The font files text is drawn from. On the desktop they are found through
// fontconfig: a CJK face for Latin and Chinese (Noto Sans CJK where it is
// installed, the game's look), a Latin face for what the CJK face lacks (and
// for all text where no CJK face is installed) and a colour emoji face. Where
// fontconfig finds none, the fonts' packaged places are tried. The browser
// build has no fontconfig: it bundles cut-down copies with only the characters
// the game writes.
#include <string>

namespace eng {

struct FontFace {
  std::string file;
  long index = 0;  // the face within a collection (.ttc)
  bool empty() const { return file.empty(); }
};

// What a face is asked for.
enum class FontNeed { ChineseTraditional, ChineseSimplified, Latin, Emoji };

// The script Chinese text is written in: each has its own CJK face, so the same
// character is drawn the way readers of that script expect.
enum class HanScript { Traditional, Simplified };

// The installed face for `need` (its bold weight where one is installed), or
// empty when there is none. The one place the game's fonts are chosen.
FontFace FindFontFace(FontNeed need, bool bold = false);

// The faces of one Chinese script's text, each looked up once.
struct TextFonts {
  FontFace regular, bold;          // CJK: Latin and Chinese
  FontFace latin, latinBold;       // what the CJK face lacks
  FontFace emoji;
};

// The faces for text whose Chinese is in the script `chinese` names.
const TextFonts& SystemTextFonts(FontNeed chinese);

}  // namespace eng
