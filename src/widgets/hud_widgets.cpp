#include "widgets/hud_widgets.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "state/game_texts.h"
#include "state/start_state.h"

namespace hud {

namespace {

eng::GameObject* MakeRect(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                          eng::Vec2 size) {
  eng::GameObject* object = scene.create(name, parent);
  object->setLocalPosition({pos.x, pos.y, 0.0f});
  object->addComponent<eng::UiRect>()->size = size;
  return object;
}

const eng::Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

}  // namespace

eng::UiFrame Frame(const eng::Scene& scene) { return eng::UiFrame::Of(scene.engine().screenSize()); }

bool HasPicture(eng::Scene& scene, const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(scene.engine().resources().assetDir() + "/" + path + ".png", ec);
}

eng::GameObject* MakeCanvas(eng::Scene& scene, const std::string& name, eng::GameObject* parent, int sortOrder) {
  eng::GameObject* object = scene.create(name, parent);
  auto* canvas = object->addComponent<eng::Canvas>();
  canvas->sortOrder = sortOrder;
  canvas->followFrame = true;
  object->addComponent<eng::UiRect>()->size = Frame(scene).size;
  return object;
}

eng::GameObject* MakePanel(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                           eng::Vec2 size, eng::Color color, float cornerRadius, const std::string& picture) {
  eng::GameObject* object = MakeRect(scene, name, parent, pos, size);
  auto* image = object->addComponent<eng::UiImage>();
  if (HasPicture(scene, picture)) {
    image->sprite = scene.engine().resources().sprite(picture);
  } else {
    image->color = color;
    image->cornerRadius = cornerRadius;
  }
  return object;
}

eng::UiText* MakeLabel(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                       const std::string& text, float fontSize, eng::Color color, bool bold,
                       eng::UiText::Align align) {
  eng::GameObject* object = MakeRect(scene, name, parent, pos, {fontSize * 8.0f, fontSize * 1.4f});
  auto* label = object->addComponent<eng::UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->align = align;
  return label;
}

eng::GameObject* MakeRoundButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                 const RoundButtonStyle& style, std::function<void()> onClick) {
  const float d = style.diameter;
  eng::GameObject* button = MakePanel(scene, name, parent, pos, {d, d}, style.color, d * 0.5f, style.picture);
  auto* press = button->addComponent<eng::UiButton>();
  press->onClick = std::move(onClick);
  press->focusCornerRadius = d * 0.5f;
  if (!HasPicture(scene, style.picture)) {
    // A soft inner disc gives the flat colour a little depth.
    MakePanel(scene, "Text", button, {0.0f, d * 0.04f}, {d * 0.8f, d * 0.8f}, {1.0f, 1.0f, 1.0f, 0.16f}, d * 0.4f);
    MakeLabel(scene, "Text", button, {0.0f, 0.0f}, style.icon, d * 0.46f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  }
  eng::UiText* caption =
      MakeLabel(scene, "Text", button, {0.0f, -d * 0.5f - 30.0f}, style.label, 32.0f, {0.92f, 0.96f, 0.96f, 1.0f}, true);
  caption->outlineColor = kShadow;
  // Piles may stand behind the HUD (a switch keeps the player's angle): the caption reads over them.
  caption->backdrop = {0.02f, 0.06f, 0.09f, 0.55f};
  return button;
}

eng::GameObject* MakePictureButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                   eng::Vec2 size, const std::string& picture, eng::Color color,
                                   const std::string& caption, std::function<void()> onClick) {
  if (!HasPicture(scene, picture)) return MakeWideButton(scene, name, parent, pos, size, color, caption, std::move(onClick));
  eng::GameObject* button = MakePanel(scene, name, parent, pos, size, color, size.y * 0.5f, picture);
  auto* press = button->addComponent<eng::UiButton>();
  press->onClick = std::move(onClick);
  press->focusCornerRadius = size.y * 0.5f;  // the baked pills are round at the ends
  return button;
}

std::string Pill(const char* name) {
  return std::string("UI/btn_") + name + "_label" + PictureSuffix();
}

eng::GameObject* MakeWideButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                eng::Vec2 size, eng::Color color, const std::string& caption,
                                std::function<void()> onClick) {
  eng::GameObject* button = MakePanel(scene, name, parent, pos, size, color, size.y * 0.5f);
  button->addComponent<eng::UiButton>()->onClick = std::move(onClick);
  MakeLabel(scene, "Text", button, {0.0f, 0.0f}, caption, size.y * 0.42f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  return button;
}

}  // namespace hud
