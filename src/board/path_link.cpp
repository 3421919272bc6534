#include "board/path_link.h"

#include "engine/core/scene.h"
#include "engine/path/path_component.h"

bool PathLink::Attach(eng::PathComponent* path, std::function<void()> onChanged) {
  if (!path || !path->gameObject()) return false;
  path_ = path;
  objectId_ = path->gameObject()->id();
  listenerId_ = path->addPathChangedListener(std::move(onChanged));
  return true;
}

eng::PathComponent* PathLink::Live(const eng::Scene& scene) const {
  if (!path_ || objectId_ == 0) return nullptr;
  const eng::GameObject* owner = scene.findById(objectId_);
  return owner && !owner->destroyed() ? path_ : nullptr;
}

void PathLink::Detach(const eng::Scene& scene) {
  if (eng::PathComponent* path = Live(scene)) path->removePathChangedListener(listenerId_);
}
