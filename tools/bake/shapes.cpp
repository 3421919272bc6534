#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace bake::shapes {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / std::max(1e-6f, glm::dot(ba, ba)), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Ellipse(Vec2 centre, float rx, float ry) {
  // Scaled circle distance: exact enough for edges a pixel wide.
  return [=](Vec2 p) {
    const Vec2 q = (p - centre) / Vec2(rx, ry);
    const float k = glm::length(q);
    if (k < 1e-6f) return -std::min(rx, ry);
    const Vec2 grad = q / Vec2(rx, ry);
    return (k - 1.0f) * k / std::max(1e-6f, glm::length(grad));
  };
}

Shape RoundRect(Vec2 centre, Vec2 half, float radius) {
  return [=](Vec2 p) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape RectBox(float x0, float y0, float x1, float y1, float radius) {
  return RoundRect(Vec2((x0 + x1) * 0.5f, (y0 + y1) * 0.5f), Vec2((x1 - x0) * 0.5f, (y1 - y0) * 0.5f), radius);
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](Vec2 p) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
      const Vec2 a = pts[i], b = pts[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Shape Arc(Vec2 centre, float radius, float a0, float a1, float halfWidth) {
  const Vec2 e0 = centre + radius * Vec2(std::cos(a0), std::sin(a0));
  const Vec2 e1 = centre + radius * Vec2(std::cos(a1), std::sin(a1));
  return [=](Vec2 p) {
    const Vec2 d = p - centre;
    float angle = std::atan2(d.y, d.x);
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    while (angle < a0) angle += twoPi;
    while (angle > a0 + twoPi) angle -= twoPi;
    if (angle <= a1) return std::abs(glm::length(d) - radius) - halfWidth;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
  };
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float a = rotation - std::numbers::pi_v<float> * 0.5f + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(std::move(pts));
}

Shape Triangle(Vec2 a, Vec2 b, Vec2 c) { return Polygon({a, b, c}); }

Shape Outline(Shape s, float halfWidth) {
  return [=](Vec2 p) { return std::abs(s(p)) - halfWidth; };
}

Shape Grow(Shape s, float by) {
  return [=](Vec2 p) { return s(p) - by; };
}

Shape Union(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> all) {
  return [all = std::move(all)](Vec2 p) {
    float d = 1e9f;
    for (const Shape& s : all) d = std::min(d, s(p));
    return d;
  };
}

Shape Intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Rotated(Shape s, Vec2 pivot, float angle) {
  const float c = std::cos(-angle), sn = std::sin(-angle);
  return [=](Vec2 p) {
    const Vec2 d = p - pivot;
    return s(pivot + Vec2(d.x * c - d.y * sn, d.x * sn + d.y * c));
  };
}

Shape Scaled(Shape s, Vec2 pivot, float factor) {
  return [=](Vec2 p) { return s(pivot + (p - pivot) / factor) * factor; };
}

Shape Moved(Shape s, Vec2 by) {
  return [=](Vec2 p) { return s(p - by); };
}

}  // namespace bake::shapes
