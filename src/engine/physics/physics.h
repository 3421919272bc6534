#pragma once
// Box colliders and the queries the game makes: ray picks, sphere casts and
// sphere overlaps. Each query walks the scene's collider tree (ColliderIndex),
// so it visits only the boxes near it, and fills the caller's list: nothing is
// allocated once that list has grown to its size.
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class ColliderIndex;

// An oriented box in its object's space: centre and full size, scaled and
// turned with the object.
class BoxCollider : public Component {
 public:
  const Vec3& center() const { return center_; }
  const Vec3& size() const { return size_; }
  void setCenter(const Vec3& center);
  void setSize(const Vec3& size);
  bool isTrigger = false;
  // Optional body tag used by the camera's wall-clip filter.
  std::string rigidbodyTag;

 private:
  friend class ColliderIndex;
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
  int proxy_ = -1;        // its leaf in the scene's collider tree
  bool pending_ = false;  // waiting to be placed in the tree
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

// Queries over the live colliders (enabled, on active objects not destroyed) of the current scene.
class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}
  // Nearest hit within maxDistance; rays starting inside a box hit it at distance 0.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
  // Every hit within maxDistance into `hits`, nearest first.
  void raycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits) const;
  // A sphere of `radius` swept along the ray: every box it touches into `hits`, nearest first.
  void sphereCastAll(const Ray& ray, float radius, float maxDistance, std::vector<RaycastHit>& hits) const;
  // Boxes that overlap the sphere into `found`.
  void overlapSphere(const Vec3& center, float radius, std::vector<BoxCollider*>& found) const;

 private:
  void sweep(const Ray& ray, float radius, float maxDistance, std::vector<RaycastHit>& hits) const;
  ColliderIndex& index() const;
  Engine& engine_;
};

}  // namespace eng
