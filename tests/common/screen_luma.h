#pragma once
// Brightness and colour of part of a screenshot, for the screen tests: a plain
// card is flat, text and pictures spread the values.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace screentest {

struct Luma {
  float mean = -1.0f;
  float spread = -1.0f;  // standard deviation: high where there is a picture or text
};

// Brightness of a rectangle given as fractions of the picture, top down.
inline Luma LumaOf(const std::string& file, float x0, float y0, float x1, float y1) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  double sum = 0.0, squares = 0.0;
  int count = 0;
  for (int y = static_cast<int>(y0 * rgba->h); y < static_cast<int>(y1 * rgba->h); ++y)
    for (int x = static_cast<int>(x0 * rgba->w); x < static_cast<int>(x1 * rgba->w); ++x, ++count) {
      const auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
      const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += luma;
      squares += luma * luma;
    }
  SDL_FreeSurface(rgba);
  if (!count) return {};
  const double mean = sum / count;
  return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)))};
}

// Mean colour (0..255 per channel) of a square of `half` pixels about (x, y), given top down.
struct Rgb {
  float r = -1.0f, g = -1.0f, b = -1.0f;
  // How gold: red and green well above blue.
  float goldness() const { return r + g - 2.0f * b; }
};

inline Rgb ColourAround(const std::string& file, int x, int y, int half) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  double sum[3] = {0.0, 0.0, 0.0};
  int count = 0;
  for (int py = std::max(0, y - half); py <= std::min(rgba->h - 1, y + half); ++py)
    for (int px = std::max(0, x - half); px <= std::min(rgba->w - 1, x + half); ++px, ++count) {
      const auto* p = static_cast<const unsigned char*>(rgba->pixels) + py * rgba->pitch + px * 4;
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
    }
  SDL_FreeSurface(rgba);
  if (!count) return {};
  return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
}

}  // namespace screentest
