#pragma once
// A rectangle of whole pixels (origin bottom left, `x1`, `y1` past the last
// pixel): what a pass draws into, and the scissor rectangles within it.
#include <algorithm>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return std::max(x1 - x0, 0); }
  int height() const { return std::max(y1 - y0, 0); }
  bool operator==(const PixelRect&) const = default;
  PixelRect intersected(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect united(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelRect grown(int by) const { return empty() ? *this : PixelRect{x0 - by, y0 - by, x1 + by, y1 + by}; }

  static PixelRect Whole(Vec2 size) { return {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}; }
  // The pixels a rectangle in shares of the size (0..1 across, `lo` to `hi`) touches.
  static PixelRect Covering(Vec2 lo, Vec2 hi, Vec2 size) {
    const Vec2 a = glm::floor(lo * size), b = glm::ceil(hi * size);
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)};
  }
};

// The parts of `whole` outside `hole`: below, above, left and right of it.
inline std::vector<PixelRect> PartsAround(const PixelRect& whole, const PixelRect& hole) {
  if (hole.empty()) return {whole};
  return {{whole.x0, whole.y0, whole.x1, hole.y0},
          {whole.x0, hole.y1, whole.x1, whole.y1},
          {whole.x0, hole.y0, hole.x0, hole.y1},
          {hole.x1, hole.y0, whole.x1, hole.y1}};
}

}  // namespace eng
