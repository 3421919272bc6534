#pragma once
// The play screen's effects, each drawn by its own orthographic camera lined up
// with the HUD, on a layer the play camera leaves out: the level message that
// drops out from under the tray, the game-over text that falls behind the loss
// dialog, and the new-record banner and fire burst over the win dialog.
namespace eng {
class Camera;
class ResourceRegistry;
class Scene;
}  // namespace eng

// The effect templates: "Text/text_gameover", "Text/text_newrecord" and the fire burst.
void RegisterLevelEffectTemplates(eng::ResourceRegistry& resources);
// The effect cameras and behaviours; `playCamera` stops drawing the effect layers.
void BuildLevelEffects(eng::Scene& scene, eng::Camera& playCamera);
