#pragma once
// The white pictograms on the round buttons (play, lock, speaker, house, ...),
// drawn from shapes so they stay crisp at any button size.
#include <string>

#include "font_book.h"
#include "image.h"
#include "lettering.h"

namespace bake {

class IconPainter {
 public:
  explicit IconPainter(Lettering& lettering) : lettering_(lettering) {}

  // Draws icon `name` ("hint", "lock_on", ...) centred at `c` in a box of side
  // `size`; `ink` is the pictogram colour, `cut` the colour of holes in it.
  // False if the name is unknown.
  bool draw(Image& img, const std::string& name, Vec2 c, float size, Rgba ink, Rgba cut);

 private:
  // The menu's pictograms, the play screen's, and the paging ones.
  bool menuIcon(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut);
  bool playIcon(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut);
  bool pageIcon(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut);
  void arrowHead(Image& img, Vec2 tip, Vec2 dir, float size, Rgba ink);
  void speaker(Image& img, Vec2 c, float s, Rgba ink);
  void padlock(Image& img, Vec2 c, float s, bool open, Rgba ink, Rgba cut);
  void circularArrow(Image& img, Vec2 c, float r, float from, float to, float width, Rgba ink);
  void chevrons(Image& img, Vec2 c, float s, int count, float direction, Rgba ink);
  void mahjongTile(Image& img, Vec2 c, float s);
  // A tile standing on a line over its faint reflection.
  void mirroredTile(Image& img, Vec2 c, float s, Rgba ink);
  void emoji(Image& img, const std::string& glyph, Vec2 c, float s);

  Lettering& lettering_;
};

}  // namespace bake
