#include "engine/ui/ui_tree.h"

#include <algorithm>

namespace eng {

namespace {

bool UnderCanvas(const GameObject& object) {
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// Where the object stands in a depth-first walk from the roots: its index among
// its siblings at every level, from the root down.
std::vector<size_t> TreePosition(const GameObject& object) {
  std::vector<size_t> position;
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->children() : o->scene().roots();
    position.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
  }
  std::reverse(position.begin(), position.end());
  return position;
}

}  // namespace

std::vector<Canvas*> TopCanvases(const Scene& scene) {
  std::vector<std::pair<std::vector<size_t>, Canvas*>> found;
  for (Canvas* canvas : scene.canvases()) {
    const GameObject& object = *canvas->gameObject();
    // Canvases inside a canvas are part of its tree.
    if (!object.destroyed() && !UnderCanvas(object)) found.push_back({TreePosition(object), canvas});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
    return a.first < b.first;
  });
  std::vector<Canvas*> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace eng
