#pragma once
// Registers every scene builder and packaged template of the game with the engine.
namespace eng {
class Engine;
}

void RegisterGame(eng::Engine& engine);
