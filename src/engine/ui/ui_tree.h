#pragma once
// Walking the UI: canvases at the top of their trees and components by exact type.
#include <typeinfo>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace eng {

// The component of exactly type T: a typeid check, cheap enough for every frame.
template <class T>
T* ComponentOf(const GameObject& object) {
  for (const auto& owned : object.components()) {
    Component* c = owned.get();  // typeid of a plain pointer's target: nothing to evaluate twice
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
  }
  return nullptr;
}

// Canvases with no canvas above them (inactive ones too), by sortOrder, then creation order.
std::vector<Canvas*> TopCanvases(const Scene& scene);

// Whether the object takes part in drawing and input this frame.
inline bool Live(const GameObject& object) { return object.activeSelf() && !object.destroyed(); }

}  // namespace eng
