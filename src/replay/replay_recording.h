#pragma once
// Records a run into a replay file: every frame's time and input events go
// to the file as the run goes, the header first, the result and frame count
// at the end. The recorded run starts from its header just as its replays do.
#include <map>
#include <memory>
#include <string>

#include "engine/input/replay_writer.h"
#include "replay/replay_header.h"

namespace eng {
class Engine;
struct EngineServices;
}  // namespace eng

class ReplayRecording {
 public:
  // Null, with `error`, when the file cannot be created.
  static std::unique_ptr<ReplayRecording> Create(const std::string& path, std::string& error);

  // Before the engine is made: the input source and the clock (the headless ones when
  // none) are wrapped so that every frame is written.
  void wrap(eng::EngineServices& services);
  // A text resource that replaces a packaged one, carried in the header (the tests' own levels).
  void addResource(const std::string& name, const std::string& text);
  // After RegisterGame and ApplyGameOptions, just before `scene` loads: writes the
  // header (options without --autoplay, whose taps are recorded as input) and starts the run.
  void begin(eng::Engine& engine, const std::string& scene, std::map<std::string, std::string> options);
  // The run is over: the result and the frame count complete the file. False when it could not be written.
  bool finish();

 private:
  explicit ReplayRecording(std::unique_ptr<eng::ReplayWriter> writer) : writer_(std::move(writer)) {}

  std::unique_ptr<eng::ReplayWriter> writer_;
  ReplayHeader header_;
};
