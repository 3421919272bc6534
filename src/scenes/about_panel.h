#pragma once
// The About page, opened from the settings: the game's version, its licence
// and the licences of what it uses from elsewhere, on a layer above the
// settings; Done or Escape closes it.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// Builds the page under `group` ("MenuGroup/About/Canvas"), hidden; its root, which opening shows.
eng::GameObject* BuildAboutPanel(eng::Scene& scene, eng::GameObject* group);
