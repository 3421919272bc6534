/*
 * Maintains a binary tree of boxes in which leaves hold colliders and every inner node encloses
 * its two children. Changes only queue a collider; the next query calls refresh(), which computes
 * world boxes and updates the tree. Nodes live in one array and link by index, with freed slots
 * reused, so a collider's proxy_ stays valid while inner nodes come and go. An allocation may move
 * that array, so no Node reference may be held across one.
 */
#include "engine/physics/collider_index.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace eng {

namespace {

// Leaves are fattened by this share of their size: a tile drifting a little stays in its box.
constexpr float kFatShare = 0.15f;

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool Contains(const Aabb& outer, const Aabb& inner) {
  return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

// Half the surface is enough because the costs are only compared with each other: a 1 by 2 by 3
// box gives 11.
float HalfArea(const Aabb& b) {
  const Vec3 d = b.max - b.min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

// The margin goes on both sides: a side of 2 grows by 0.3 each way, to 2.6. A side of zero gets
// none.
Aabb Fattened(const Aabb& b) {
  const Vec3 grow((b.max - b.min) * kFatShare);
  return {b.min - grow, b.max + grow};
}

}  // namespace

// The collider must be attached to an object. A square of half size 1 turned 45 degrees gets an
// extent of about 1.41 on both axes of its plane.
Aabb ColliderIndex::WorldBox(const BoxCollider& collider) {
  const Mat4& m = collider.gameObject()->localToWorld();
  const Vec3 centre(m * Vec4(collider.center(), 1.0f));
  const Vec3 half = glm::abs(collider.size()) * 0.5f;
  // The box's extent along each world axis: the absolute matrix applied to the half size.
  const Vec3 extent = glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y + glm::abs(Vec3(m[2])) * half.z;
  return {centre - extent, centre + extent};
}

Vec3 ColliderIndex::SafeInverse(const Vec3& d) {
  Vec3 inverse;
  for (int axis = 0; axis < 3; ++axis)
    inverse[axis] = std::abs(d[axis]) > 1e-12f ? 1.0f / d[axis] : std::copysign(1e12f, d[axis]);
  return inverse;
}

// For a ray along x from 0, a box from 4 to 6 and radius 1, enter is 3 and exit is 7, so a reach
// of 2 skips it. A negative exit means the box lies wholly behind the origin.
bool ColliderIndex::SlabTouches(const Aabb& box, const Vec3& origin, const Vec3& inverse, float radius, float reach) {
  const Vec3 t0 = (box.min - radius - origin) * inverse, t1 = (box.max + radius - origin) * inverse;
  const Vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
  const float enter = std::max(std::max(near.x, near.y), near.z);
  const float exit = std::min(std::min(far.x, far.y), far.z);
  return enter <= exit && exit >= 0.0f && enter <= reach;
}

// --- membership ---

void ColliderIndex::add(BoxCollider* collider) { moved(collider); }

// The flag keeps a collider in the queue at most once, however often it moves between queries.
void ColliderIndex::moved(BoxCollider* collider) {
  if (collider->pending_) return;
  collider->pending_ = true;
  pending_.push_back(collider);
}

// Must run before the collider dies, as both the queue and its leaf hold a raw pointer. The leaf
// is unlinked before its slot is released, because release() wipes the parent link that
// removeLeaf() follows.
void ColliderIndex::remove(BoxCollider* collider) {
  if (collider->pending_) {
    std::erase(pending_, collider);
    collider->pending_ = false;
  }
  if (collider->proxy_ < 0) return;
  removeLeaf(collider->proxy_);
  release(collider->proxy_);
  collider->proxy_ = -1;
  --leafCount_;
}

// Resets the colliders' own marks too, so that they can be added again; they must still be alive
// here.
void ColliderIndex::clear() {
  for (Node& n : nodes_)
    if (n.collider) n.collider->proxy_ = -1;
  for (BoxCollider* c : pending_) c->pending_ = false;
  nodes_.clear();
  free_.clear();
  pending_.clear();
  root_ = -1;
  leafCount_ = 0;
}

void ColliderIndex::refresh() {
  if (pending_.empty()) return;
  // Boxes that left their fattened box are placed anew: one by one when few moved,
  // the whole tree at once when many did (the tiles' opening flights).
  size_t escaped = 0;
  for (BoxCollider* c : pending_) {
    c->pending_ = false;
    const Aabb box = WorldBox(*c);
    // Still inside the fattened box, so the ancestors enclose it as well and the tree needs no
    // change.
    if (c->proxy_ >= 0 && Contains(nodes_[c->proxy_].box, box)) continue;
    if (c->proxy_ < 0) {
      c->proxy_ = allocate();
      nodes_[c->proxy_].collider = c;
      ++leafCount_;
    } else {
      removeLeaf(c->proxy_);
    }
    nodes_[c->proxy_].box = Fattened(box);
    nodes_[c->proxy_].parent = -1;
    // Compacts the queue in place: escaped never passes the element being read. All escaped leaves
    // are now out of the tree, and either a rebuild or the inserts below must put them back.
    pending_[escaped++] = c;
  }
  pending_.resize(escaped);
  // With 100 leaves, 26 escaped ones trigger a rebuild and 25 do not. The rebuild finds detached
  // leaves by their collider pointer.
  if (escaped * 4 > static_cast<size_t>(leafCount_)) {
    pending_.clear();
    rebuild();
    return;
  }
  for (BoxCollider* c : pending_) insertLeaf(c->proxy_);
  pending_.clear();
  // Inserts one by one can leave the tree lopsided; rebuild well before queries feel it.
  if (root_ >= 0 && nodes_[root_].height > 4 * static_cast<int>(std::log2(leafCount_ + 1)) + 4) rebuild();
}

// --- nodes ---

int ColliderIndex::allocate() {
  if (free_.empty()) {
    nodes_.push_back({});
    return static_cast<int>(nodes_.size()) - 1;
  }
  const int node = free_.back();
  free_.pop_back();
  nodes_[node] = {};
  return node;
}

// The height of -1 marks the slot as free, so rebuild() does not put it on the free list twice.
void ColliderIndex::release(int node) {
  nodes_[node] = {};
  nodes_[node].height = -1;
  free_.push_back(node);
}

// Expects an inner node with both children linked, and goes all the way to the root.
void ColliderIndex::refitUpFrom(int node) {
  for (; node >= 0; node = nodes_[node].parent) {
    Node& n = nodes_[node];
    n.box = Union(nodes_[n.left].box, nodes_[n.right].box);
    n.height = 1 + std::max(nodes_[n.left].height, nodes_[n.right].height);
  }
}

// Goes down to the sibling whose union with the leaf adds the least surface, and pairs them.
void ColliderIndex::insertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[leaf].parent = -1;
    return;
  }
  const Aabb box = nodes_[leaf].box;
  int sibling = root_;
  while (!nodes_[sibling].collider) {
    const Node& n = nodes_[sibling];
    // Costs are in half areas. Stopping here pays for the new parent's box; going down pays for
    // the growth of this node plus the cheaper child's cost.
    const float combined = HalfArea(Union(n.box, box));
    const float here = 2.0f * combined;             // a new parent of this whole subtree
    const float inherited = 2.0f * (combined - HalfArea(n.box));  // what going down adds above
    auto descend = [&](int child) {
      const Node& c = nodes_[child];
      const float grown = HalfArea(Union(c.box, box));
      return (c.collider ? grown : grown - HalfArea(c.box)) + inherited;
    };
    const float left = descend(n.left), right = descend(n.right);
    if (here < left && here < right) break;
    sibling = left < right ? n.left : n.right;
  }
  const int oldParent = nodes_[sibling].parent;
  // The new parent takes the sibling's old slot, and the leaf becomes its right child.
  const int parent = allocate();
  nodes_[parent].parent = oldParent;
  nodes_[parent].left = sibling;
  nodes_[parent].right = leaf;
  nodes_[sibling].parent = parent;
  nodes_[leaf].parent = parent;
  if (oldParent < 0) root_ = parent;
  else if (nodes_[oldParent].left == sibling) nodes_[oldParent].left = parent;
  else nodes_[oldParent].right = parent;
  refitUpFrom(parent);
}

