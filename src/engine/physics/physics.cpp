#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_index.h"

namespace eng {

namespace {

// A box in its own local frame (an axis-aligned box there) with the maps to and from the world.
struct LocalBox {
  Vec3 min, max;
  Mat4 toWorld, toLocal;
};

std::optional<LocalBox> BoxOf(const BoxCollider& box) {
  LocalBox b;
  b.toWorld = box.gameObject()->localToWorld();
  if (std::abs(glm::determinant(glm::mat3(b.toWorld))) < 1e-12f) return std::nullopt;  // squashed flat: nothing to hit
  b.toLocal = glm::affineInverse(b.toWorld);
  Vec3 half = glm::abs(box.size()) * 0.5f;
  b.min = box.center() - half;
  b.max = box.center() + half;
  return b;
}

// How long one world unit is along each local axis: grows a box by a world radius.
Vec3 LocalPerWorld(const LocalBox& b) {
  return Vec3(1.0f / glm::length(Vec3(b.toWorld[0])), 1.0f / glm::length(Vec3(b.toWorld[1])),
              1.0f / glm::length(Vec3(b.toWorld[2])));
}

Vec3 ToWorldPoint(const LocalBox& b, const Vec3& p) { return Vec3(b.toWorld * Vec4(p, 1.0f)); }

// A local face normal turned into a world normal (inverse transpose keeps it square to the face).
Vec3 ToWorldNormal(const LocalBox& b, const Vec3& n) {
  return glm::normalize(glm::transpose(glm::mat3(b.toLocal)) * n);
}

// The point of the box nearest to a local point.
Vec3 Closest(const LocalBox& b, const Vec3& p) { return glm::clamp(p, b.min, b.max); }

// Slab test of a ray against the box grown by `radius` world units on every face;
// the hit point is the box's point nearest the ray (or sphere centre) there.
// The swept sphere is thus tested conservatively: near the box's edges and
// corners it reports a touch up to radius × (√3 − 1) early, which only makes the
// camera keep a little more distance there.
std::optional<RaycastHit> Intersect(BoxCollider& collider, const Ray& ray, float radius, float maxDistance) {
  auto box = BoxOf(collider);
  if (!box) return std::nullopt;
  Vec3 grow = LocalPerWorld(*box) * radius;
  Vec3 lo = box->min - grow, hi = box->max + grow;
  Vec3 o = Vec3(box->toLocal * Vec4(ray.origin, 1.0f));
  Vec3 d = Vec3(box->toLocal * Vec4(ray.direction, 0.0f));  // t stays in world units

  float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = axis;
    }
    tExit = std::min(tExit, t1);
  }
  if (tEnter > tExit || tExit < 0.0f) return std::nullopt;

  RaycastHit hit;
  hit.collider = &collider;
  if (tEnter <= 0.0f || enterAxis < 0) {  // starts inside: touching at once
    hit.distance = 0.0f;
    hit.point = ToWorldPoint(*box, Closest(*box, o));
    hit.normal = -ray.direction;
    return hit;
  }
  if (tEnter > maxDistance) return std::nullopt;
  Vec3 n(0.0f);
  n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  hit.distance = tEnter;
  hit.normal = ToWorldNormal(*box, n);
  hit.point = ToWorldPoint(*box, Closest(*box, o + d * tEnter));
  return hit;
}

// The ray with a unit direction, so that distances are world units; none for a zero direction.
std::optional<Ray> Unit(const Ray& ray) {
  float length = glm::length(ray.direction);
  if (!(length > 1e-9f)) return std::nullopt;
  return Ray{ray.origin, ray.direction / length};
}

// Nearest first; equal distances in object creation order, so the answer never depends on the tree's shape.
void SortNearestFirst(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.object()->id() < b.object()->id();
  });
}

bool Live(const BoxCollider& c) {
  const GameObject* o = c.gameObject();
  return c.enabled() && !o->destroyed() && o->activeInHierarchy();
}

}  // namespace

void BoxCollider::setCenter(const Vec3& center) {
  center_ = center;
  if (GameObject* o = gameObject()) o->scene().colliders().moved(this);
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  if (GameObject* o = gameObject()) o->scene().colliders().moved(this);
}

ColliderIndex& Physics::index() const { return engine_.scene().colliders(); }

std::optional<RaycastHit> Physics::raycast(const Ray& anyRay, float maxDistance) const {
  std::optional<RaycastHit> nearest;
  auto ray = Unit(anyRay);
  if (!ray) return nearest;
  // Each hit shortens the reach, so boxes behind it are never looked at.
  index().sweep(ray->origin, ray->direction, 0.0f, maxDistance, [&](BoxCollider* c) {
    if (!Live(*c)) return nearest ? nearest->distance : maxDistance;
    auto hit = Intersect(*c, *ray, 0.0f, maxDistance);
    const bool better = hit && (!nearest || hit->distance < nearest->distance ||
                                (hit->distance == nearest->distance && c->gameObject()->id() < nearest->object()->id()));
    if (better) nearest = hit;
    return nearest ? nearest->distance : maxDistance;
  });
  return nearest;
}

void Physics::sweep(const Ray& anyRay, float radius, float maxDistance, std::vector<RaycastHit>& hits) const {
  hits.clear();
  auto ray = Unit(anyRay);
  if (!ray) return;
  index().sweep(ray->origin, ray->direction, radius, maxDistance, [&](BoxCollider* c) {
    if (Live(*c))
      if (auto hit = Intersect(*c, *ray, radius, maxDistance)) hits.push_back(*hit);
    return maxDistance;
  });
  SortNearestFirst(hits);
}

void Physics::raycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits) const {
  sweep(ray, 0.0f, maxDistance, hits);
}

void Physics::sphereCastAll(const Ray& ray, float radius, float maxDistance, std::vector<RaycastHit>& hits) const {
  sweep(ray, std::max(radius, 0.0f), maxDistance, hits);
}

void Physics::overlapSphere(const Vec3& center, float radius, std::vector<BoxCollider*>& found) const {
  found.clear();
  index().overlap(center, radius, [&](BoxCollider* c) {
    if (!Live(*c)) return;
    auto box = BoxOf(*c);
    if (!box) return;
    Vec3 local = Vec3(box->toLocal * Vec4(center, 1.0f));
    if (glm::distance(ToWorldPoint(*box, Closest(*box, local)), center) <= radius) found.push_back(c);
  });
  std::sort(found.begin(), found.end(),
            [](const BoxCollider* a, const BoxCollider* b) { return a->gameObject()->id() < b->gameObject()->id(); });
}

}  // namespace eng
