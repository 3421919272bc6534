#pragma once
// Maths types the whole engine and game share: glm under short names.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour with components 0..1.
using Color = glm::vec4;

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual
// order of game engines: roll, pitch, yaw), so that a yaw turns the tilted result.
Quat QuatFromEuler(const Vec3& degrees);
// The inverse of QuatFromEuler: each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

// Moves `from` toward `to` by at most `maxStep`; lands on `to` when closer.
// A negative step moves by that (negative) amount along the line, as callers expect.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep);

// Critically damped smoothing toward a target (the classic game smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace eng
