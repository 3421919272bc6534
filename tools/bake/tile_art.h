#pragma once
// The tile itself: the ivory ground a picture sits on, the marked and hinted
// kinds of a face, the lacquered body and the tray tile.
#include "image.h"

namespace bake {

enum class Kind { Normal, Mask, Hint };

class TileArt {
 public:
  static constexpr int kFace = 256;    // face materials, square
  static constexpr int kSprite = 192;  // tray sprites, square

  // Ivory with a soft inner border, as the flat of a tile face.
  static Image ground();
  // The picture (drawn on a transparent kFace square) laid on the ground.
  static Image face(const Image& picture);
  // A face in the given kind: marked faces are darkened and outlined,
  // hinted faces brightened with a glowing rim.
  static Image kindOf(const Image& face, Kind kind);
  // The jade body; a blank face shows it whole, the bevels its corner colour.
  static Image body(Kind kind);
  // The face as a tile in the tray: a rounded tile with its picture.
  static Image traySprite(const Image& face);
  // The mark of a face outside the table: a quiet lozenge.
  static void neutralMark(Image& picture);
  // Jade at the body's edge: what the bevels and contact sheets show.
  static Rgba bodyColour();
};

}  // namespace bake
