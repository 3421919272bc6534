#include "emoji_painter.h"

#include "shapes.h"
#include "tile_art.h"

namespace bake {

namespace {

// Each face is a different kind of thing with its own outline, so faces stay
// apart when red and green look alike. Near twins (two red round fruits, two
// similar leaves) are avoided; the two plant faces that are never dealt
// ("plmat_41", "plmat_42") take the closest relatives.
const std::map<std::string, std::string>& Table() {
  static const std::map<std::string, std::string> table{
      {"frpng_01", "🍎"}, {"frpng_02", "🍐"}, {"frpng_03", "🍊"}, {"frpng_04", "🍋"}, {"frpng_05", "🍌"},
      {"frpng_06", "🍉"}, {"frpng_07", "🍇"}, {"frpng_08", "🍓"}, {"frpng_09", "🫐"}, {"frpng_10", "🍒"},
      {"frpng_11", "🍑"}, {"frpng_12", "🍍"}, {"frpng_13", "🥥"}, {"frpng_14", "🥝"}, {"frpng_15", "🍆"},
      {"frpng_16", "🥑"}, {"frpng_17", "🥦"}, {"frpng_18", "🌶"}, {"frpng_19", "🌽"}, {"frpng_20", "🥕"},
      {"frpng_21", "🧄"}, {"frpng_22", "🧅"}, {"frpng_23", "🥔"}, {"frpng_25", "🍄"}, {"frpng_26", "🥜"},
      {"frpng_27", "🌰"}, {"frpng_28", "🥭"}, {"frpng_29", "🍈"}, {"frpng_30", "🥒"}, {"frpng_31", "🫑"},
      {"frpng_32", "🫒"}, {"frpng_34", "🫛"}, {"frpng_35", "🍠"}, {"frpng_36", "🥬"},
      {"plmat_01", "🌸"}, {"plmat_02", "🌹"}, {"plmat_03", "🌺"}, {"plmat_04", "🌻"}, {"plmat_07", "🌼"},
      {"plmat_09", "🌷"}, {"plmat_10", "💐"}, {"plmat_11", "🪻"}, {"plmat_12", "🥕"}, {"plmat_13", "🏵"},
      {"plmat_14", "🥀"}, {"plmat_15", "🪷"}, {"plmat_16", "🌱"}, {"plmat_17", "🪴"}, {"plmat_18", "🌲"},
      {"plmat_19", "🌳"}, {"plmat_20", "🌴"}, {"plmat_21", "🌵"}, {"plmat_22", "🌾"}, {"plmat_23", "🌿"},
      {"plmat_25", "🍀"}, {"plmat_26", "🍁"}, {"plmat_27", "🍂"}, {"plmat_28", "🍃"}, {"plmat_29", "🎋"},
      {"plmat_30", "🎍"}, {"plmat_32", "🪺"}, {"plmat_34", "🪵"}, {"plmat_35", "🎃"}, {"plmat_36", "🍄"},
      {"plmat_37", "🌰"}, {"plmat_38", "🫚"}, {"plmat_39", "🌽"}, {"plmat_40", "🌶"}, {"plmat_41", "☘"},
      {"plmat_42", "🪹"}};
  return table;
}

}  // namespace

const std::string& EmojiPainter::emojiFor(const std::string& name) {
  static const std::string none;
  auto it = Table().find(name);
  return it == Table().end() ? none : it->second;
}

Image EmojiPainter::picture(const std::string& name) {
  Image img(TileArt::kFace, TileArt::kFace);
  const std::string& glyph = emojiFor(name);
  const Image emoji = glyph.empty() ? Image() : fonts_.emoji(glyph);
  if (emoji.width() == 0) {
    TileArt::neutralMark(img);
    return img;
  }
  const float c = TileArt::kFace * 0.5f, fit = 184.0f;
  Image shadow(TileArt::kFace, TileArt::kFace);
  shadow.drawFitted(emoji.alphaMask(), c, c + 6.0f, fit);
  shadow = shadow.blurred(5.0f);
  shadow.shade([](Vec2) { return 0.0f; });
  img.draw(shadow, 0, 0, TileArt::kFace, TileArt::kFace, 0.28f);
  img.drawFitted(emoji, c, c, fit);
  return img;
}

}  // namespace bake
