/*
 * Keeps a scene's objects in one owning list, with raw-pointer tables and lists beside it for
 * lookup, frame passes and drawing. Objects enter through registerObject and components through
 * registerComponent, so a new list has to be filled there, purged in removeDestroyed and carried
 * over in handOverSurvivors. A behaviour is awoken, then started, and only then receives the
 * per-frame callbacks. Destruction has two steps: marking sets a flag and leaves pointers valid,
 * and endOfFrame later clears the lists before it frees the memory.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// A scene going away switches its behaviours off first, while every object still exists.
Scene::~Scene() {
  // Behaviours that never awoke or are switched off are passed over, as are those on marked
  // objects, which markDestroyed has dealt with already.
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (live(behaviours_[i])) behaviours_[i]->OnDisable();
}

// --- objects ---

GameObject* Scene::create(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  // The id has to be set before registerObject, which uses it as the key in byId_.
  object->id_ = engine_->nextObjectId();
  registerObject(std::move(owned));
  // A parent that is not in this scene is ignored and the object is attached without one.
  object->attachTo(parent && contains(parent) ? parent : nullptr);
  return object;
}

void Scene::registerObject(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  objects_.push_back(raw);
  members_.insert(raw);
  byId_[raw->id_] = raw;
  owned_.push_back(std::move(object));
}

void Scene::reserveObjects(std::size_t count) {
  // The count comes on top of what exists: with 40 objects and a count of 60, the tables get room
  // for 100.
  const std::size_t total = owned_.size() + count;
  owned_.reserve(total);
  objects_.reserve(total);
  members_.reserve(total);
  byId_.reserve(total);
}

GameObject* Scene::instantiate(std::string_view templatePath, GameObject* parent) {
  const TemplateFactory* factory = engine_->resources().findTemplate(templatePath);
  if (!factory || !*factory) return nullptr;
  GameObject* root = (*factory)(*this);
  // The local placement the factory gave the root is kept, now relative to the new parent.
  if (root && parent) root->setParent(parent, false);
  return root;
}

// The pointer is only hashed and compared, never followed.
bool Scene::contains(const GameObject* object) const { return object && members_.count(object) > 0; }

GameObject* Scene::findById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// --- finding ---

namespace {

// Empty parts are dropped, so "/A//B/" gives A and B. The parts are views into the caller's text
// and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// The ancestors of `object` carry the earlier parts, nearest first; anchored paths end at a root.
bool AncestorsMatch(const GameObject& object, const std::vector<std::string_view>& parts, bool anchored) {
  const GameObject* p = object.parent();
  // The last part is the object's own name, which find has compared already, so the walk starts
  // one before it: for A/B/C, i is 1 (B) and then 0 (A). There must be at least one part, or the
  // unsigned size would wrap.
  for (size_t i = parts.size() - 1; i-- > 0;) {
    if (!p || p->name() != parts[i]) return false;
    p = p->parent();
  }
  return !anchored || p == nullptr;
}

}  // namespace

// A plain name matches at any depth, and so does the start of a path without a leading slash:
// "Canvas/Top" finds a Top directly under a Canvas wherever that Canvas sits. Only a leading slash
// ties the first part to a root.
GameObject* Scene::find(std::string_view nameOrPath) const {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  const std::vector<std::string_view> parts = isPath ? SplitPath(nameOrPath) : std::vector{nameOrPath};
  // A path made of slashes alone has no parts, and parts.back() below needs one.
  if (parts.empty()) return nullptr;
  const bool anchored = nameOrPath.front() == '/';
  for (auto* o : objects_) {
    if (o->destroyed_ || o->name_ != parts.back()) continue;
    if (isPath && !AncestorsMatch(*o, parts, anchored)) continue;
    // An inactive match does not end the search; a later object with the same name may be active.
    if (o->activeInHierarchy()) return o;
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto* o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

// --- behaviours ---

namespace {

// is<T> compares the exact class a component was added as, so a class derived from one of these
// would not count.
bool Drawable(const Component& c) {
  return c.is<MeshRenderer>() || c.is<SpriteRenderer>() || c.is<TextMesh>() || c.is<ParticleSystem>() ||
         c.is<Camera>() || c.is<Light>();
}

}  // namespace

void Scene::registerComponent(Component* component) {
  if (Drawable(*component)) drawables_.push_back(component);
  if (Behaviour* b = component->asBehaviour()) {
    behaviours_.push_back(b);
    pendingStart_.push_back(b);
    // Awake may run right here. The behaviour is already in both lists, so those its Awake adds
    // come after it in creation order.
    awakeIfLive(b);
  } else if (component->is<ParticleSystem>()) {
    particles_.push_back(static_cast<ParticleSystem*>(component));
  } else if (component->is<Canvas>()) {
    canvases_.push_back(static_cast<Canvas*>(component));
    GameObject* o = component->gameObject();
    // The flag goes first, so that the refresh works from the new state.
    o->hasCanvas_ = true;
    o->refreshHierarchyFlags();
  } else if (component->is<BoxCollider>()) {
    component->gameObject()->hasCollider_ = true;
    colliders_.add(static_cast<BoxCollider*>(component));
  }
}

void Scene::collidersMoved(GameObject& object) {
  for (auto& c : object.components_)
    if (c->is<BoxCollider>()) colliders_.moved(static_cast<BoxCollider*>(c.get()));
}

namespace {

template <class Fn>
void ForEachCollider(const GameObject& object, Fn&& fn) {
  for (auto& c : object.components())
    if (c->is<BoxCollider>()) fn(static_cast<BoxCollider*>(c.get()));
}

}  // namespace

void Scene::awakeIfLive(Behaviour* behaviour) {
  GameObject* o = behaviour->gameObject();
  // The enabled flag is not asked: a switched-off behaviour on an active object still awakes, but
  // gets no Start or Update until it is on.
  if (behaviour->awoken_ || o->destroyed_ || !o->activeInHierarchy()) return;
  // Set before the call, so that an activation triggered from inside Awake cannot awake it a
  // second time.
  behaviour->awoken_ = true;
  behaviour->Awake();
}

void Scene::onActivated(GameObject* object) {
  // An object that is itself off keeps its whole subtree inactive, so the walk stops there.
  if (!object->active_) return;
  for (size_t i = 0; i < object->components_.size(); ++i)
    if (Behaviour* b = object->components_[i]->asBehaviour()) awakeIfLive(b);
  for (size_t i = 0; i < object->children_.size(); ++i) onActivated(object->children_[i]);
}

bool Scene::live(const Behaviour* behaviour) const {
  const GameObject* o = behaviour->gameObject();
  return behaviour->awoken_ && behaviour->enabled() && !o->destroyed_ && o->activeInHierarchy();
}

// By index everywhere: callbacks may add behaviours, which join at the end.
// Only behaviours whose class overrides the pass's callback are called.
template <class Fn>
void Scene::forLiveBehaviours(Behaviour::Callback callback, Fn&& fn) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // live is asked just before each call, so a behaviour switched off or destroyed by an earlier
    // callback in the same pass is skipped. One added during the pass has not started and waits
    // for the next startPending.
    if (b->uses(callback) && b->started_ && live(b)) fn(*b);
  }
}

void Scene::startPending() {
  // The size is read anew each round, so live behaviours added by a Start are started in this same
  // pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (b->started_ || !live(b)) continue;
    b->started_ = true;
    b->Start();
  }
  // Those not live yet stay in the list and are tried again on the next call.
  std::erase_if(pendingStart_, [](const Behaviour* b) { return b->started_; });
}

void Scene::update() {
  forLiveBehaviours(Behaviour::kUpdate, [](Behaviour& b) { b.Update(); });
}

void Scene::lateUpdate() {
  forLiveBehaviours(Behaviour::kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::willRender(unsigned cullingMask) {
  forLiveBehaviours(Behaviour::kOnWillRenderObject, [cullingMask](Behaviour& b) {
    const GameObject& o = *b.gameObject();
    const int layer = o.layer();
    // The range check comes before the shift, which is undefined for a negative count or one of 32
    // and up. With a mask of 5 (bits 0 and 2), layers 0 and 2 pass and layer 1 does not.
    if (o.renders_ && layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0) b.OnWillRenderObject();
  });
}

void Scene::gui() {
  forLiveBehaviours(Behaviour::kOnGUI, [](Behaviour& b) { b.OnGUI(); });
}

// Unlike the frame passes, this does not ask for started_, so behaviours that are awake but still
// wait for Start are told too.
void Scene::broadcastPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (live(behaviours_[i])) behaviours_[i]->OnApplicationPause(paused);
}

void Scene::broadcastQuit() {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (live(behaviours_[i])) behaviours_[i]->OnApplicationQuit();
}

// --- destruction ---

void Scene::destroy(GameObject* object, float delaySeconds) {
  // contains must come first: it rules out null and foreign pointers before destroyed_ is read.
  if (!contains(object) || object->destroyed_) return;
  if (delaySeconds > 0.0f) {
    pendingDestroy_.push_back({object->id_, delaySeconds});
    return;
  }
  markDestroyed(object);
}

void Scene::markDestroyed(GameObject* object) {
  // OnDisable runs before the flags are set, while the objects still count as present. A subtree
  // that is already inactive gets no call.
  if (object->activeInHierarchy()) object->disableSubtree();
  object->visit([](GameObject& o) { o.destroyed_ = true; });
  anyDestroyed_ = true;
}

void Scene::endOfFrame(float deltaTime) {
  // Delays that run out now are marked first, so their objects leave in this same call.
  runDelayedDestructions(deltaTime);
  removeDestroyed();
}

void Scene::runDelayedDestructions(float deltaTime) {
  // Due ids are gathered first and marked after the loop, because OnDisable may call destroy and
  // grow pendingDestroy_ during the iteration. A delay of 0.05 with steps of 0.02 goes to 0.03,
  // 0.01 and -0.01, so it is due on the third call.
  std::vector<std::uint64_t> due;
  for (auto& p : pendingDestroy_) {
    GameObject* o = findById(p.id);
    p.delay -= deltaTime;
    if (!o || o->destroyed_) p.delay = 0.0f;  // gone already: drop the entry
    else if (p.delay <= 0.0f) due.push_back(p.id);
  }
  std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.delay <= 0.0f; });
  // OnDisable may ask for more destructions; they join pendingDestroy_ or mark at once.
  for (auto id : due)
    if (GameObject* o = findById(id); o && !o->destroyed_) markDestroyed(o);
}

void Scene::removeDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Objects created or moved under a marked object after it was marked go with it.
  for (auto* o : objects_)
    if (o->destroyed_) o->visit([](GameObject& d) { d.destroyed_ = true; });
  // Only the top of each marked subtree is detached; the objects below it go together with their
  // parents.
  for (auto* o : objects_)
    if (o->destroyed_ && !(o->parent_ && o->parent_->destroyed_)) o->detachFromParent();

  // The test goes from component to object, so these lists must be purged while the objects still
  // exist.
  auto onDestroyed = [](const Component* c) { return c->gameObject()->destroyed_; };
  std::erase_if(behaviours_, onDestroyed);
  std::erase_if(pendingStart_, onDestroyed);
  std::erase_if(particles_, onDestroyed);
  std::erase_if(canvases_, onDestroyed);
  std::erase_if(drawables_, onDestroyed);
  for (auto* o : objects_)
    if (o->destroyed_) {
      members_.erase(o);
      byId_.erase(o->id_);
      ForEachCollider(*o, [this](BoxCollider* c) { colliders_.remove(c); });
    }
  std::erase_if(objects_, [](const GameObject* o) { return o->destroyed_; });
  // This frees the objects and their components, so it has to stay last.
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// --- scene loads ---

void Scene::handOverSurvivors(Scene& next) {
  std::unordered_set<const GameObject*> moving;
  // The flag is read on roots only, and a surviving root takes its whole tree along.
  for (auto* r : roots_)
    if (r->survives_ && !r->destroyed_) r->visit([&](GameObject& o) { moving.insert(&o); });
  if (moving.empty()) return;
  auto moves = [&](const GameObject* o) { return moving.count(o) > 0; };
  auto movesComponent = [&](const Component* c) { return moves(c->gameObject()); };

  for (auto& owned : owned_)
    if (moves(owned.get())) {
      owned->scene_ = &next;
      // Only ownership moves, not the object itself, so raw pointers to it stay valid. The emptied
      // slots are erased below.
      next.owned_.push_back(std::move(owned));
    }
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return !o; });

  for (auto* o : objects_)
    if (moves(o)) {
      ForEachCollider(*o, [&](BoxCollider* c) {
        colliders_.remove(c);
        next.colliders_.add(c);
      });
      next.objects_.push_back(o);
      next.members_.insert(o);
      next.byId_[o->id_] = o;
      members_.erase(o);
      byId_.erase(o->id_);
    }
  std::erase_if(objects_, moves);

  // Entries are appended in their old order, behind whatever the next scene already holds.
  auto moveEach = [](auto& from, auto& to, auto pred) {
    for (auto* x : from)
      if (pred(x)) to.push_back(x);
    std::erase_if(from, pred);
  };
  moveEach(roots_, next.roots_, moves);
  moveEach(behaviours_, next.behaviours_, movesComponent);
  moveEach(pendingStart_, next.pendingStart_, movesComponent);
  moveEach(particles_, next.particles_, movesComponent);
  moveEach(canvases_, next.canvases_, movesComponent);
  moveEach(drawables_, next.drawables_, movesComponent);
  // byId_ has changed on both sides by now, so an id found only in the next scene belongs to a
  // moved object. Its entry goes along with the delay that is left.
  for (auto& p : pendingDestroy_)
    if (GameObject* o = findById(p.id); !o && next.findById(p.id)) next.pendingDestroy_.push_back(p);
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return next.findById(p.id) != nullptr; });
}

}  // namespace eng
