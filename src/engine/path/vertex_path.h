#pragma once
// A sampled path: a chain of points with their distances along the chain,
// answering the point at a distance and the distance closest to a point.
#include <vector>

#include "engine/core/math.h"

namespace eng {

// What a distance beyond either end of the path means.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class VertexPath {
 public:
  VertexPath() = default;
  explicit VertexPath(std::vector<Vec3> points);

  int NumPoints() const { return static_cast<int>(points_.size()); }
  const std::vector<Vec3>& points() const { return points_; }
  // Each point's distance along the path divided by the length: 0 to 1.
  const std::vector<float>& times() const { return times_; }
  float length() const { return length_; }

  Vec3 GetPointAtDistance(float distance, EndOfPathInstruction mode) const;
  float GetClosestDistanceAlongPath(const Vec3& point) const;

 private:
  // The distance folded into [0, length] by the end-of-path mode.
  float wrap(float distance, EndOfPathInstruction mode) const;

  std::vector<Vec3> points_;
  std::vector<float> distances_;
  std::vector<float> times_;
  float length_ = 0.0f;
};

}  // namespace eng
