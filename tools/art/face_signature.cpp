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

float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

size_t Slot(Vision vision) { return static_cast<size_t>(vision); }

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
      const bake::Rgba lin(bake::ToLinear(p.r + (1.0f - a)), bake::ToLinear(p.g + (1.0f - a)),
                           bake::ToLinear(p.b + (1.0f - a)), 1.0f);
      for (Vision v : kVisions) {
        const bake::Rgba c = bake::SeenLinear(lin, v);
        const float X = (0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b) / 0.95047f;
        const float Y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        const float Z = (0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b) / 1.08883f;
        const float fx = LabF(X), fy = LabF(Y), fz = LabF(Z);
        sig.views_[Slot(v)].colour[static_cast<size_t>(y) * kGrid + x] = {116.0f * fy - 16.0f, 500.0f * (fx - fy),
                                                                          200.0f * (fy - fz)};
      }
    }
  for (View& view : sig.views_) view.structure = structureOf(view.colour);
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
  const View& va = a.views_[Slot(vision)];
  const View& vb = b.views_[Slot(vision)];
  double colour = 0.0, structure = 0.0;
  for (size_t i = 0; i < va.colour.size(); ++i) {
    const Lab& p = va.colour[i];
    const Lab& q = vb.colour[i];
    const float dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    colour += dL * dL + da * da + db * db;
    const float ds = va.structure[i] - vb.structure[i];
    structure += ds * ds;
  }
  const double n = static_cast<double>(va.colour.size());
  return static_cast<float>(std::sqrt((colour / n + structure / n) * 0.5));
}

}  // namespace art
