#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Degrees in [0, 360); values a rounding error below 360 read as 0 so that
// angles written to logs and level files stay clean.
float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-3f) d = 0.0f;
  return d;
}

}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1.0f, 0.0f, 0.0f));
  const Quat qy = glm::angleAxis(r.y, Vec3(0.0f, 1.0f, 0.0f));
  const Quat qz = glm::angleAxis(r.z, Vec3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

// For M = Ry * Rx * Rz: row 1 is (cx*sz, cx*cz, -sx) and column 2 is (sy*cx, -sx, cy*cx).
Vec3 EulerFromQuat(const Quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; give it all to yaw.
    y = std::atan2(sx * m[1][0], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  const Vec3 d = to - from;
  const float dist = glm::length(d);
  if (dist == 0.0f || (maxStep >= 0.0f && dist <= maxStep)) return to;
  return from + d / dist * maxStep;
}

namespace {

// The damping factor of one step: a cheap, stable approximation of exp(-omega * dt).
float DampFactor(float omega, float deltaTime) {
  const float x = omega * deltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float k = DampFactor(omega, deltaTime);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float out = target + (change + temp) * k;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float k = DampFactor(omega, deltaTime);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  Vec3 out = target + (change + temp) * k;
  if (glm::dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = Vec3(0.0f);
  }
  return out;
}

}  // namespace eng
