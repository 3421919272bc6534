#pragma once
// The first-play guide's layer in a play scene: a card with a line of text,
// Next and Skip, a ring and a pointing hand, and a glow round the tray.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// Builds "UiPanel/GuidePanel" (hidden) and its controller.
void BuildGuidePanel(eng::Scene& scene, eng::GameObject* uiPanel);
