#include "face_signature.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The border of the tile is the same on every face; compare what lies inside.
constexpr float kCropFraction = 0.06f;
// Blur at grid scale: a shift of a pixel or two on the full face is forgiven.
constexpr float kGridBlur = 0.6f;
// Radius of the local mean the structure term subtracts, in grid cells.
constexpr float kStructureBlur = 3.0f;

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

// Linear sRGB under deuteranopia: Machado, Oliveira and Fernandes (2009), severity 1.0.
bake::Rgba Deuteranopia(bake::Rgba c) {
  return {std::clamp(0.367322f * c.r + 0.860646f * c.g - 0.227968f * c.b, 0.0f, 1.0f),
          std::clamp(0.280085f * c.r + 0.672501f * c.g + 0.047413f * c.b, 0.0f, 1.0f),
          std::clamp(-0.011820f * c.r + 0.042940f * c.g + 0.968881f * c.b, 0.0f, 1.0f), 1.0f};
}

}  // namespace

FaceSignature FaceSignature::of(const bake::Image& face) {
  const float w = static_cast<float>(face.width()), h = static_cast<float>(face.height());
  const bake::Image inner =
      face.cropped({w * kCropFraction, h * kCropFraction, w * (1.0f - kCropFraction), h * (1.0f - kCropFraction)});
  const bake::Image small = inner.scaled(kGrid, kGrid).blurred(kGridBlur);
  FaceSignature sig;
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) {
      const bake::Rgba p = small.at(x, y);
      // On white where the face is transparent, as light as the ivory ground.
      const float a = p.a;
      const bake::Rgba srgb(p.r + (1.0f - a), p.g + (1.0f - a), p.b + (1.0f - a), 1.0f);
      const bake::Rgba lin(ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b), 1.0f);
      for (Vision v : {Vision::Normal, Vision::Deutan}) {
        const bake::Rgba c = v == Vision::Normal ? lin : Deuteranopia(lin);
        const float X = (0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b) / 0.95047f;
        const float Y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        const float Z = (0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b) / 1.08883f;
        const float fx = LabF(X), fy = LabF(Y), fz = LabF(Z);
        const Lab lab{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
        (v == Vision::Normal ? sig.normal_ : sig.deutan_)[static_cast<size_t>(y) * kGrid + x] = lab;
      }
    }
  sig.normalStructure_ = structureOf(sig.normal_);
  sig.deutanStructure_ = structureOf(sig.deutan_);
  return sig;
}

FaceSignature::Plane FaceSignature::structureOf(const Grid& grid) {
  bake::Image lightness(kGrid, kGrid);
  for (int i = 0; i < kGrid * kGrid; ++i) lightness.at(i % kGrid, i / kGrid) = bake::Rgba(grid[i].L / 100.0f);
  const bake::Image mean = lightness.blurred(kStructureBlur);
  Plane out{};
  for (int i = 0; i < kGrid * kGrid; ++i) out[i] = grid[i].L - 100.0f * mean.at(i % kGrid, i / kGrid).r;
  return out;
}

float FaceSignature::distance(const FaceSignature& a, const FaceSignature& b, Vision vision) {
  const Grid& ga = vision == Vision::Normal ? a.normal_ : a.deutan_;
  const Grid& gb = vision == Vision::Normal ? b.normal_ : b.deutan_;
  const Plane& sa = vision == Vision::Normal ? a.normalStructure_ : a.deutanStructure_;
  const Plane& sb = vision == Vision::Normal ? b.normalStructure_ : b.deutanStructure_;
  double colour = 0.0, structure = 0.0;
  for (size_t i = 0; i < ga.size(); ++i) {
    const float dL = ga[i].L - gb[i].L, da = ga[i].a - gb[i].a, db = ga[i].b - gb[i].b;
    colour += dL * dL + da * da + db * db;
    const float ds = sa[i] - sb[i];
    structure += ds * ds;
  }
  const double n = static_cast<double>(ga.size());
  return static_cast<float>(std::sqrt((colour / n + structure / n) * 0.5));
}

}  // namespace art
