#pragma once
// Colour as players with the three common kinds of colour blindness see it:
// protanopia, deuteranopia and tritanopia at full severity, simulated in linear
// sRGB with the matrices of Machado, Oliveira and Fernandes (2009). Shared by
// the distinctness check and the contact sheets of the colour-blind faces.
#include <array>

#include "image.h"

namespace bake {

enum class Vision { Normal, Protan, Deutan, Tritan };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan};

// "normal vision", "protanopia", "deuteranopia", "tritanopia".
const char* VisionName(Vision vision);

float ToLinear(float srgb);
float ToSrgb(float linear);
// A colour in linear sRGB as seen in `vision`, clamped to the displayable range.
Rgba SeenLinear(Rgba linear, Vision vision);
// A picture (premultiplied sRGB, as Image holds it) as seen in `vision`.
Image Seen(const Image& picture, Vision vision);

}  // namespace bake
