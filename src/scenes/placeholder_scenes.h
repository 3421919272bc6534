#pragma once
// Simple stand-ins for "Menu" and "LevelChallenge": a title and buttons that
// start a level through the menu statics, until the real menus take their place.
namespace eng {
class Engine;
}

void RegisterPlaceholderScenes(eng::Engine& engine);
