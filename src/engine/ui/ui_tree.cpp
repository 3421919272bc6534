#include "engine/ui/ui_tree.h"

#include <algorithm>

namespace eng {

namespace {

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (auto* canvas = ComponentOf<Canvas>(object)) {
    out.push_back(canvas);
    return;  // canvases inside a canvas are part of its tree
  }
  for (GameObject* child : object.children()) CollectCanvases(*child, out);
}

}  // namespace

std::vector<Canvas*> TopCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  for (GameObject* root : scene.roots()) CollectCanvases(*root, out);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

}  // namespace eng
