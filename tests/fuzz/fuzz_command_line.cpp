// A command line (arguments split at zero bytes) through the option parser,
// the help text and the game's own options on a headless engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"
#include "scenes/game_scenes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  static const std::vector<GameOptionInfo> gameOptions = KnownGameOptions();
  const ParsedOptions parsed = ParseOptions(args, gameOptions);
  if (!parsed.error.empty() || parsed.options.help) return 0;
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  eng::Engine engine(std::move(services));
  ApplyGameOptions(engine, parsed.options.game);
  return 0;
}
