/*
 * Measures a polyline once, then answers queries from the running distances. A point query folds
 * the distance into the path's range, finds the segment by binary search and interpolates on it.
 * The reverse query projects the point onto each segment in turn, so its cost grows with the
 * number of samples.
 */
#include "engine/path/vertex_path.h"

#include <algorithm>
#include <cmath>

namespace eng {

// distances_ and times_ stay parallel to points_, and distances_ never decreases, which the binary
// search relies on. A path without length gets all-zero times instead of a division by zero.
VertexPath::VertexPath(std::vector<Vec3> points) : points_(std::move(points)) {
  distances_.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) length_ += glm::distance(points_[i - 1], points_[i]);
    distances_.push_back(length_);
  }
  times_.reserve(points_.size());
  for (float d : distances_) times_.push_back(length_ > 0.0f ? d / length_ : 0.0f);
}

float VertexPath::wrap(float distance, EndOfPathInstruction mode) const {
  if (length_ <= 0.0f) return 0.0f;
  switch (mode) {
    case EndOfPathInstruction::Loop: {
      // fmod keeps the sign of its input: at length 10, -2 stays -2 and becomes 8 here.
      const float d = std::fmod(distance, length_);
      return d < 0.0f ? d + length_ : d;
    }
    case EndOfPathInstruction::Reverse: {
      // One period is there and back: at length 10, distance 13 folds to 7.
      float d = std::fmod(std::fabs(distance), 2.0f * length_);
      return d > length_ ? 2.0f * length_ - d : d;
    }
    case EndOfPathInstruction::Stop:
    default:
      return std::clamp(distance, 0.0f, length_);
  }
}

Vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction mode) const {
  if (points_.empty()) return Vec3(0.0f);
  if (points_.size() == 1 || length_ <= 0.0f) return points_.front();
  const float d = wrap(distance, mode);
  if (d >= length_) return points_.back();
  // The first sample beyond d; the point lies on the segment that ends there.
  const auto after = std::upper_bound(distances_.begin(), distances_.end(), d);
  // The lower bound of 1 keeps i - 1 valid.
  const size_t i = std::clamp<size_t>(after - distances_.begin(), 1, points_.size() - 1);
  const float span = distances_[i] - distances_[i - 1];
  const float t = span > 0.0f ? (d - distances_[i - 1]) / span : 0.0f;
  return glm::mix(points_[i - 1], points_[i], t);
}

float VertexPath::GetClosestDistanceAlongPath(const Vec3& point) const {
  if (points_.size() < 2) return 0.0f;
  float best = distances_.front();
  float bestSq = glm::dot(point - points_.front(), point - points_.front());
  for (size_t i = 1; i < points_.size(); ++i) {
    const Vec3 a = points_[i - 1];
    const Vec3 ab = points_[i] - a;
    const float lenSq = glm::dot(ab, ab);
    const float t = lenSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
    const Vec3 onSegment = a + ab * t;
    const float dSq = glm::dot(point - onSegment, point - onSegment);
    // The strict comparison keeps the earliest distance when several segments are equally near.
    if (dSq < bestSq) {
      bestSq = dSq;
      best = distances_[i - 1] + t * (distances_[i] - distances_[i - 1]);
    }
  }
  return best;
}

}  // namespace eng
