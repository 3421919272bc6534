// The level tools' verdict on a level's two texts, worked out off the frame
// loop so the editor keeps its frame rate (on a worker thread, or in a browser
// a step at a time between frames): the checker's findings and the solver's
// win rate over a few dozen deals of the game's own dealing. A level beyond
// what the board can hold (tiles, piles, places) is refused before anything is
// built for it, and a run stops at the next of its checkpoints (each step)
// when asked to, so going away never waits for more than one short step.
#include <cstdint>
#include <functional>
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
    int deals = 0;  // games the solver played (none for a level it cannot read or refused)
    int wins = 0;
    bool cutShort = false;  // stopped before the end
    int winPercent() const { return deals > 0 ? (wins * 100 + deals / 2) / deals : 0; }
  };

  // The verdict here and now; `stopped`, asked before each step (the size
  // check, the checker, the layout, each tile of the solver's sight model, the
  // solver, each deal), cuts it short.
  static Verdict Appraise(const std::string& levelText, const std::string& shapeText,
                          const std::function<bool()>& stopped = {});
  // Why the level is too big to check ("" when it is not): more tiles or piles
  // than the board holds, or a pile or tile placed farther than the game shows.
  static std::string TooBigToCheck(const std::string& levelText, const std::string& shapeText, Verdict& verdict);

  // Called by the worker at each checkpoint before it asks whether to stop (tests hold a run there).
  using Checkpoint = std::function<void(const std::function<bool()>& stopped)>;
  explicit LevelAppraisal(Checkpoint checkpoint = {}) : checkpoint_(std::move(checkpoint)) {}
  LevelAppraisal(const LevelAppraisal&) = delete;
  LevelAppraisal& operator=(const LevelAppraisal&) = delete;
  // A run still going is stopped and waited for by the task (at its next checkpoint, so at once).

  // Starts on these texts; a run still going is stopped and its verdict dropped.
  void Start(std::string levelText, std::string shapeText);
  bool Running() const;
  // The finished run's verdict, handed out once.
  std::optional<Verdict> Take();

 private:
  class Steps;
  Checkpoint checkpoint_;
  mutable std::mutex mutex_;
  bool running_ = false;
  std::optional<Verdict> done_;
  eng::BackgroundTask worker_;  // last: it goes first, while the state it writes still stands
};
