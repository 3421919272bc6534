/*
 * Implements the object tree: message arguments and handlers, active state, parenting and
 * transforms. World matrices are cached: a change marks the object and its descendants dirty, and
 * the next read rebuilds them from the parent down. The active state is cached too, so setActive
 * and setParent compare it before and after a change to choose between OnDisable calls and the
 * scene's activation.
 */
#include "engine/core/object.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/number_text.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"

namespace eng {

// --- message arguments ---

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be one integer: " +12 " gives 12, while "12a", "1.5", empty text and
// numbers too large for int give 0. The plus is cut off because from_chars does not accept one.
int ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// Clamps before the cast, because converting an out-of-range float to int is undefined: 3e9 gives
// 2147483647, -2.7 gives -2, and NaN or infinity gives 0.
int TruncateToInt(float f) {
  if (!std::isfinite(f)) return 0;
  const double d = std::trunc(static_cast<double>(f));
  if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}


}  // namespace

int ArgInt(const MessageArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return TruncateToInt(*f);
  if (auto* s = std::get_if<std::string>(&arg)) return ParseInt(*s);
  return 0;
}

std::string ArgString(const MessageArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&arg)) return ShortestText(*f);
  return "";
}

// --- components and behaviours ---

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Behaviour* b = asBehaviour();
  // A behaviour that has not awoken, or whose object is unattached, destroyed or already inactive,
  // gets no call. enabled_ has changed by now, so OnDisable sees it as false.
  if (!on && b && b->awoken_ && object_ && !object_->destroyed() && object_->activeInHierarchy()) b->OnDisable();
}

bool Behaviour::HandleMessage(const std::string& name, const MessageArg& arg) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return false;
  // Copied: the handler may register or replace handlers while it runs.
  auto handler = it->second;
  handler(arg);
  return true;
}

void Behaviour::OnMessage(std::string name, std::function<void(const MessageArg&)> handler) {
  // One handler per name: a later registration replaces the earlier one.
  handlers_[std::move(name)] = std::move(handler);
}

// --- game objects ---

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::refreshHierarchyFlags() {
  // Set before the children are visited, since each child reads its parent's cached flags.
  activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy_);
  underCanvas_ = hasCanvas_ || (parent_ && parent_->underCanvas_);
  for (GameObject* c : children_) c->refreshHierarchyFlags();
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  const bool wasLive = activeInHierarchy();
  // Must run before active_ changes: disableSubtree returns at once on an object that is switched
  // off, so no OnDisable would be sent.
  if (wasLive) disableSubtree();
  active_ = active;
  refreshHierarchyFlags();
  // Under an inactive parent only the object's own flag changes; activation follows when the
  // parent becomes active.
  if (!wasLive && activeInHierarchy()) scene_->onActivated(this);
}

void GameObject::disableSubtree() {
  // Everything below an object that is switched off is inactive already, so its behaviours must
  // not get OnDisable again.
  if (!active_) return;
  for (auto& c : components_) {
    Behaviour* b = c->asBehaviour();
    if (b && b->enabled() && b->awoken_ && !destroyed_) b->OnDisable();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->disableSubtree();
}

void GameObject::setSurvivesLoads(bool keep) { survives_ = keep; }

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

bool GameObject::isAncestorOf(const GameObject* other) const {
  for (const GameObject* o = other; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

void GameObject::detachFromParent() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  // Keeps the order of the remaining siblings, on which child(index) and findChild's first match
  // depend.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The cached flags and matrix still describe the old parent until attachTo refreshes them.
  parent_ = nullptr;
}

void GameObject::attachTo(GameObject* parent) {
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(this);
  markDirty();
  refreshHierarchyFlags();
}

namespace {

// Local scale that best keeps a world matrix once the local rotation is fixed:
// the length of each local axis along its rotated direction (exact unless a
// rotated parent has a non-uniform scale, which no local scale can express).
Vec3 ScaleAlong(const glm::mat3& m, const Quat& rotation) {
  // A dot product keeps the sign: without rotation, an x scale of -2 gives dot((1,0,0), (-2,0,0))
  // = -2, where a plain length would give 2.
  const glm::mat3 r = glm::mat3_cast(rotation);
  return {glm::dot(r[0], m[0]), glm::dot(r[1], m[1]), glm::dot(r[2], m[2])};
}

}  // namespace

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A parent in another scene, or one inside our own subtree, would break the tree.
  if (parent && (&parent->scene() != scene_ || isAncestorOf(parent))) return;
  const bool wasLive = activeInHierarchy();
  // World matrix and rotation are read before detaching; afterwards they would be rebuilt from the
  // new parent.
  const Mat4 world = localToWorld();
  const Quat worldRotation = rotation();
  detachFromParent();
  attachTo(parent);
  if (keepWorld) {
    // Expresses the old world placement in the new parent's space: with an unrotated, unscaled
    // parent at x = 3, an object at world x = 5 gets local x = 2.
    const Mat4 local = parent ? glm::inverse(parent->localToWorld()) * world : world;
    localPosition_ = Vec3(local[3]);
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->rotation()) * worldRotation : worldRotation);
    localScale_ = ScaleAlong(glm::mat3(local), localRotation_);
    markDirty();
  }
  // Moving under an inactive parent (or out from under one) switches the subtree.
  const bool isLive = activeInHierarchy();
  if (wasLive && !isLive) disableSubtree();
  if (!wasLive && isLive) scene_->onActivated(this);
}

