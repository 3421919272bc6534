#pragma once
// Registers every scene builder and packaged template of the game with the engine,
// and the notice that tells the player, over every scene, when progress cannot be kept.
#include <map>
#include <string>
#include <vector>

#include "scenes/game_option_info.h"

namespace eng {
class Engine;
}

void RegisterGame(eng::Engine& engine);

// The game's own command-line options, accepted besides the engine's.
std::vector<GameOptionInfo> KnownGameOptions();
// Applies the game's options after RegisterGame and before the first scene;
// `words` are the words that followed a flag that takes some. Returns what is
// wrong with them, or "".
std::string ApplyGameOptions(eng::Engine& engine, const std::map<std::string, std::string>& options,
                             const std::map<std::string, std::vector<std::string>>& words = {});
// The advertisements --ads asks for: by default house ads in a window and none headless.
std::string AdsChoice(eng::Engine& engine, const std::map<std::string, std::string>& options);
// Restores the program-start values of every static a game run reads or writes.
void ResetGameStatics();
// The scene a run starts in when no --scene is given: the style's play scene when
// `options` choose a level (--diff, --level, --style), else the first scene.
std::string DefaultSceneName(const eng::Engine& engine, const std::map<std::string, std::string>& options = {});
