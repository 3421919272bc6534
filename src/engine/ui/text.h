#pragma once
// Text to pictures with SDL_ttf: Noto Sans CJK for Latin and Chinese, the
// colour emoji font for emoji runs (SDL_ttf has no fallback, so strings are
// split into runs per font). Glyph pictures are cached.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/text_fonts.h"
#include "engine/resources/resources.h"

namespace eng {

class Log;

// One laid-out character: where its picture sits relative to the text origin
// (pixels at the requested size, y up) and which part of the texture it uses.
// Origin: x at the alignment anchor (each line's left edge, centre or right edge),
// y at the top of the first line, so the lines lie below it (y < 0).
struct GlyphQuad {
  Vec2 min{0.0f}, max{0.0f};  // rectangle in pixels, y up; empty for spaces and line feeds
  Vec4 uvRect{0.0f};          // x, y, w, h in the texture (0..1, y from the top row)
  std::shared_ptr<Texture> texture;
  bool colored = false;  // emoji keep their own colours
};

struct TextLayout {
  // One per character: spaces and line feeds included with empty rectangles; emoji
  // joiners and variation selectors left out (they draw nothing of their own).
  std::vector<GlyphQuad> glyphs;
  Vec2 size{0.0f};                // extent of the whole block
  int lines = 0;                  // its lines, those a wrap broke included
};

class TextRasterizer {
 public:
  // Without fonts (a machine without them) every layout is empty and one line is logged.
  static std::unique_ptr<TextRasterizer> create(Log& log);
  virtual ~TextRasterizer() = default;
  // Lays out `utf8` (lines split at '\\n') at `pixelSize`, aligned -1 left, 0 centre, 1 right;
  // with a `wrapWidth` (pixels) above 0, longer lines break to it (line_breaks.h), each break a line feed.
  virtual TextLayout layout(const std::string& utf8, float pixelSize, int align, bool bold, float lineSpacing,
                            float wrapWidth = 0.0f) = 0;
  // The script Chinese characters are drawn in from now on (its own face of the CJK fonts).
  virtual void setHanScript(HanScript script) = 0;
};

}  // namespace eng
