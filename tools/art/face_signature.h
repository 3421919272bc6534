#pragma once
// What a player sees of a face at phone scale, reduced to a small grid of
// CIELAB colours for normal vision and for deuteranopia, so two faces can be
// compared by colour and by shape.
#include <array>

#include "image.h"

namespace art {

enum class Vision { Normal, Deutan };

class FaceSignature {
 public:
  static constexpr int kGrid = 32;

  // From a face picture (any size, square).
  static FaceSignature of(const bake::Image& face);

  // RMS over the grid of the colour difference (ΔE*ab) combined with the
  // difference of the luminance structure (lightness minus its local mean).
  static float distance(const FaceSignature& a, const FaceSignature& b, Vision vision);

 private:
  struct Lab {
    float L, a, b;
  };
  using Grid = std::array<Lab, kGrid * kGrid>;
  using Plane = std::array<float, kGrid * kGrid>;

  static Plane structureOf(const Grid& grid);

  Grid normal_{}, deutan_{};
  Plane normalStructure_{}, deutanStructure_{};
};

}  // namespace art
