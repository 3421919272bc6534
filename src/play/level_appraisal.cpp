#include "play/level_appraisal.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>

#include "board/make_cube.h"
#include "levels/level_checker.h"
#include "levels/level_layout.h"
#include "levels/level_solver.h"
#include "levels/level_text.h"

namespace {

// Places in units: a pile's anchor as far as the editor writes one (five digits
// of hundredths), a tile as far from its pile's origin as the camera ever stands.
constexpr float kMaxAnchorPlace = 999.99f;
constexpr float kMaxTilePlace = 300.0f;

std::string Units(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

std::string LevelAppraisal::TooBigToCheck(const std::string& levelText, const std::string& shapeText, Verdict& verdict) {
  // The parse keeps no more than the board holds and counts the rest.
  const level_text::ParsedLevel parsed =
      level_text::ParseLevel(level_text::MyTrimA(levelText), level_text::ShapeBuffers(shapeText, false),
                             {.maxShapes = MakeCube::MjMastMax, .maxTiles = MakeCube::CellsDMax});
  verdict.tiles = static_cast<int>(std::min<long long>(parsed.tileRecords, INT_MAX));
  verdict.shapes = static_cast<int>(std::min<long long>(parsed.shapeRecords, INT_MAX));
  const std::string tooBig = "too big to check: ";
  if (parsed.shapeRecords > MakeCube::MjMastMax)
    return tooBig + std::to_string(parsed.shapeRecords) + " piles, the board holds " + std::to_string(MakeCube::MjMastMax);
  if (parsed.tileRecords > MakeCube::CellsDMax)
    return tooBig + std::to_string(parsed.tileRecords) + " tiles, the board holds " + std::to_string(MakeCube::CellsDMax);
  for (std::size_t s = 0; s < parsed.shapes.size(); ++s)
    for (int k = 3; k < 6; ++k)
      if (parsed.shapes[s].fields[k] * 0.01f > kMaxAnchorPlace)
        return tooBig + "shape " + std::to_string(s) + " stands at " + Units(parsed.shapes[s].fields[k] * 0.01f) +
               ", farther out than " + Units(kMaxAnchorPlace);
  for (const level_text::TileRecord& tile : parsed.tiles) {
    eng::Vec3 place, angles;
    if (!level_text::DecodeTile(tile.record, place, angles)) continue;
    const float far = std::max({place.x, place.y, place.z});
    if (far > kMaxTilePlace)
      return tooBig + "a tile of shape " + std::to_string(tile.shape) + " stands " + Units(far) +
             " from its pile's origin, more than " + Units(kMaxTilePlace);
  }
  return "";
}

// The verdict worked out a step at a time, each a checkpoint: the size check,
// the checker's reading of the texts, the layout, the lines of sight of each
// tile, the solver, then the solver's games, one a step.
class LevelAppraisal::Steps {
 public:
  Steps(std::string levelText, std::string shapeText)
      : levelText_(std::move(levelText)), shapeText_(std::move(shapeText)) {}

  // False once the verdict is whole (or the level was refused).
  bool next() {
    switch (stage_) {
      case Stage::Size: {
        std::string refused = TooBigToCheck(levelText_, shapeText_, verdict);
        if (!refused.empty()) verdict.problems.push_back(std::move(refused));
        stage_ = Stage::Check;
        return verdict.problems.empty();
      }
      case Stage::Check:
        for (const levels::Finding& finding : levels::LevelChecker::CheckTexts(levelText_, shapeText_, &verdict.tiles))
          verdict.problems.push_back(finding.text);
        stage_ = Stage::Layout;
        return true;
      case Stage::Layout:
        layout_ = levels::LevelLayout::FromTexts(levelText_, shapeText_);
        verdict.shapes = static_cast<int>(layout_.shapes.size());
        if (layout_.tiles.empty()) return false;  // nothing to play
        sight_.emplace(levels::SightModel::Started(layout_));
        stage_ = Stage::Sight;
        return true;
      case Stage::Sight:
        if (sight_->BuildSome(1)) stage_ = Stage::Solver;
        return true;
      case Stage::Solver:
        solver_ = std::make_unique<levels::LevelSolver>(layout_, std::move(*sight_));
        stage_ = Stage::Deals;
        return true;
      case Stage::Deals:
        levels::LevelSolver::Count(solver_->Play(levels::LevelSolver::DealSeed(kSeed, verdict.deals), tally_), tally_);
        verdict.deals = tally_.deals;
        verdict.wins = tally_.wins;
        return verdict.deals < kDeals;
    }
    return false;
  }

  Verdict verdict;

 private:
  enum class Stage { Size, Check, Layout, Sight, Solver, Deals };
  std::string levelText_, shapeText_;
  Stage stage_ = Stage::Size;
  levels::LevelLayout layout_;
  std::optional<levels::SightModel> sight_;      // being worked out, then the solver's
  std::unique_ptr<levels::LevelSolver> solver_;  // plays on layout_
  levels::SolveResult tally_;
};

LevelAppraisal::Verdict LevelAppraisal::Appraise(const std::string& levelText, const std::string& shapeText,
                                                 const std::function<bool()>& stopped) {
  Steps steps(levelText, shapeText);
  for (;;) {
    if (stopped && stopped()) {
      steps.verdict.cutShort = true;
      break;
    }
    if (!steps.next()) break;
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
    if (checkpoint_) checkpoint_([this] { return worker_.stopRequested(); });
    if (!worker_.stopRequested() && steps->next()) return true;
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
