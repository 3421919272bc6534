#include "replay/replay_recording.h"

#include "engine/core/engine.h"
#include "engine/input/recording_clock.h"
#include "engine/input/recording_input.h"
#include "replay/level_result.h"
#include "scenes/game_scenes.h"

std::unique_ptr<ReplayRecording> ReplayRecording::Create(const std::string& path, std::string& error) {
  std::unique_ptr<eng::ReplayWriter> writer = eng::ReplayWriter::Create(path, error);
  if (!writer) return nullptr;
  return std::unique_ptr<ReplayRecording>(new ReplayRecording(std::move(writer)));
}

void ReplayRecording::wrap(eng::EngineServices& services) {
  header_.seed = services.seed;
  header_.size = services.window ? services.window->size() : services.screenSize;
  std::unique_ptr<eng::IClock> clock = std::move(services.clock);
  if (!clock) clock = std::make_unique<eng::FixedClock>();
  services.clock = std::make_unique<eng::RecordingClock>(std::move(clock), *writer_);
  services.input = std::make_unique<eng::RecordingInput>(std::move(services.input), *writer_, services.window.get(),
                                                         header_.size);
  // The engine starts on the recorded screen, whatever its window reports later.
  services.screenSize = header_.size;
}

void ReplayRecording::addResource(const std::string& name, const std::string& text) {
  header_.resources.emplace_back(name, text);
}

void ReplayRecording::begin(eng::Engine& engine, const std::string& scene, std::map<std::string, std::string> options) {
  options.erase("--autoplay");
  options["--ads"] = AdsChoice(engine, options);
  header_.language = engine.systemLanguage();
  header_.date = engine.now();
  header_.scene = scene;
  header_.options = std::move(options);
  header_.capturePrefs(engine.prefs());
  header_.write(*writer_);
  header_.startRun(engine);
}

bool ReplayRecording::finish() { return writer_->finish(LevelResult::Text()); }