// Takes the leaf out of the tree (the node stays allocated); its sibling takes the parent's place.
void ColliderIndex::removeLeaf(int leaf) {
  // A lone leaf has no parent to collapse.
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  const int parent = nodes_[leaf].parent;
  const int grand = nodes_[parent].parent;
  const int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
  nodes_[sibling].parent = grand;
  if (grand < 0) {
    root_ = sibling;
  } else {
    if (nodes_[grand].left == parent) nodes_[grand].left = sibling;
    else nodes_[grand].right = sibling;
    refitUpFrom(grand);
  }
  release(parent);
  nodes_[leaf].parent = -1;
}

// Frees the inner nodes and keeps the leaves in their slots, so each proxy_ survives; buildRange()
// then takes the freed slots again.
void ColliderIndex::rebuild() {
  scratch_.clear();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    Node& n = nodes_[i];
    if (n.collider) scratch_.push_back(i);
    else if (n.height >= 0) release(i);
  }
  root_ = scratch_.empty() ? -1 : buildRange(scratch_, 0, scratch_.size(), -1);
}

// Splits the leaves at the median of their centres along the longest side of their bounds.
int ColliderIndex::buildRange(std::vector<int>& leaves, size_t begin, size_t end, int parent) {
  if (end - begin == 1) {
    nodes_[leaves[begin]].parent = parent;
    return leaves[begin];
  }
  Aabb centres{Vec3(1e30f), Vec3(-1e30f)};
  for (size_t i = begin; i < end; ++i) {
    const Aabb& b = nodes_[leaves[i]].box;
    const Vec3 c = (b.min + b.max) * 0.5f;
    centres = {glm::min(centres.min, c), glm::max(centres.max, c)};
  }
  const Vec3 spread = centres.max - centres.min;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  const size_t middle = begin + (end - begin) / 2;
  std::nth_element(leaves.begin() + static_cast<long>(begin), leaves.begin() + static_cast<long>(middle),
                   leaves.begin() + static_cast<long>(end), [&](int a, int b) {
                     // min + max is twice the centre, which orders the leaves the same way without
                     // halving.
                     return nodes_[a].box.min[axis] + nodes_[a].box.max[axis] <
                            nodes_[b].box.min[axis] + nodes_[b].box.max[axis];
                   });
  // Allocated before its children so that they can be given their parent's index.
  const int node = allocate();
  const int left = buildRange(leaves, begin, middle, node);
  const int right = buildRange(leaves, middle, end, node);
  // The reference is taken only after the recursion, whose allocations may move the nodes.
  Node& n = nodes_[node];
  n.parent = parent;
  n.left = left;
  n.right = right;
  n.box = Union(nodes_[left].box, nodes_[right].box);
  n.height = 1 + std::max(nodes_[left].height, nodes_[right].height);
  return node;
}

}  // namespace eng
