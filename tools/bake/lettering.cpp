/*
 * Draws text by using the alpha of a rendered string as a stencil and filling a paint through it.
 * centred and fitted share place, which adds the outline and centres the result, while line and
 * paragraph work from a top left corner. wrap measures with the same rendering call that line
 * draws with, so a line chosen to fit is drawn at the width that was measured.
 */
#include "lettering.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

// Room around the ink so an outline is not cut off.
Image Padded(const Image& ink, int pad) {
  Image out(ink.width() + 2 * pad, ink.height() + 2 * pad);
  out.draw(ink, static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(ink.width()),
           static_cast<float>(ink.height()));
  return out;
}

}  // namespace

Box Lettering::place(Image& dst, const Image& ink, Vec2 centre, const Paint& paint, TextOutline outline) {
  // dilated cannot grow past its image, so the padding must exceed the outline width plus its
  // half-pixel soft rim.
  const int pad = static_cast<int>(std::ceil(outline.width)) + 2;
  const Image glyphs = Padded(ink, pad);
  // fillMask works on whole pixels, so the centre is rounded once here and outline and glyphs
  // share the same corner.
  const int x = static_cast<int>(std::lround(centre.x - static_cast<float>(glyphs.width()) * 0.5f));
  const int y = static_cast<int>(std::lround(centre.y - static_cast<float>(glyphs.height()) * 0.5f));
  // The outline goes first and also lies under the letters, so their soft edges blend into its
  // colour and not into the background.
  if (outline.width > 0.0f) dst.fillMask(glyphs.dilated(outline.width), x, y, Solid(outline.colour));
  dst.fillMask(glyphs, x, y, paint);
  // The box covers the ink without padding or outline. Ink of 40 by 20 centred at (100, 50) gives
  // 80, 40, 120, 60.
  return {static_cast<float>(x + pad), static_cast<float>(y + pad), static_cast<float>(x + pad + ink.width()),
          static_cast<float>(y + pad + ink.height())};
}

Box Lettering::centred(Image& dst, Font font, int pixels, const std::string& text, Vec2 centre, const Paint& paint,
                       TextOutline outline) {
  const Image ink = fonts_.ink(font, pixels, text);
  if (ink.width() == 0) return {centre.x, centre.y, centre.x, centre.y};
  return place(dst, ink, centre, paint, outline);
}

Box Lettering::fitted(Image& dst, Font font, int pixels, const std::string& text, Vec2 centre, float maxWidth,
                      const Paint& paint, TextOutline outline) {
  Image ink = fonts_.ink(font, pixels, text);
  if (ink.width() == 0) return {centre.x, centre.y, centre.x, centre.y};
  if (static_cast<float>(ink.width()) > maxWidth) {
    // Ink 300 wide with maxWidth 150 gets k = 0.5, and its height is halved too. The outline is
    // added after the scaling, so it keeps its thickness and reaches beyond maxWidth.
    const float k = maxWidth / static_cast<float>(ink.width());
    ink = ink.scaled(static_cast<int>(maxWidth), std::max(1, static_cast<int>(std::lround(static_cast<float>(ink.height()) * k))));
  }
  return place(dst, ink, centre, paint, outline);
}

float Lettering::line(Image& dst, Font font, int pixels, const std::string& text, Vec2 topLeft, const Paint& paint) {
  const Image glyphs = fonts_.text(font, pixels, text);
  // Text without a picture still reports a height, so callers stacking lines keep moving down.
  if (glyphs.width() == 0) return static_cast<float>(pixels);
  dst.fillMask(glyphs, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), paint);
  return static_cast<float>(glyphs.height());
}

namespace {

// Splits text into pieces a line may break after: words with their space,
// or single characters outside ASCII (Chinese needs no spaces to break).
std::vector<std::string> BreakPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::string word;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The first byte of a UTF-8 character tells its length, 0xE4 for example three bytes. The text
    // must be valid UTF-8, or characters are cut in the wrong places.
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string ch = text.substr(i, len);
    i += len;
    if (len > 1) {
      // Closing punctuation stays with the character before it.
      const bool closing = ch == "，" || ch == "。" || ch == "、" || ch == "！" || ch == "？" || ch == "：";
      if (!word.empty() && !closing) pieces.push_back(word), word.clear();
      word += ch;
      // The character is held back until the next one is seen, in case that is closing
      // punctuation: "你好，吗" becomes "你", "好，", "吗".
      if (!closing && i < text.size()) continue;
      pieces.push_back(word), word.clear();
      continue;
    }
    word += ch;
    if (ch == " ") pieces.push_back(word), word.clear();
  }
  if (!word.empty()) pieces.push_back(word);
  return pieces;
}

}  // namespace

std::vector<std::string> Lettering::wrap(Font font, int pixels, const std::string& text, float maxWidth) {
  std::vector<std::string> lines;
  std::string current;
  for (const std::string& piece : BreakPieces(text)) {
    const std::string candidate = current + piece;
    // A piece too wide on its own is still accepted on an empty line, so it sticks out instead of
    // being cut.
    if (!current.empty() && static_cast<float>(width(font, pixels, candidate)) > maxWidth) {
      lines.push_back(current);
      current = piece == " " ? "" : piece;
    } else {
      current = candidate;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

float Lettering::paragraph(Image& dst, Font font, int pixels, const std::string& text, Vec2 topLeft, float maxWidth,
                           float lineHeight, const Paint& paint) {
  float y = topLeft.y;
  for (const std::string& l : wrap(font, pixels, text, maxWidth)) {
    line(dst, font, pixels, l, Vec2(topLeft.x, y), paint);
    y += lineHeight;
  }
  // Each line counts a full lineHeight, the last included: three lines at 24 return 72, and empty
  // text returns 0.
  return y - topLeft.y;
}

int Lettering::width(Font font, int pixels, const std::string& text) { return fonts_.text(font, pixels, text).width(); }

}  // namespace bake
