/*
 * Cuts a triangle by the left, right, bottom and top edges of a rectangle in turn, each pass
 * feeding its polygon to the next, and appends what remains as triangles. A triangle wholly inside
 * skips the passes and is copied unchanged. When fewer than three corners survive, nothing is
 * appended.
 */
#include "engine/ui/ui_clip.h"

namespace eng {

namespace {

UiDrawVertex Lerp(const UiDrawVertex& a, const UiDrawVertex& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t)};
}

// One Sutherland–Hodgman pass: keeps the side where `side(p)` >= 0.
template <class Side>
std::vector<UiDrawVertex> ClipAgainst(const std::vector<UiDrawVertex>& polygon, Side side) {
  std::vector<UiDrawVertex> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const UiDrawVertex& a = polygon[i];
    const UiDrawVertex& b = polygon[(i + 1) % polygon.size()];
    const float da = side(a.position), db = side(b.position);
    if (da >= 0.0f) out.push_back(a);
    // The signs differ here, so da - db is not zero: da = 3 and db = -1 cut at t = 0.75 on the way
    // from a to b.
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Lerp(a, b, da / (da - db)));
  }
  return out;
}

}  // namespace

void AppendClipped(const UiDrawVertex (&triangle)[3], const ClipRect& clip, std::vector<UiDrawVertex>& out) {
  if (Inside(clip, triangle[0].position) && Inside(clip, triangle[1].position) && Inside(clip, triangle[2].position)) {
    for (const UiDrawVertex& v : triangle) out.push_back(v);
    return;
  }
  std::vector<UiDrawVertex> polygon(std::begin(triangle), std::end(triangle));
  polygon = ClipAgainst(polygon, [&](Vec2 p) { return p.x - clip.x; });
  polygon = ClipAgainst(polygon, [&](Vec2 p) { return clip.z - p.x; });
  polygon = ClipAgainst(polygon, [&](Vec2 p) { return p.y - clip.y; });
  polygon = ClipAgainst(polygon, [&](Vec2 p) { return clip.w - p.y; });
  // The clipped polygon stays convex, so a fan from corner 0 covers it: five corners give three
  // triangles.
  for (size_t i = 1; i + 1 < polygon.size(); ++i) out.insert(out.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

}  // namespace eng
