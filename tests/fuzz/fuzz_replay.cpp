// A replay file as the game reads it before playing it back: the frames and
// events, and the header with its start, store and game options.
#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/replay_playback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  ReplayPlayback::FromText(std::string(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
