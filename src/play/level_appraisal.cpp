#include "play/level_appraisal.h"

#include "levels/level_checker.h"
#include "levels/level_layout.h"
#include "levels/level_solver.h"

LevelAppraisal::Verdict LevelAppraisal::Appraise(const std::string& levelText, const std::string& shapeText,
                                                 const std::function<bool()>& stopped) {
  Verdict verdict;
  for (const levels::Finding& finding : levels::LevelChecker::CheckTexts(levelText, shapeText, &verdict.tiles))
    verdict.problems.push_back(finding.text);
  const levels::LevelLayout layout = levels::LevelLayout::FromTexts(levelText, shapeText);
  verdict.shapes = static_cast<int>(layout.shapes.size());
  if (layout.tiles.empty()) return verdict;
  const levels::SolveResult result = levels::LevelSolver(layout).Solve(kDeals, kSeed, levels::LevelSolver::Player::Solver, stopped);
  verdict.deals = result.deals;
  verdict.wins = result.wins;
  return verdict;
}

void LevelAppraisal::Start(std::string levelText, std::string shapeText) {
  worker_.stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.reset();
    running_ = true;
  }
  worker_.start([this, level = std::move(levelText), shape = std::move(shapeText)](const std::function<bool()>& stopped) {
    Verdict verdict = Appraise(level, shape, stopped);
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    // A run cut short answers nothing: the texts it was given are no longer the level.
    if (!stopped()) done_ = std::move(verdict);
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
