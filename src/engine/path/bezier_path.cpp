/*
 * Evaluates chained cubic curves from one flat point list and flattens them into a polyline for
 * arc-length sampling.
 */
#include "engine/path/bezier_path.h"

#include <algorithm>

namespace eng {

BezierPath::BezierPath(std::vector<Vec3> points) : points_(std::move(points)) {}

// Neighbouring segments share an anchor, so n segments take 3n + 1 points: 7 points give 2, and 6
// give 1.
int BezierPath::segmentCount() const { return points_.size() < 4 ? 0 : static_cast<int>((points_.size() - 1) / 3); }

Vec3 BezierPath::evaluate(int segment, float t) const {
  const int s = std::clamp(segment, 0, std::max(segmentCount() - 1, 0));
  if (segmentCount() == 0) return points_.empty() ? Vec3(0.0f) : points_.front();
  const Vec3& a = points_[3 * s];
  const Vec3& b = points_[3 * s + 1];
  const Vec3& c = points_[3 * s + 2];
  const Vec3& d = points_[3 * s + 3];
  const float u = 1.0f - t;
  return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

std::vector<Vec3> BezierPath::sample(int perSegment) const {
  std::vector<Vec3> out;
  if (points_.empty()) return out;
  out.push_back(points_.front());
  const int steps = std::max(perSegment, 1);
  // k starts at 1 because t = 0 repeats the previous segment's end; 2 segments at 48 steps give 97
  // points.
  for (int s = 0; s < segmentCount(); ++s)
    for (int k = 1; k <= steps; ++k) out.push_back(evaluate(s, static_cast<float>(k) / steps));
  return out;
}

}  // namespace eng
