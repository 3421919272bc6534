#pragma once
// The triangle stream of a UI text: six vertices per character, in the text's
// object space (reference units), as mesh modifiers expect it.
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace eng {

// Lays the glyphs (pixels, from TextRasterizer::layout) into `rect` (x, y, w, h in
// object space): aligned horizontally by the text's alignment, centred vertically.
// Per character: top left, top right, bottom right, bottom right, bottom left, top left.
std::vector<UiVertex> BuildTextStream(const TextLayout& layout, const UiText& text, const Vec4& rect,
                                      float unitsPerPixel);

}  // namespace eng
