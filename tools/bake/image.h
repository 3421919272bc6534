#pragma once
// A float RGBA picture with premultiplied alpha: the one surface every baked
// asset is drawn on, composited and saved from.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace bake {

using Vec2 = glm::vec2;
using Rgba = glm::vec4;  // straight (not premultiplied) colour, components 0..1

// Signed distance in pixels: negative inside, positive outside.
using Shape = std::function<float(Vec2)>;
// Straight colour at a point.
using Paint = std::function<Rgba(Vec2)>;

struct Box {
  float x0, y0, x1, y1;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Premultiplied pixel; row 0 at the top.
  Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Bilinear sample of premultiplied colour; transparent outside.
  Rgba sample(float x, float y) const;

  // Anti-aliased fill: coverage from the signed distance, so edges are exact
  // at any scale. `soft` widens the edge ramp (in pixels) for glows.
  void fill(const Shape& shape, const Paint& paint, float soft = 0.0f);
  void fill(const Shape& shape, Rgba colour, float soft = 0.0f);
  void fillIn(const Shape& shape, const Paint& paint, const Box& bounds, float soft = 0.0f);
  // Source over: draws `src` scaled to the rectangle (x, y, w, h).
  void draw(const Image& src, float x, float y, float w, float h, float opacity = 1.0f);
  // Draws `src` centred at (cx, cy) scaled to fit a box of side `fit`.
  void drawFitted(const Image& src, float cx, float cy, float fit, float opacity = 1.0f);
  // Paints `paint` through the alpha of `mask` placed at (x, y) unscaled.
  void fillMask(const Image& mask, int x, int y, const Paint& paint);
  // Multiplies colour (not alpha) by a factor per pixel.
  void shade(const std::function<float(Vec2)>& factor);
  void tint(Rgba colour, float amount);
  // Keeps only what lies inside the shape (anti-aliased).
  void clip(const Shape& shape);

  Image scaled(int width, int height) const;  // area average down, bilinear up
  Image blurred(float radius) const;         // gaussian of this sigma (three box passes when wide)
  Image alphaMask() const;                   // white with this picture's alpha
  Image dilated(float radius) const;         // alpha grown by a disc
  Box inkBounds(float threshold = 0.02f) const;
  Image cropped(const Box& box) const;

  bool savePng(const std::string& file) const;
  static Image loadPng(const std::string& file);
  static Image fromRgba8(const unsigned char* rgba, int width, int height, int pitch);

 private:
  Image gaussian(float sigma) const;

  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

// Paints.
Paint Solid(Rgba colour);
Paint Linear(Vec2 from, Rgba a, Vec2 to, Rgba b);
Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer);
Rgba Hex(unsigned rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);

}  // namespace bake
