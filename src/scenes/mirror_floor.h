#pragma once
// The dark glossy floor under the piles: a plane on the mirror layer with the
// mirror floor material and a MirrorReflection, which the menu's mirror
// setting switches off on slow machines.
namespace eng {
class Camera;
class GameObject;
class Scene;
}  // namespace eng

// The floor, reflecting what `viewer` shows (its layers); it sits at the origin, 1 × 1, until placed.
eng::GameObject* BuildMirrorFloor(eng::Scene& scene, const eng::Camera& viewer);
