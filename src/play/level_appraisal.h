#pragma once
// The level tools' verdict on a level's two texts, worked out off the frame
// loop so the editor keeps its frame rate (on a worker thread, or in a browser
// a game at a time between frames): the checker's findings and the solver's
// win rate over a few dozen deals of the game's own dealing.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/background_task.h"

class LevelAppraisal {
 public:
  static constexpr int kDeals = 40;
  // The same level always meets the same games, so two placements compare fairly.
  static constexpr std::uint64_t kSeed = 1;

  struct Verdict {
    std::vector<std::string> problems;  // the checker's findings, in its order
    int tiles = 0;
    int shapes = 0;
    int deals = 0;  // games the solver played (none for a level it cannot read)
    int wins = 0;
    int winPercent() const { return deals > 0 ? (wins * 100 + deals / 2) / deals : 0; }
  };

  // The verdict here and now.
  static Verdict Appraise(const std::string& levelText, const std::string& shapeText);

  LevelAppraisal() = default;
  LevelAppraisal(const LevelAppraisal&) = delete;
  LevelAppraisal& operator=(const LevelAppraisal&) = delete;
  // A run still going is stopped and waited for by the task (between two deals, so at once).

  // Starts on these texts; a run still going is stopped and its verdict dropped.
  void Start(std::string levelText, std::string shapeText);
  bool Running() const;
  // The finished run's verdict, handed out once.
  std::optional<Verdict> Take();

 private:
  mutable std::mutex mutex_;
  class Steps;
  bool running_ = false;
  std::optional<Verdict> done_;
  eng::BackgroundTask worker_;  // last: it goes first, while the state it writes still stands
};
