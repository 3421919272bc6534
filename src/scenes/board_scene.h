#pragma once
// The scene objects the board needs in a play scene: the board controller, the
// shape and path parents, the camera target and the tray rail with its markers.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

void BuildBoardObjects(eng::Scene& scene);
// Places the tray rail, its wells and the slot markers (all direct children of
// `canvas`, the tray's canvas) about `centre`, `scale` times their designed size.
void PlaceTray(eng::GameObject& canvas, float centreX, float centreY, float scale);
