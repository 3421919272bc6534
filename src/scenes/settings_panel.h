#pragma once
// The menu's settings page: a dimmed screen with a card of rows (sound, volume,
// language, mirror floor, double tap, colour-blind friendly faces, dimming of
// covered tiles, reduced motion, privacy, about) and Done, on a layer of its own
// above the menu, in one column in portrait and two in landscape; the About
// page above it.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class MenuScript;
class SettingsPage;

// Builds the page under `group` ("MenuGroup/Settings/Canvas"), hidden until opened; its controller.
SettingsPage* BuildSettingsPanel(eng::Scene& scene, eng::GameObject* group, MenuScript* menu);
