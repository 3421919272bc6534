#pragma once
// The play scenes "MainGame" (style 0) and "MainGame1" (styles 1 and 2): the
// board, the camera rig, the lights, the HUD panels and the play controller.
namespace eng {
class Engine;
class Scene;
}  // namespace eng

// Registers both play scenes and the HUD templates (bonus pop-ups, win effect).
void RegisterMainGameScenes(eng::Engine& engine);
// Builds one play scene into `scene`: the board's objects, then the play screen.
void BuildMainGameScene(eng::Scene& scene);
// Everything of a play scene but the board: lights, camera rig, controller and HUD panels.
void BuildPlayScreen(eng::Scene& scene);
