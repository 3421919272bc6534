#include "ads/ad_overlay.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "widgets/hud_widgets.h"

namespace adview {

namespace {
constexpr float kMargin = 40.0f;  // reference units kept free round a card
}

eng::GameObject* MakeLayer(eng::Engine& engine, const std::string& name, int sortOrder) {
  eng::GameObject* layer = hud::MakeCanvas(engine.scene(), name, nullptr, sortOrder);
  layer->setSurvivesLoads(true);
  // Placed at once: a layer made during the frame's input would otherwise draw one frame unplaced.
  engine.ui().layout(engine.scene(), engine.screenSize());
  return layer;
}

eng::GameObject* MakeDimmer(eng::Scene& scene, eng::GameObject* layer, float alpha) {
  // Far larger than any window shape, so no resize ever uncovers the scene.
  return hud::MakePanel(scene, "Dim", layer, {0.0f, 0.0f}, {8000.0f, 8000.0f}, {0.0f, 0.02f, 0.05f, alpha}, 0.0f);
}

void FitToScreen(eng::GameObject& card, eng::Vec2 size, float most) {
  const eng::Vec2 room = hud::Frame(card.scene()).size - eng::Vec2(kMargin);
  const float scale = std::min({most, room.x / size.x, room.y / size.y});
  if (card.localScale().x != scale) card.setLocalScale({scale, scale, 1.0f});
}

void DestroyById(eng::Engine& engine, std::uint64_t id) {
  if (eng::GameObject* object = id ? engine.scene().findById(id) : nullptr) engine.scene().destroy(object);
}

}  // namespace adview
