#pragma once
// The menu's daily puzzle page: a dimmed screen with a card of today's two
// puzzles, the streaks and the month's calendar, and Done; on a layer of its
// own above the menu, stacked in portrait and side by side in landscape.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class MenuScript;
class DailyPage;

// Builds the page under `group` ("MenuGroup/Daily/Canvas"), hidden until opened; its controller.
DailyPage* BuildDailyPanel(eng::Scene& scene, eng::GameObject* group, MenuScript* menu);
