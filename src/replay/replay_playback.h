#pragma once
// Plays a replay file back: the run's services made from its header (a fresh
// store with the recorded preference values, the recorded input and frame
// times, seed, language and screen), then its options, date and seed, then
// its first scene; the engine does the rest frame by frame, through the same
// input path as the recorded run.
#include <memory>
#include <string>

#include "engine/input/replay.h"
#include "replay/replay_header.h"

namespace eng {
class Engine;
struct EngineServices;
}  // namespace eng

class ReplayPlayback {
 public:
  // Null, with `error` (what is wrong and where), when the file is no replay this game can play.
  static std::unique_ptr<ReplayPlayback> Open(const std::string& path, std::string& error);
  // The same from the file's text.
  static std::unique_ptr<ReplayPlayback> FromText(const std::string& text, std::string& error);

  const ReplayHeader& header() const { return header_; }
  long long frames() const { return replay_->frames(); }
  // The result the recorded run ended with ("won score 120"); empty if it said none.
  const std::string& recordedResult() const { return replay_->result(); }

  // The run's services. Paced, the frame times wait for the wall clock (a window);
  // the caller adds the log, the asset folder and any window.
  void fill(eng::EngineServices& services, bool paced) const;
  // After RegisterGame: the recorded options, date and seed, and the first scene.
  // Returns what went wrong, or "".
  std::string begin(eng::Engine& engine) const;

 private:
  ReplayPlayback(std::shared_ptr<const eng::Replay> replay, ReplayHeader header)
      : replay_(std::move(replay)), header_(std::move(header)) {}

  std::shared_ptr<const eng::Replay> replay_;
  ReplayHeader header_;
};
