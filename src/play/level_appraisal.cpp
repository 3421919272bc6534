#include "play/level_appraisal.h"

#include <memory>
#include <optional>

#include "levels/level_checker.h"
#include "levels/level_layout.h"
#include "levels/level_solver.h"

// Tiles whose lines of sight one step works out: a few milliseconds in a browser.
constexpr int kTilesAStep = 32;

// The verdict worked out a step at a time: the checker's reading of the texts,
// the lines of sight a few tiles a step, then the solver's games, one a step.
class LevelAppraisal::Steps {
 public:
  Steps(std::string levelText, std::string shapeText)
      : levelText_(std::move(levelText)), shapeText_(std::move(shapeText)) {}

  // False once the verdict is whole.
  bool next() {
    if (!checked_) return check();
    if (!solver_) {
      if (sight_->BuildSome(kTilesAStep)) solver_ = std::make_unique<levels::LevelSolver>(layout_, std::move(*sight_));
      return true;
    }
    if (verdict.deals >= kDeals) return false;
    levels::LevelSolver::Count(solver_->Play(levels::LevelSolver::DealSeed(kSeed, verdict.deals), tally_), tally_);
    verdict.deals = tally_.deals;
    verdict.wins = tally_.wins;
    return verdict.deals < kDeals;
  }

  Verdict verdict;

 private:
  bool check() {
    checked_ = true;
    for (const levels::Finding& finding : levels::LevelChecker::CheckTexts(levelText_, shapeText_, &verdict.tiles))
      verdict.problems.push_back(finding.text);
    layout_ = levels::LevelLayout::FromTexts(levelText_, shapeText_);
    verdict.shapes = static_cast<int>(layout_.shapes.size());
    if (layout_.tiles.empty()) return false;  // nothing to play
    sight_.emplace(levels::SightModel::Started(layout_, levels::GridPitch()));
    return true;
  }

  std::string levelText_, shapeText_;
  bool checked_ = false;
  levels::LevelLayout layout_;
  std::optional<levels::SightModel> sight_;      // being worked out, then the solver's
  std::unique_ptr<levels::LevelSolver> solver_;  // plays on layout_
  levels::SolveResult tally_;
};

LevelAppraisal::Verdict LevelAppraisal::Appraise(const std::string& levelText, const std::string& shapeText) {
  Steps steps(levelText, shapeText);
  while (steps.next()) {
  }
  return steps.verdict;
}

void LevelAppraisal::Start(std::string levelText, std::string shapeText) {
  worker_.stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.reset();
    running_ = true;
  }
  auto steps = std::make_shared<Steps>(std::move(levelText), std::move(shapeText));
  worker_.start([this, steps] {
    if (steps->next()) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    // A run cut short answers nothing: the texts it was given are no longer the level.
    if (!worker_.stopRequested()) done_ = std::move(steps->verdict);
    return false;
  });
}

bool LevelAppraisal::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

std::optional<LevelAppraisal::Verdict> LevelAppraisal::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<Verdict> verdict = std::move(done_);
  done_.reset();
  return verdict;
}
