#include "board/game_events.h"

#include <string>

#include "engine/core/engine.h"

void GameEvents::Log(eng::Engine& engine, std::string_view what) {
  engine.log().line("event " + std::to_string(engine.time().frameCount) + " " + std::string(what));
}
