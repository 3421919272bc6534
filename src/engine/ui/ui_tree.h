#pragma once
// Walking the UI: canvases at the top of their trees.
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace eng {

// Canvases with no canvas above them (inactive ones too), by sortOrder, then in tree order.
std::vector<Canvas*> TopCanvases(const Scene& scene);

// Whether the object takes part in drawing and input this frame.
inline bool Live(const GameObject& object) { return object.activeSelf() && !object.destroyed(); }

}  // namespace eng
