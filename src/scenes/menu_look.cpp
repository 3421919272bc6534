#include "scenes/menu_look.h"

#include "engine/render/components.h"
#include "widgets/hud_widgets.h"

namespace menu_look {

void BuildBackdrop(eng::Scene& scene) {
  auto* camera = scene.create("MainCamera")->addComponent<eng::Camera>();
  camera->clear = eng::Camera::Clear::Gradient;
  camera->clearColor = {0.08f, 0.30f, 0.35f, 1.0f};
  camera->clearColorBottom = {0.02f, 0.05f, 0.15f, 1.0f};
}

eng::GameObject* BuildGlow(eng::Scene& scene, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size, float alpha) {
  eng::GameObject* glow = hud::MakePanel(scene, "Glow", parent, pos, size, {1.0f, 1.0f, 1.0f, 0.0f}, 0.0f,
                                         "Particles/Textures/glow");
  auto* image = glow->getComponent<eng::UiImage>();
  image->color.a = hud::HasPicture(scene, "Particles/Textures/glow") ? alpha : 0.0f;
  image->raycastTarget = false;
  return glow;
}

eng::GameObject* RoundButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                             float diameter, const std::string& picture, eng::Color color, const char* icon,
                             const std::string& label, std::function<void()> onClick) {
  hud::RoundButtonStyle style;
  style.diameter = diameter;
  style.color = color;
  style.icon = icon;
  style.label = label;
  style.picture = picture;
  return hud::MakeRoundButton(scene, name, parent, pos, style, std::move(onClick));
}

}  // namespace menu_look
