#include "replay/replay_playback.h"

#include "engine/core/engine.h"
#include "engine/input/replay_clock.h"
#include "engine/input/replay_input.h"
#include "engine/prefs/prefs.h"
#include "scenes/game_scenes.h"

std::unique_ptr<ReplayPlayback> ReplayPlayback::Open(const std::string& path, std::string& error) {
  const std::optional<std::string> text = eng::ReadTextFile(path, eng::Replay::kMaxFileBytes, &error);
  if (!text) return nullptr;
  return FromText(*text, error);
}

std::unique_ptr<ReplayPlayback> ReplayPlayback::FromText(const std::string& text, std::string& error) {
  std::optional<eng::Replay> replay = eng::Replay::Parse(text, error);
  if (!replay) return nullptr;
  std::optional<ReplayHeader> header = ReplayHeader::Read(replay->header(), KnownGameOptions(), error);
  if (!header) return nullptr;
  return std::unique_ptr<ReplayPlayback>(
      new ReplayPlayback(std::make_shared<const eng::Replay>(std::move(*replay)), std::move(*header)));
}

void ReplayPlayback::fill(eng::EngineServices& services, bool paced) const {
  auto prefs = std::make_unique<eng::MemoryPrefs>();
  header_.applyPrefs(*prefs);
  services.prefs = std::move(prefs);
  services.input = std::make_unique<eng::ReplayInput>(replay_);
  services.clock = std::make_unique<eng::ReplayClock>(replay_, paced);
  services.seed = header_.seed;
  services.language = header_.language;
  services.screenSize = header_.size;
}

std::string ReplayPlayback::begin(eng::Engine& engine) const {
  if (!engine.hasScene(header_.scene)) return "the replay starts in the scene '" + header_.scene + "', which this game lacks";
  if (std::string error = ApplyGameOptions(engine, header_.options); !error.empty()) return error;
  header_.startRun(engine);
  engine.loadScene(header_.scene);
  return "";
}
