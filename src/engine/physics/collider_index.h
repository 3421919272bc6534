#pragma once
// A bounding-volume tree over the box colliders of one scene, so that a ray
// pick, a sphere cast or a sphere overlap visits only the boxes near it: the
// cost grows with the logarithm of the board and the boxes hit, not with the
// board. Colliders join when they are attached, leave when their object is
// removed, and are re-placed lazily, at the next query, after they moved.
#include <vector>

#include "engine/core/math.h"

namespace eng {

class BoxCollider;

struct Aabb {
  Vec3 min{0.0f}, max{0.0f};
};

class ColliderIndex {
 public:
  void add(BoxCollider* collider);
  void remove(BoxCollider* collider);
  // The collider's world box may have changed (its object or an ancestor moved, or it was resized).
  void moved(BoxCollider* collider);
  void clear();
  int size() const { return leafCount_; }

  // Calls visit(collider) for every collider whose box a sphere of `radius` swept
  // from the ray's origin along its unit direction up to `reach` may touch.
  // visit returns the reach left to search: a nearest-hit search shortens it.
  template <class Visit>
  void sweep(const Vec3& origin, const Vec3& direction, float radius, float reach, Visit&& visit) {
    refresh();
    if (root_ < 0) return;
    const Vec3 inverse = SafeInverse(direction);
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      const Node& node = nodes_[stack_.back()];
      stack_.pop_back();
      if (!SlabTouches(node.box, origin, inverse, radius, reach)) continue;
      if (node.collider) {
        reach = visit(node.collider);
      } else {
        stack_.push_back(node.left);
        stack_.push_back(node.right);
      }
    }
  }

  // Calls visit(collider) for every collider whose box may overlap the sphere.
  template <class Visit>
  void overlap(const Vec3& center, float radius, Visit&& visit) {
    refresh();
    if (root_ < 0) return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      const Node& node = nodes_[stack_.back()];
      stack_.pop_back();
      const Vec3 nearest = glm::clamp(center, node.box.min, node.box.max);
      if (glm::dot(nearest - center, nearest - center) > radius * radius) continue;
      if (node.collider) {
        visit(node.collider);
      } else {
        stack_.push_back(node.left);
        stack_.push_back(node.right);
      }
    }
  }

  // The world box of a collider as its object stands now.
  static Aabb WorldBox(const BoxCollider& collider);

 private:
  struct Node {
    Aabb box;                         // leaves: the collider's box, fattened so small moves need no update
    BoxCollider* collider = nullptr;  // leaves only
    int parent = -1, left = -1, right = -1;
    int height = 0;                   // 0 for leaves; -1 for free nodes
  };

  // 1 / d per axis, huge but finite where the ray does not move along an axis.
  static Vec3 SafeInverse(const Vec3& d);
  static bool SlabTouches(const Aabb& box, const Vec3& origin, const Vec3& inverse, float radius, float reach);
  // Places the colliders that moved or joined since the last query.
  void refresh();
  int allocate();
  void release(int node);
  void insertLeaf(int leaf);
  void removeLeaf(int leaf);
  void refitUpFrom(int node);
  // Rebuilds the whole tree, top down: after a mass move, or when inserts left it deep.
  void rebuild();
  int buildRange(std::vector<int>& leaves, size_t begin, size_t end, int parent);

  std::vector<Node> nodes_;
  std::vector<int> free_;
  std::vector<BoxCollider*> pending_;  // joined or moved since the last query
  std::vector<int> stack_;             // traversal scratch, kept between queries
  std::vector<int> scratch_;           // leaf list of a rebuild, kept between rebuilds
  int root_ = -1;
  int leafCount_ = 0;
};

}  // namespace eng
