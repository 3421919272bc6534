#pragma once
// A follower's hold on its path: the path-changed listener and a check that
// the path's object is still in the scene, so a freed path is never touched.
#include <cstdint>
#include <functional>

namespace eng {
class PathComponent;
class Scene;
}  // namespace eng

class PathLink {
 public:
  // Listens to `path`; false when there is no path on a scene object.
  bool Attach(eng::PathComponent* path, std::function<void()> onChanged);
  // The path while its object is still in `scene`, else null.
  eng::PathComponent* Live(const eng::Scene& scene) const;
  // Stops listening, if the path is still there to hear it.
  void Detach(const eng::Scene& scene);

 private:
  eng::PathComponent* path_ = nullptr;
  std::uint64_t objectId_ = 0;  // ids are never reused, unlike addresses
  int listenerId_ = 0;
};
