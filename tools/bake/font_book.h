#pragma once
// The open fonts the art is lettered with, opened once per size and shared by
// the baking threads (FreeType calls are serialised).
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "image.h"

struct _TTF_Font;

namespace bake {

enum class Font {
  SansCjkBold,     // Noto Sans CJK TC: English and Traditional Chinese UI text
  SansCjkBoldSimplified,  // Noto Sans CJK SC: Simplified Chinese UI text
  SansCjkRegular,
  SerifCjkBold,    // Noto Serif CJK TC: the mahjong characters
  SerifBold,       // Noto Serif: corner numerals
  SansBold,        // Noto Sans: bonus numbers
  Emoji,           // Noto Color Emoji, one bitmap size
};

class FontBook {
 public:
  FontBook();
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // White text with its alpha, rendered at `pixels` size; empty on failure.
  Image text(Font font, int pixels, const std::string& utf8);
  // The text's alpha cropped to its ink.
  Image ink(Font font, int pixels, const std::string& utf8);
  // A colour emoji cropped to its ink, at the font's only bitmap size.
  Image emoji(const std::string& utf8);

 private:
  _TTF_Font* open(Font font, int pixels);

  std::mutex mutex_;
  std::map<std::pair<Font, int>, _TTF_Font*> open_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace bake
