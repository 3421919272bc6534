#include "play/level_appraisal.h"

#include <algorithm>
#include <climits>
#include <cstdio>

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

LevelAppraisal::Verdict LevelAppraisal::Appraise(const std::string& levelText, const std::string& shapeText,
                                                 const std::function<bool()>& stopped) {
  Verdict verdict;
  const auto stop = [&] {
    verdict.cutShort = stopped && stopped();
    return verdict.cutShort;
  };
  if (stop()) return verdict;
  if (std::string refused = TooBigToCheck(levelText, shapeText, verdict); !refused.empty()) {
    verdict.problems.push_back(std::move(refused));
    return verdict;
  }
  if (stop()) return verdict;
  for (const levels::Finding& finding : levels::LevelChecker::CheckTexts(levelText, shapeText, &verdict.tiles))
    verdict.problems.push_back(finding.text);
  if (stop()) return verdict;
  const levels::LevelLayout layout = levels::LevelLayout::FromTexts(levelText, shapeText);
  verdict.shapes = static_cast<int>(layout.shapes.size());
  if (layout.tiles.empty() || stop()) return verdict;
  const levels::LevelSolver solver(layout, levels::GridPitch(), stop);
  if (verdict.cutShort) return verdict;
  const levels::SolveResult result = solver.Solve(kDeals, kSeed, stop);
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
    const auto checkpoint = [&] {
      if (checkpoint_) checkpoint_(stopped);
      return stopped();
    };
    Verdict verdict = Appraise(level, shape, checkpoint);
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
