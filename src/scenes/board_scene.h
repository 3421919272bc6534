#pragma once
// The scene objects the board needs in a play scene: the board controller, the
// shape and path parents, the camera target and the tray rail with its markers.
namespace eng {
class Scene;
}

void BuildBoardObjects(eng::Scene& scene);
