#pragma once
// The scene: every live object, the behaviours in creation order, and the
// end-of-frame work (delayed destructions).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider_index.h"

namespace eng {

class ParticleSystem;
class Canvas;

// One loaded scene: its objects, their behaviours and the frame steps over them.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  // Whether the arrow keys and a pad's D-pad move the UI's focus here (a scene whose
  // arrow keys do something else, such as the level editor's, turns it off).
  bool focusNavigation() const { return focusNavigation_; }
  void setFocusNavigation(bool on) { focusNavigation_ = on; }

  // A new root object (or child of `parent`) at the origin.
  GameObject* create(std::string name, GameObject* parent = nullptr);
  // Builds the template at `path` from the resource registry; nullptr (and one
  // log line) when there is no such template. The clone sits at the origin.
  GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
  // Makes room for `count` more objects at once, so that building many (a board)
  // does not grow the object tables step by step.
  void reserveObjects(std::size_t count);

  // Marks the object and its descendants; they leave the scene at the end of the
  // frame (after `delaySeconds` of frame time when positive).
  void destroy(GameObject* object, float delaySeconds = 0.0f);

  // First active root-or-descendant object named `name`; a path with '/' is
  // resolved from the roots ("UiPanel/BottomPanel/Canvas").
  GameObject* find(std::string_view nameOrPath) const;
  // First active object with this tag.
  GameObject* findWithTag(std::string_view tag) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  // True while `object` belongs to this scene (destroyed ones until the end of the frame).
  // Safe with pointers to objects already freed.
  bool contains(const GameObject* object) const;
  // The object with this id while it belongs to this scene, else nullptr.
  GameObject* findById(std::uint64_t id) const;
  // Particle systems on objects of this scene, in creation order.
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  // The box colliders of this scene, for the physics queries.
  ColliderIndex& colliders() { return colliders_; }
  // UI canvases on objects of this scene, in creation order (destroyed ones until the end of the frame).
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // Cameras, lights, mesh and sprite renderers, 3D texts and particle systems of
  // this scene, in creation order (destroyed ones until the end of the frame).
  const std::vector<Component*>& drawables() const { return drawables_; }
  // Every object in creation order (destroyed ones included until the end of the frame).
  const std::vector<GameObject*>& objects() const { return objects_; }

  // Components added as exactly type T on live objects, in creation order. For load time and tests.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (auto* o : objects_)
      if (!o->destroyed())
        for (auto& c : o->components())
          if (c->is<T>()) out.push_back(static_cast<T*>(c.get()));
    return out;
  }

  // --- frame steps, called by the engine in this order ---
  void startPending();  // Start of behaviours that became live since the last frame
  void update();
  void lateUpdate();
  // OnWillRenderObject of the behaviours on renderable objects in these layers (a camera's culling mask).
  void willRender(unsigned cullingMask);
  void gui();
  void endOfFrame(float deltaTime);  // delayed destructions take effect
  void broadcastPause(bool paused);
  void broadcastQuit();

  // Moves the objects that survive loads into `next` (on a scene load).
  void handOverSurvivors(Scene& next);

 private:
  friend class GameObject;
  void registerObject(std::unique_ptr<GameObject> object);
  void registerComponent(Component* component);
  void awakeIfLive(Behaviour* behaviour);
  void onActivated(GameObject* object);  // awakes behaviours that had waited
  void markDestroyed(GameObject* object);
  // The object (or an ancestor) moved: its colliders need placing anew.
  void collidersMoved(GameObject& object);
  void runDelayedDestructions(float deltaTime);
  void removeDestroyed();
  bool live(const Behaviour* behaviour) const;
  template <class Fn>
  void forLiveBehaviours(Behaviour::Callback callback, Fn&& fn);

  // Ids, not pointers: the object may be gone before its delay runs out.
  struct PendingDestroy {
    std::uint64_t id;
    float delay;
  };

  Engine* engine_;
  std::string name_;
  bool focusNavigation_ = true;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;
  std::vector<GameObject*> roots_;
  std::unordered_set<const GameObject*> members_;
  std::unordered_map<std::uint64_t, GameObject*> byId_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Canvas*> canvases_;
  std::vector<Component*> drawables_;
  ColliderIndex colliders_;
  std::vector<PendingDestroy> pendingDestroy_;
  bool anyDestroyed_ = false;
};

}  // namespace eng
