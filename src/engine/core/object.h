#pragma once
// Scene objects, their transforms and their components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Engine;
class Scene;
class GameObject;
class Behaviour;

// Argument of a named message: nothing, an int, a float or a string.
using MessageArg = std::variant<std::monostate, int, float, std::string>;
int ArgInt(const MessageArg& arg);            // ints as they are, floats truncated, strings parsed, else 0
std::string ArgString(const MessageArg& arg);  // strings as they are, numbers in decimal, else ""

// A key per component class: two classes are told apart by one pointer compare,
// with no type names involved. Made once per class, the first time it is asked for.
using ComponentType = const void*;
template <class T>
ComponentType ComponentTypeOf() {
  static const char key = 0;
  return &key;
}

// Something attached to a scene object. Components are owned by their object.
class Component {
 public:
  virtual ~Component() = default;
  GameObject* gameObject() const { return object_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // The class the component was added as (addComponent<T>).
  ComponentType type() const { return type_; }
  template <class T>
  bool is() const {
    return type_ == ComponentTypeOf<T>();
  }

 private:
  friend class GameObject;
  friend class Scene;
  // Lets the engine tell behaviours apart once, when the component is attached.
  virtual Behaviour* asBehaviour() { return nullptr; }
  GameObject* object_ = nullptr;
  ComponentType type_ = nullptr;
  bool enabled_ = true;
};

// A component with the engine's lifecycle callbacks and named-message handlers.
// Frame order: events, Start of new behaviours, Update (creation order),
// LateUpdate, render (OnWillRenderObject per camera), OnGUI, end of frame.
class Behaviour : public Component {
 public:
  // On creation: when added to an active object (else when it first becomes active).
  virtual void Awake() {}
  // On the first frame the behaviour is live, before its first Update.
  virtual void Start() {}
  // Every frame.
  virtual void Update() {}
  // Every frame, after all Updates.
  virtual void LateUpdate() {}
  // Every GUI pass (once per frame, after rendering).
  virtual void OnGUI() {}
  // Before rendering, once per camera that renders this object.
  virtual void OnWillRenderObject() {}
  // When the behaviour or its object is switched off or destroyed.
  virtual void OnDisable() {}
  // When the application is paused (true) or resumed (false).
  virtual void OnApplicationPause(bool paused) {}
  // When the application quits.
  virtual void OnApplicationQuit() {}

  // Runs the handler registered for `name`; false when there is none.
  bool HandleMessage(const std::string& name, const MessageArg& arg);

  // The per-frame callbacks a class overrides, found when it is added: the frame
  // passes call only those, so a board of idle tiles costs no empty calls.
  enum Callback : unsigned { kUpdate = 1, kLateUpdate = 2, kOnGUI = 4, kOnWillRenderObject = 8 };
  template <class T>
  static constexpr unsigned CallbacksOf() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) mask |= kOnGUI;
    if constexpr (!std::is_same_v<decltype(&T::OnWillRenderObject), void (Behaviour::*)()>)
      mask |= kOnWillRenderObject;
    return mask;
  }
  bool uses(Callback callback) const { return (callbacks_ & callback) != 0; }

 protected:
  // Registers the handler of a named message (a small table, no reflection).
  void OnMessage(std::string name, std::function<void(const MessageArg&)> handler);

 private:
  friend class Scene;
  friend class Component;
  friend class GameObject;
  Behaviour* asBehaviour() override { return this; }
  std::unordered_map<std::string, std::function<void(const MessageArg&)>> handlers_;
  unsigned callbacks_ = kUpdate | kLateUpdate | kOnGUI | kOnWillRenderObject;
  bool awoken_ = false;
  bool started_ = false;
};

// A named scene object in a tree, with a transform and components.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  // Unique for the engine's lifetime; kept across scene loads. Never reused.
  std::uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_; }
  // Active itself and all its ancestors; kept up to date on every change, so asking is free.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // It or an ancestor holds a UI canvas (the UI pass draws it, not the cameras).
  bool underCanvas() const { return underCanvas_; }
  void setActive(bool active);

  // Marked by Destroy; still in the tree (and its parent's child count) until the end of the frame.
  bool destroyed() const { return destroyed_; }
  // Kept when a new scene loads.
  bool survivesLoads() const { return survives_; }
  void setSurvivesLoads(bool keep);

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  // Re-parents; with keepWorld the world placement is kept, else the local one.
  void setParent(GameObject* parent, bool keepWorld = true);
  // Descendant by path of names ("BottomPanel/Canvas/TopSpace0"), or nullptr.
  GameObject* findChild(std::string_view path) const;
  // Calls fn on this object and every descendant, depth first, parents first.
  void visit(const std::function<void(GameObject&)>& fn);

  // --- transform: local ---
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(QuatFromEuler(degrees)); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);

  // --- transform: world ---
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(QuatFromEuler(degrees)); }
  Vec3 lossyScale() const;
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 forward() const;  // world +Z of the object
  Vec3 right() const;    // world +X
  Vec3 up() const;       // world +Y
  // Turns by `degrees` about `axis`, given in the object's own axes (selfSpace) or in world axes.
  void rotate(const Vec3& axis, float degrees, bool selfSpace = true);
  // Moves by `delta`, given in the object's own axes (selfSpace) or in world axes.
  void translate(const Vec3& delta, bool selfSpace = true);
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;

  // --- components ---
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->type_ = ComponentTypeOf<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) raw->callbacks_ = Behaviour::CallbacksOf<T>();
    attach(std::move(owned));
    return raw;
  }
  // The first component added as exactly type T, or nullptr: a pointer compare per
  // component. (A base class finds nothing; no caller looks components up by one.)
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (c->is<T>()) return static_cast<T*>(c.get());
    return nullptr;
  }
  // getComponent on this object and then its descendants, depth first.
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Named message to every behaviour of this object; true when one handled it.
  // The receiver is optional: with no handler nothing happens.
  bool sendMessage(const std::string& name, const MessageArg& arg = {});

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> component);
  void markDirty();
  void detachFromParent();
  void attachTo(GameObject* parent);
  bool isAncestorOf(const GameObject* other) const;
  // Behaviours of the subtree that are on, for OnDisable.
  void disableSubtree();
  // Recomputes the cached activeInHierarchy and underCanvas of this object and its descendants.
  void refreshHierarchyFlags();

  Scene* scene_;
  std::uint64_t id_ = 0;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool survives_ = false;
  bool renders_ = false;  // has a MeshRenderer, SpriteRenderer or TextMesh
  bool hasCollider_ = false;
  bool hasCanvas_ = false;
  bool underCanvas_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // kept with world_
  mutable bool worldDirty_ = true;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
