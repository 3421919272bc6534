#pragma once
// What the pointer can meet in the UI, for the UI system's own files: an element's
// rectangle inside the scroll views around it.
#include "engine/ui/ui.h"
#include "engine/ui/ui_clip.h"

namespace eng {

struct UiSystem::Hit {
  GameObject* object;
  UiRect* rect;
  ScrollView* scroll;
  bool blocks;    // an image or a button: the pointer stops here
  ClipRect clip;  // the scroll views around it hide what lies outside them
  bool contains(const Vec2& pointer) const { return Inside(clip, pointer) && rect->contains(pointer); }
};

}  // namespace eng
