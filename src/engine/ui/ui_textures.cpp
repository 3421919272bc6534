#include "engine/ui/ui_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

constexpr int kSize = 64;

// A white texture whose alpha at each pixel is `alpha(distance from the centre in radii)`.
std::shared_ptr<Texture> RadialTexture(const std::function<float(float)>& alpha) {
  auto t = std::make_shared<Texture>();
  t->width = t->height = kSize;
  t->rgba.assign(kSize * kSize * 4, 255);
  const float half = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      t->rgba[(y * kSize + x) * 4 + 3] = static_cast<unsigned char>(std::clamp(alpha(d), 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return t;
}

}  // namespace

const std::shared_ptr<Texture>& RoundedCornerTexture() {
  // One pixel of soft edge at the disc's rim.
  static const std::shared_ptr<Texture> texture =
      RadialTexture([](float d) { return (1.0f - d) * kSize * 0.5f + 0.5f; });
  return texture;
}

const std::shared_ptr<Texture>& SoftDotTexture() {
  static const std::shared_ptr<Texture> texture = RadialTexture([](float d) {
    const float r = std::min(1.0f, d);
    return (1.0f - r) * (1.0f - r);
  });
  return texture;
}

}  // namespace eng
