/*
 * Composites pictures in premultiplied float colour. The fills ask a shape for the distance to its
 * edge at each pixel centre, turn it into coverage, scale the paint's straight alpha by it,
 * premultiply, and lay the result source-over on the pixels. Pictures passed to draw are
 * premultiplied already, so opacity scales all four channels at once. Resizing, blurring, growing
 * and cropping return a new image, while fills, shade, tint and clip change this one in place.
 * 8-bit data holds straight colour, so fromRgba8 multiplies alpha in and savePng divides it out
 * again.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

namespace bake {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Rgba Premultiply(Rgba c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Coverage of a pixel whose centre lies `d` pixels from the edge.
float Coverage(float d, float soft) {
  // A hard edge still ramps over one pixel: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
  if (soft <= 0.0f) return Clamp01(0.5f - d);
  // The ramp is soft + 1 pixels wide and centred on the edge. With soft = 3 it runs from full at d
  // = -2 to nothing at d = 2, and the smoothstep below eases both ends, so d = 1 gives t = 0.25
  // and a coverage of about 0.16.
  const float t = Clamp01((soft * 0.5f + 0.5f - d) / (soft + 1.0f));
  return t * t * (3.0f - 2.0f * t);
}

// One axis of a separable resampling with a tent filter as wide as the
// scale step, so shrinking averages and growing interpolates.
std::vector<Rgba> Resample(const std::vector<Rgba>& src, int srcLen, int lines, int dstLen, bool alongX, int srcW) {
  const float scale = static_cast<float>(srcLen) / static_cast<float>(dstLen);
  // Never narrower than one source pixel each way, or enlarging would leave gaps between the taps
  // instead of blending neighbours.
  const float support = std::max(1.0f, scale);
  std::vector<Rgba> out(static_cast<size_t>(dstLen) * lines, Rgba(0.0f));
  for (int d = 0; d < dstLen; ++d) {
    // Maps pixel centres to pixel centres. Shrinking 4 to 2, d = 0 lands on 0.5 with support 2, so
    // sources -1, 0, 1, 2 weigh 0.25, 0.75, 0.75, 0.25.
    const float centre = (static_cast<float>(d) + 0.5f) * scale - 0.5f;
    const int s0 = static_cast<int>(std::floor(centre - support));
    const int s1 = static_cast<int>(std::ceil(centre + support));
    std::vector<std::pair<int, float>> taps;
    float total = 0.0f;
    for (int s = s0; s <= s1; ++s) {
      const float w = std::max(0.0f, 1.0f - std::abs(static_cast<float>(s) - centre) / support);
      if (w <= 0.0f) continue;
      // A tap beyond the border reads the edge pixel but keeps its weight, so borders do not fade
      // to transparent.
      taps.emplace_back(std::clamp(s, 0, srcLen - 1), w);
      total += w;
    }
    for (int line = 0; line < lines; ++line) {
      Rgba acc(0.0f);
      for (auto [s, w] : taps) acc += w * (alongX ? src[static_cast<size_t>(line) * srcW + s] : src[static_cast<size_t>(s) * srcW + line]);
      // The output is packed with its own row width: dstLen when resampling rows, lines when
      // resampling columns.
      const size_t at = alongX ? static_cast<size_t>(line) * dstLen + d : static_cast<size_t>(d) * lines + line;
      out[at] = acc / total;
    }
  }
  return out;
}

// A running box average along one axis, edges clamped.
void BoxPass(std::vector<Rgba>& px, int w, int h, int radius, bool alongX) {
  if (radius <= 0) return;
  const int len = alongX ? w : h, lines = alongX ? h : w;
  std::vector<Rgba> line(len);
  auto idx = [&](int l, int i) { return alongX ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l; };
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    // The results overwrite px, so the window has to read from an untouched copy of the line.
    for (int i = 0; i < len; ++i) line[i] = px[idx(l, i)];
    Rgba acc(0.0f);
    // Fills the window for i = 0. With radius 2 the first pixel counts three times, for itself and
    // the two places before the edge.
    for (int k = -radius; k <= radius; ++k) acc += line[std::clamp(k, 0, len - 1)];
    for (int i = 0; i < len; ++i) {
      px[idx(l, i)] = acc * norm;
      // Slides the window by one: the pixel entering on the right is added and the one leaving on
      // the left dropped, so the cost does not grow with the radius.
      acc += line[std::min(i + radius + 1, len - 1)] - line[std::max(i - radius, 0)];
    }
  }
}

}  // namespace

Image::Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Rgba(0.0f)) {}

Rgba Image::sample(float x, float y) const {
  // Pixel centres lie at half coordinates, so this shift makes sample(0.5, 0.5) return pixel (0,
  // 0) unblended.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto px = [&](int xi, int yi) {
    if (xi < 0 || yi < 0 || xi >= width_ || yi >= height_) return Rgba(0.0f);
    return at(xi, yi);
  };
  return (px(x0, y0) * (1 - fx) + px(x0 + 1, y0) * fx) * (1 - fy) + (px(x0, y0 + 1) * (1 - fx) + px(x0 + 1, y0 + 1) * fx) * fy;
}

void Image::fill(const Shape& shape, const Paint& paint, float soft) {
  fillIn(shape, paint, {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}, soft);
}

void Image::fill(const Shape& shape, Rgba colour, float soft) { fill(shape, Solid(colour), soft); }

void Image::fillIn(const Shape& shape, const Paint& paint, const Box& b, float soft) {
  // The box is widened to whole pixels and cut to the picture. Nothing outside it is painted, so
  // it must also cover the soft ramp around the shape.
  const int x0 = std::max(0, static_cast<int>(b.x0)), y0 = std::max(0, static_cast<int>(b.y0));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1))), y1 = std::min(height_, static_cast<int>(std::ceil(b.y1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float cov = Coverage(shape(p), soft);
      if (cov <= 0.0f) continue;
      Rgba c = paint(p);
      // Coverage goes into the straight alpha before premultiplying, so colour and alpha shrink
      // together and edges get no dark or bright fringe.
      c.a *= cov;
      const Rgba s = Premultiply(c);
      Rgba& d = at(x, y);
      d = s + d * (1.0f - s.a);
    }
}

void Image::draw(const Image& src, float x, float y, float w, float h, float opacity) {
  const int tw = std::max(1, static_cast<int>(std::lround(w))), th = std::max(1, static_cast<int>(std::lround(h)));
  // At equal size the pixels are taken as they are, without a pass through the resampling filter.
  const Image fitted = (tw == src.width_ && th == src.height_) ? src : src.scaled(tw, th);
  const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  for (int j = 0; j < th; ++j)
    for (int i = 0; i < tw; ++i) {
      const int dx = ox + i, dy = oy + j;
      if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      const Rgba s = fitted.at(i, j) * opacity;
      Rgba& d = at(dx, dy);
      d = s + d * (1.0f - s.a);
    }
}

void Image::drawFitted(const Image& src, float cx, float cy, float fit, float opacity) {
  // The longer side decides: a 200 by 100 picture with fit 50 gets k = 0.25 and is drawn 50 by 25.
  const float k = fit / static_cast<float>(std::max(src.width_, src.height_));
  const float w = static_cast<float>(src.width_) * k, h = static_cast<float>(src.height_) * k;
  draw(src, cx - w * 0.5f, cy - h * 0.5f, w, h, opacity);
}

// Only the mask's alpha counts, not its colour. The paint is asked at destination coordinates, so
// a gradient is laid out on the target picture and not on the mask.
void Image::fillMask(const Image& mask, int x, int y, const Paint& paint) {
  for (int j = 0; j < mask.height_; ++j)
    for (int i = 0; i < mask.width_; ++i) {
      const int dx = x + i, dy = y + j;
      if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      const float a = mask.at(i, j).a;
      if (a <= 0.0f) continue;
      Rgba c = paint(Vec2(static_cast<float>(dx) + 0.5f, static_cast<float>(dy) + 0.5f));
      c.a *= a;
      const Rgba s = Premultiply(c);
      Rgba& d = at(dx, dy);
      d = s + d * (1.0f - s.a);
    }
}

void Image::shade(const std::function<float(Vec2)>& factor) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgba& d = at(x, y);
      const float f = factor(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // A premultiplied channel may not exceed its alpha, so a factor above 1 brightens up to full
      // colour and stops there.
      d.r = std::min(d.a, d.r * f);
      d.g = std::min(d.a, d.g * f);
      d.b = std::min(d.a, d.b * f);
    }
}

void Image::tint(Rgba colour, float amount) {
  // The target colour is multiplied by each pixel's own alpha, which keeps the pixel premultiplied
  // and its transparency unchanged. An amount of 0 changes nothing and 1 gives a flat silhouette;
  // the alpha of colour is ignored.
  for (Rgba& d : pixels_) {
    d.r += (colour.r * d.a - d.r) * amount;
    d.g += (colour.g * d.a - d.g) * amount;
    d.b += (colour.b * d.a - d.b) * amount;
  }
}

void Image::clip(const Shape& shape) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) at(x, y) *= Coverage(shape(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 0.0f);
}

Image Image::scaled(int width, int height) const {
  // Rows first, giving a picture of the new width and old height; the second pass therefore reads
  // it with the new width as its stride.
  std::vector<Rgba> horizontal = Resample(pixels_, width_, height_, width, true, width_);
  Image out(width, height);
  out.pixels_ = Resample(horizontal, height_, width, height, false, width);
  return out;
}

Image Image::blurred(float radius) const {
  // Box widths come in whole pixels, which is too coarse a step for small blurs, so those use the
  // real kernel. A radius of zero or less ends up there too and returns a plain copy.
  if (radius < 4.0f) return gaussian(radius);
  Image out = *this;
  // Three box passes of this width have the spread of a gaussian of that sigma.
  const int box = std::max(0, static_cast<int>(std::lround((std::sqrt(4.0f * radius * radius + 1.0f) - 1.0f) * 0.5f)));
  // Radius 10 gives box = 10, a window of 21 pixels. Repeating the flat average three times rounds
  // it towards a bell curve.
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(out.pixels_, width_, height_, box, true);
    BoxPass(out.pixels_, width_, height_, box, false);
  }
  return out;
}

Image Image::gaussian(float sigma) const {
  if (sigma <= 0.0f) return *this;
  // The bell is cut at three sigmas, where little weight is left: sigma 2 gives r = 6 and 13 taps.
  const int r = static_cast<int>(std::ceil(3.0f * sigma));
  std::vector<float> kernel;
  float total = 0.0f;
  for (int k = -r; k <= r; ++k) {
    kernel.push_back(std::exp(-0.5f * static_cast<float>(k * k) / (sigma * sigma)));
    total += kernel.back();
  }
  // Makes the cut-off weights sum to 1, so flat areas keep their value.
  for (float& k : kernel) k /= total;
  Image across(width_, height_), out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgba acc(0.0f);
      for (int k = -r; k <= r; ++k) acc += kernel[k + r] * at(std::clamp(x + k, 0, width_ - 1), y);
      across.at(x, y) = acc;
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgba acc(0.0f);
      for (int k = -r; k <= r; ++k) acc += kernel[k + r] * across.at(x, std::clamp(y + k, 0, height_ - 1));
      out.at(x, y) = acc;
    }
  return out;
}

Image Image::alphaMask() const {
  Image out(width_, height_);
  // Alpha in all four channels is white in premultiplied form.
  for (size_t i = 0; i < pixels_.size(); ++i) out.pixels_[i] = Rgba(pixels_[i].a);
  return out;
}

Image Image::dilated(float radius) const {
  Image out(width_, height_);
  // Reaches far enough for the soft rim of the disc. With radius 2, offsets at distance 1.5 or
  // less weigh 1, distance 2 weighs 0.5 and distance 2.5 nothing.
  const int r = static_cast<int>(std::ceil(radius + 0.5f));
  std::vector<std::pair<Vec2, float>> disc;
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      const float w = Clamp01(radius + 0.5f - std::hypot(static_cast<float>(i), static_cast<float>(j)));
      if (w > 0.0f) disc.emplace_back(Vec2(static_cast<float>(i), static_cast<float>(j)), w);
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float a = 0.0f;
      for (const auto& [o, w] : disc) {
        const int sx = x + static_cast<int>(o.x), sy = y + static_cast<int>(o.y);
        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
        // The strongest neighbour wins instead of a sum, so overlapping neighbours do not pile up.
        // The output keeps the input's size, so growth past the border is lost unless the caller
        // adds room first.
        a = std::max(a, at(sx, sy).a * w);
        if (a >= 1.0f) break;
      }
      out.at(x, y) = Rgba(a);
    }
  return out;
}

Box Image::inkBounds(float threshold) const {
  // Starts inside out, so the first inked pixel sets all four sides. The right and bottom sides
  // are exclusive, hence the x + 1 and y + 1 below.
  Box b{static_cast<float>(width_), static_cast<float>(height_), 0.0f, 0.0f};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y).a > threshold) {
        b.x0 = std::min(b.x0, static_cast<float>(x));
        b.y0 = std::min(b.y0, static_cast<float>(y));
        b.x1 = std::max(b.x1, static_cast<float>(x + 1));
        b.y1 = std::max(b.y1, static_cast<float>(y + 1));
      }
  // A blank picture yields a one-pixel box, not an inverted one.
  if (b.x1 <= b.x0) return {0.0f, 0.0f, 1.0f, 1.0f};
  return b;
}

Image Image::cropped(const Box& box) const {
  const int x0 = static_cast<int>(box.x0), y0 = static_cast<int>(box.y0);
  // The result has at least one pixel each way, and parts of the box outside the picture stay
  // transparent.
  const int w = std::max(1, static_cast<int>(box.x1) - x0), h = std::max(1, static_cast<int>(box.y1) - y0);
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x0 + x < width_ && y0 + y < height_ && x0 + x >= 0 && y0 + y >= 0) out.at(x, y) = at(x0 + x, y0 + y);
  return out;
}

bool Image::savePng(const std::string& file) const {
  std::vector<unsigned char> bytes(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba p = pixels_[i];
    const float a = Clamp01(p.a);
    // Undoes the premultiplication: half-transparent red held as (0.5, 0, 0, 0.5) is written as
    // 255, 0, 0, 128. Zero alpha gives black instead of a division by zero.
    const float inv = a > 0.0f ? 1.0f / a : 0.0f;
    const float c[4] = {p.r * inv, p.g * inv, p.b * inv, a};
    for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<unsigned char>(std::lround(Clamp01(c[k]) * 255.0f));
  }
  // The surface borrows the memory of bytes without copying it, so the vector must live until the
  // surface is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

Image Image::fromRgba8(const unsigned char* rgba, int width, int height, int pitch) {
  Image out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pitch is in bytes and may be larger than width * 4, since surface rows can be padded.
      const unsigned char* p = rgba + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
      out.at(x, y) = Premultiply(Rgba(p[0], p[1], p[2], p[3]) / 255.0f);
    }
  return out;
}

Image Image::loadPng(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  // A failed load returns an image of size 0 by 0, which callers can recognise by its width.
  if (!loaded) return {};
  // Converting first lets fromRgba8 rely on the byte order R, G, B, A whatever the file held.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {};
  Image out = fromRgba8(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_FreeSurface(rgba);
  return out;
}

Paint Solid(Rgba colour) {
  return [colour](Vec2) { return colour; };
}

Paint Linear(Vec2 from, Rgba a, Vec2 to, Rgba b) {
  const Vec2 axis = to - from;
  // The floor avoids dividing by zero when both ends coincide; the paint is then colour a
  // throughout.
  const float len2 = std::max(1e-6f, axis.x * axis.x + axis.y * axis.y);
  return [=](Vec2 p) {
    const Vec2 d = p - from;
    // Projects the point onto the axis and holds the end colours beyond it. From (150, 100) to
    // (150, 180), a point at y = 140 gives 40 * 80 / 6400 = 0.5.
    return Mix(a, b, Clamp01((d.x * axis.x + d.y * axis.y) / len2));
  };
}

Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
  return [=](Vec2 p) { return Mix(inner, outer, Clamp01(std::hypot(p.x - centre.x, p.y - centre.y) / radius)); };
}

Rgba Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Blends alpha along with colour and does not clamp t, so the gradients above clamp it themselves.
Rgba Mix(Rgba a, Rgba b, float t) { return a + (b - a) * t; }

}  // namespace bake
