#pragma once
// What a player sees of a face at phone scale, reduced to a small grid of
// CIELAB colours for normal vision and for each simulated colour blindness
// (protanopia, deuteranopia, tritanopia), so two faces can be compared by
// colour and by shape as each of them sees it.
#include <array>

#include "colour_vision.h"
#include "image.h"

namespace art {

using bake::Vision;
using bake::kVisions;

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
  // The face as one vision sees it.
  struct View {
    Grid colour{};
    Plane structure{};
  };

  static Plane structureOf(const Grid& grid);

  std::array<View, kVisions.size()> views_{};
};

}  // namespace art
