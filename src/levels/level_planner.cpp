#include "levels/level_planner.h"

#include <algorithm>
#include <cmath>

#include "levels/level_writer.h"
#include "levels/opening_framing.h"
#include "levels/table_name.h"

namespace levels {

namespace {

constexpr int kLevels = 180;

std::uint64_t Mix(std::uint64_t seed, int difficulty, int level) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(difficulty * 1000 + level + 1);
  h ^= h >> 31;
  return h * 0xBF58476D1CE4E5B9ull;
}

// How much of a hard level's structure is woven across its piles (Structure::Weave): none
// in the gentler half of the severities, then more and more, all of it at the most severe.
double WeaveShare(double severity) { return 0.3 * std::clamp(severity, 0.0, 1.0); }

// A structure turns a little either way, its front still to the opening camera.
int PickStructureYaw(std::mt19937_64& rng) { return (static_cast<int>(rng() % 5) - 2) * 10; }

}  // namespace

const VoxelShape& LevelPlanner::Built(const ShapeRecipe& shapeKind) {
  const auto key = std::make_tuple(static_cast<int>(shapeKind.kind), shapeKind.size, shapeKind.hollow, shapeKind.variant);
  auto it = built_.find(key);
  if (it == built_.end()) it = built_.emplace(key, ShapeLibrary::Build(shapeKind)).first;
  return it->second;
}

bool LevelPlanner::Fit(ShapeKind kind, int tiles, bool hollow, int variant, int maxAcross, int maxHeight,
                       ShapeRecipe& out) {
  bool found = false;
  int bestError = 0;
  for (int size = 1; size <= ShapeLibrary::MaxSize(kind); ++size) {
    const ShapeRecipe candidate{kind, size, hollow, variant};
    const VoxelShape& shape = Built(candidate);
    if (shape.count() < 9) continue;
    if (shape.widthTiles() > maxAcross || shape.depthTiles() > maxAcross || shape.heightTiles() > maxHeight) continue;
    const int error = std::abs(shape.count() - tiles);
    if (!found || error < bestError) found = true, bestError = error, out = candidate;
  }
  return found;
}

VoxelShape LevelPlanner::Filled(const ShapeRecipe& pile, double fill, std::uint64_t salt) {
  const VoxelShape& solid = Built(pile);
  if (fill >= 1.0 || pile.hollow) return solid;
  const VoxelShape shell = ShapeLibrary::Shell(solid);
  VoxelShape out(ShapeLibrary::Name(pile));
  for (const HalfCell& t : solid.tiles())
    if (shell.hasHalf(t.x, t.y, t.z) || Structure::Lot(salt, t.x, t.y, t.z) < fill) out.addHalf(t.x, t.y, t.z);
  out.settle();
  out.trimToTriples();
  return out;
}

void LevelPlanner::KeepAnchorsPositive(std::vector<PlacedShape>& shapes) {
  // Stored anchor numbers carry no sign: the level sits round (200, 200),
  // moved further out when it is wide, so that no anchor comes below 150.
  float lowX = 0.0f, lowZ = 0.0f;
  for (const PlacedShape& s : shapes) lowX = std::min(lowX, s.x), lowZ = std::min(lowZ, s.z);
  const float shiftX = std::max(200.0f, 150.0f - lowX), shiftZ = std::max(200.0f, 150.0f - lowZ);
  for (PlacedShape& s : shapes) s.x += shiftX, s.z += shiftZ;
}

bool LevelPlanner::FramesAlone(const PlacedShape& pile) {
  LevelPlan probe;
  probe.shapes = {pile};
  probe.shapes[0].x = probe.shapes[0].z = 200.0f;
  return OpeningFraming::FitsNearest(
      OpeningView::FromLevelTexts(LevelWriter::LevelText(probe), LevelWriter::ShapeText(probe)));
}

bool LevelPlanner::OpensFramed(const LevelPlan& plan) {
  return LevelWriter::Writable(plan) &&
         OpeningFraming::Judge(LevelWriter::LevelText(plan), LevelWriter::ShapeText(plan)).ok();
}

std::vector<ShapeKind> LevelPlanner::LeadPiles() {
  std::vector<ShapeKind> leads;
  for (ShapeKind kind : ShapeLibrary::OpenPileKinds()) {
    PlacedShape pile;
    pile.shape = ShapeLibrary::Build({kind, 1, true, 0});
    if (FramesAlone(pile)) leads.push_back(kind);
  }
  return leads;
}

void LevelPlanner::PlanStructure(Design& d, LevelKind kind, ShapeKind lead, LevelPlan& plan) {
  const int yaw = PickStructureYaw(d.rng);
  // When the turned structure does not frame its figure, it faces the camera square on.
  for (int tries = 0; tries < 2; ++tries) {
    Design attempt = d;
    attempt.figure = ShapeLibrary::Build({lead, 1, false, 0});
    Structure structure;
    switch (kind) {
      case LevelKind::Courtyard: structure = Courtyard(attempt); break;
      case LevelKind::NestedShells: structure = NestedShells(attempt); break;
      case LevelKind::TowerCluster: structure = TowerCluster(attempt); break;
      case LevelKind::Wells: structure = Wells(attempt); break;
      case LevelKind::OffsetSlabs: structure = OffsetSlabs(attempt); break;
      case LevelKind::BridgeBores: structure = BridgeBores(attempt); break;
      case LevelKind::Piles: break;
    }
    structure.Weave(WeaveShare(d.severity), d.salt);
    plan.shapes = structure.Place(tries == 0 ? yaw : 0);
    KeepAnchorsPositive(plan.shapes);
    if (OpensFramed(plan)) break;
  }
}

// The first hard level of each kind, and the first easy level of several piles.
bool LevelPlanner::FirstOfItsKind(int difficulty, int level) const {
  if (difficulty == 0) return level == kFirstSeveralPiles;
  for (int earlier = 0; earlier < level; ++earlier)
    if (schedule_.Kind(1, earlier) == schedule_.Kind(1, level)) return false;
  return true;
}

LevelPlan LevelPlanner::Plan(int difficulty, int level, int attempt, double severity) {
  Design d;
  d.level = level;
  d.attempt = attempt;
  d.progress = static_cast<double>(level) / (kLevels - 1);
  d.severity = std::clamp(severity, 0.0, 1.0);
  d.rng.seed(Mix(seed_ + static_cast<std::uint64_t>(attempt) * 7777, difficulty, level));
  d.salt = d.rng();
  LevelPlan plan;
  plan.difficulty = difficulty;
  plan.level = level;
  plan.name = TableName::LevelName(difficulty, level);
  plan.kind = schedule_.Kind(difficulty, level);
  const ShapeKind lead = schedule_.Lead(difficulty, level);
  if (plan.kind == LevelKind::Piles) PlanPiles(d, lead, plan);
  else PlanStructure(d, plan.kind, lead, plan);
  plan.tip = FirstOfItsKind(difficulty, level) ? LevelKinds::Name(plan.kind) : "";
  return plan;
}

}  // namespace levels
