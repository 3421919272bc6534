#pragma once
// The menu's statistics page: a dimmed screen with a card of the table per
// difficulty, the streaks, the last results as bars, Export and Import of the
// progress file, and Done; the import's question on a card above it.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class MenuScript;
class StatsPage;

// Builds the page under `group` ("MenuGroup/Stats/Canvas"), hidden until opened; its controller.
StatsPage* BuildStatsPanel(eng::Scene& scene, eng::GameObject* group, MenuScript* menu);
