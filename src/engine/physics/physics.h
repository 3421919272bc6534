#pragma once
// Box colliders and the queries the game makes: ray picks, sphere casts and
// sphere overlaps. Brute force over the live colliders: a board has at most a
// thousand boxes.
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// An oriented box in its object's space: centre and full size, scaled and
// turned with the object.
class BoxCollider : public Component {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  bool isTrigger = false;
  // Optional body tag used by the camera's wall-clip filter.
  std::string rigidbodyTag;
};

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 at(float t) const { return origin + direction * t; }
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  GameObject* object() const { return collider ? collider->gameObject() : nullptr; }
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}
  // Nearest hit within maxDistance; rays starting inside a box hit it at distance 0.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
  // Every hit within maxDistance, nearest first.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance) const;
  // A sphere of `radius` swept along the ray: every box it touches, nearest first.
  std::vector<RaycastHit> sphereCastAll(const Ray& ray, float radius, float maxDistance) const;
  // Boxes that overlap the sphere.
  std::vector<BoxCollider*> overlapSphere(const Vec3& center, float radius) const;

 private:
  std::vector<BoxCollider*> liveColliders() const;
  Engine& engine_;
};

}  // namespace eng
