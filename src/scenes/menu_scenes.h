#pragma once
// The scenes before play: the first scene, "Start", "Menu", "LevelChallenge" and
// the intermediate scene, with the menu's row template and the endless list's item.
#include <string>

namespace eng {
class Engine;
}

// The scene the application opens with; it passes on to "Start".
constexpr const char* kFirstSceneName = "StartAtt";

void RegisterMenuScenes(eng::Engine& engine);
