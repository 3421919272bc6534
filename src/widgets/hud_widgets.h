#pragma once
// Small builders for the play and menu screens' UI: canvases, rounded panels,
// labels and round icon buttons laid out in 1080-wide reference units.
#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace hud {

// The window as the UI lays it out now.
eng::UiFrame Frame(const eng::Scene& scene);
// True when the art baker has written this UI picture.
bool HasPicture(eng::Scene& scene, const std::string& path);

// A canvas that follows the window's frame (its layouts run whenever the window changes).
eng::GameObject* MakeCanvas(eng::Scene& scene, const std::string& name, eng::GameObject* parent, int sortOrder);
// A rounded rectangle, or the baked picture at `picture` when there is one.
eng::GameObject* MakePanel(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                           eng::Vec2 size, eng::Color color, float cornerRadius, const std::string& picture = "");
eng::UiText* MakeLabel(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                       const std::string& text, float fontSize, eng::Color color, bool bold = false,
                       eng::UiText::Align align = eng::UiText::Align::Center);

struct RoundButtonStyle {
  float diameter = 136.0f;
  eng::Color color{1.0f};
  std::string icon;     // drawn when there is no baked picture
  std::string label;    // under the button
  std::string picture;  // baked UI picture path
};
// A round icon button with its label underneath. Its children are all named "Text",
// so a layout pass that moves the panel's direct children moves each button once.
eng::GameObject* MakeRoundButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                 const RoundButtonStyle& style, std::function<void()> onClick);
// A picture button (a baked pill), or a plain wide button with the caption where the art is missing.
eng::GameObject* MakePictureButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                   eng::Vec2 size, const std::string& picture, eng::Color color,
                                   const std::string& caption, std::function<void()> onClick);
// The baked labelled pill `name` ("easy", "hard", ...) in the game's language.
std::string Pill(const char* name);
// A wide rounded button with a caption, for dialogs.
eng::GameObject* MakeWideButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                eng::Vec2 size, eng::Color color, const std::string& caption,
                                std::function<void()> onClick);

}  // namespace hud
