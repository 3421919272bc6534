#include "colour_vision.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

using Matrix = std::array<float, 9>;

// Rows of linear RGB out from linear RGB in, severity 1.0.
const Matrix& MatrixOf(Vision vision) {
  static const Matrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  static const Matrix protan{0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f,
                             -0.003882f, -0.048116f, 1.051998f};
  static const Matrix deutan{0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f,
                             -0.011820f, 0.042940f, 0.968881f};
  static const Matrix tritan{1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f,
                             0.004733f, 0.691367f, 0.303900f};
  switch (vision) {
    case Vision::Protan: return protan;
    case Vision::Deutan: return deutan;
    case Vision::Tritan: return tritan;
    case Vision::Normal: break;
  }
  return identity;
}

}  // namespace

const char* VisionName(Vision vision) {
  switch (vision) {
    case Vision::Protan: return "protanopia";
    case Vision::Deutan: return "deuteranopia";
    case Vision::Tritan: return "tritanopia";
    case Vision::Normal: break;
  }
  return "normal vision";
}

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float ToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Rgba SeenLinear(Rgba c, Vision vision) {
  if (vision == Vision::Normal) return c;
  const Matrix& m = MatrixOf(vision);
  return {std::clamp(m[0] * c.r + m[1] * c.g + m[2] * c.b, 0.0f, 1.0f),
          std::clamp(m[3] * c.r + m[4] * c.g + m[5] * c.b, 0.0f, 1.0f),
          std::clamp(m[6] * c.r + m[7] * c.g + m[8] * c.b, 0.0f, 1.0f), c.a};
}

Image Seen(const Image& picture, Vision vision) {
  Image out = picture;
  if (vision == Vision::Normal) return out;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      Rgba& p = out.at(x, y);
      if (p.a <= 0.0f) continue;
      const Rgba linear(ToLinear(p.r / p.a), ToLinear(p.g / p.a), ToLinear(p.b / p.a), 1.0f);
      const Rgba seen = SeenLinear(linear, vision);
      p = Rgba(ToSrgb(seen.r) * p.a, ToSrgb(seen.g) * p.a, ToSrgb(seen.b) * p.a, p.a);
    }
  return out;
}

}  // namespace bake
