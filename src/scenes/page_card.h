#pragma once
// The frame of a menu page (the daily puzzle, the statistics): its own
// layer, a canvas whose Back closes it, a dim over the whole window, a cream
// card, the spaced-out title and Done; laid out as a tall card in portrait and a
// wide one in landscape, as large as the window allows with touch-sized controls.
#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

struct PageCard {
  // The card's size and the title's height on it, in portrait and in landscape.
  struct Shape {
    eng::Vec2 portrait, landscape;
    float portraitTitleY, landscapeTitleY;
  };

  eng::GameObject *root = nullptr, *canvas = nullptr, *dim = nullptr, *card = nullptr, *title = nullptr, *done = nullptr;
  Shape shape{};

  // Builds the frame as `name` under `group`, hidden; `onBack` runs on Escape and on Done ("Pb" + name + "Done").
  static PageCard Build(eng::Scene& scene, eng::GameObject* group, const std::string& name, const std::string& title,
                        const Shape& shape, std::function<void()> onBack);
  // Lays the dim, card and title out for `f`; the scale the page's own parts take (they place Done).
  float layOut(const eng::UiFrame& f) const;
};
