#pragma once
// Clipping UI triangles to a window rectangle (scroll views show their content only inside).
#include <vector>

#include "engine/ui/ui.h"

namespace eng {

// A pixel rectangle as (x0, y0, x1, y1).
using ClipRect = Vec4;
constexpr ClipRect kNoClip{-1e30f, -1e30f, 1e30f, 1e30f};

inline ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  return ClipRect(glm::max(Vec2(a), Vec2(b)), glm::min(Vec2(a.z, a.w), Vec2(b.z, b.w)));
}
// The window rectangle of a UI element as a clip rectangle.
inline ClipRect ScreenClip(const UiRect& rect) {
  const Vec4 r = rect.screenRect();
  return ClipRect(r.x, r.y, r.x + r.z, r.y + r.w);
}
inline bool Inside(const ClipRect& r, const Vec2& p) { return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w; }

// Appends the part of the triangle inside `clip` to `out` as triangles, with
// texture coordinates and colours interpolated along the cut edges.
void AppendClipped(const UiDrawVertex (&triangle)[3], const ClipRect& clip, std::vector<UiDrawVertex>& out);

}  // namespace eng