// Follows the path one name at a time, taking the first child that matches and not going back to
// try a later one of the same name. Empty parts are skipped, so "a//b" means "a/b".
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  // An empty path, or one made only of slashes, never leaves this object and gives null.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::visit(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  // By index, with the size read again each round, because fn may add children; those added here
  // are visited too.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

// --- transform ---

void GameObject::markDirty() {
  // A clean object always has clean ancestors, so a dirty one has dirty descendants.
  if (worldDirty_) return;
  worldDirty_ = true;
  // Reported once per change from clean to dirty; further moves return above until the world
  // matrix is read again.
  if (hasCollider_) scene_->collidersMoved(*this);
  for (auto* c : children_) c->markDirty();
}

void GameObject::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}

void GameObject::setLocalRotation(const Quat& q) {
  // Kept at unit length, because the matrix built from it is a pure rotation only then.
  localRotation_ = glm::normalize(q);
  markDirty();
}

void GameObject::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

const Mat4& GameObject::localToWorld() const {
  if (worldDirty_) {
    // T * R * S written out: rotation columns scaled, translation in the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    Mat4 local(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f), Vec4(r[2] * localScale_.z, 0.0f),
               Vec4(localPosition_, 1.0f));
    world_ = parent_ ? parent_->localToWorld() * local : local;
    // Reading the parent's cached rotation directly is valid only because the line above has just
    // brought the parent up to date.
    worldRotation_ = parent_ ? glm::normalize(parent_->worldRotation_ * localRotation_) : localRotation_;
    worldDirty_ = false;
  }
  return world_;
}

Mat4 GameObject::worldToLocal() const { return glm::affineInverse(localToWorld()); }

Vec3 GameObject::position() const { return Vec3(localToWorld()[3]); }

void GameObject::setPosition(const Vec3& p) {
  setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

Quat GameObject::rotation() const {
  // Called for its side effect: it refreshes worldRotation_ when the object is dirty.
  localToWorld();
  return worldRotation_;
}

void GameObject::setRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 GameObject::lossyScale() const { return ScaleAlong(glm::mat3(localToWorld()), rotation()); }

Vec3 GameObject::forward() const { return rotation() * Vec3(0.0f, 0.0f, 1.0f); }
Vec3 GameObject::right() const { return rotation() * Vec3(1.0f, 0.0f, 0.0f); }
Vec3 GameObject::up() const { return rotation() * Vec3(0.0f, 1.0f, 0.0f); }

void GameObject::rotate(const Vec3& axis, float degrees, bool selfSpace) {
  // A zero axis has no direction, and normalising it would divide by zero.
  if (glm::length(axis) == 0.0f) return;
  const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (selfSpace) setLocalRotation(localRotation_ * turn);
  else setRotation(turn * rotation());
}

void GameObject::translate(const Vec3& delta, bool selfSpace) {
  // Own-space deltas are rotated but not scaled: one unit forward is one world unit whatever the
  // object's scale.
  setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

Vec3 GameObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 GameObject::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

// --- components and messages ---

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before the scene registers the component, since engine() reaches everything through this
  // pointer.
  c->object_ = this;
  // Objects carry a few components (a tile four): room for them in one allocation.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  // Type checks happen once here so that the frame loop never scans components.
  if (c->is<MeshRenderer>() || c->is<SpriteRenderer>() || c->is<TextMesh>()) renders_ = true;
  scene_->registerComponent(c);
}

bool GameObject::sendMessage(const std::string& name, const MessageArg& arg) {
  // Each behaviour gets the message even after one has handled it: HandleMessage stands left of
  // the ||, so an earlier true cannot skip the call.
  bool handled = false;
  // By index: a handler may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Behaviour* b = components_[i]->asBehaviour()) handled = b->HandleMessage(name, arg) || handled;
  return handled;
}

}  // namespace eng
