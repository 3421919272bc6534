#pragma once
// The fruit and plant faces: one colour emoji each, centred on the tile with
// a soft shadow, chosen to stay apart in shape as well as colour.
#include <map>
#include <string>

#include "font_book.h"
#include "image.h"

namespace bake {

class EmojiPainter {
 public:
  explicit EmojiPainter(FontBook& fonts) : fonts_(fonts) {}

  // The picture for a fruit or plant name on a transparent TileArt::kFace square.
  Image picture(const std::string& name);
  // The emoji drawn for a name, or "" for the neutral mark.
  static const std::string& emojiFor(const std::string& name);

 private:
  FontBook& fonts_;
};

}  // namespace bake
