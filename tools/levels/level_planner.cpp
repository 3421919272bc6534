#include "level_planner.h"

#include <algorithm>
#include <cmath>

#include "board/board_resources.h"
#include "board/table_name.h"

namespace levels {

namespace {

constexpr int kLevels = 180;
constexpr int kMaxTiles = 990;
// The pile's footprint may reach 100 units either side of its anchor.
constexpr int kMaxAcross = 11;

// Pictures, letters and upright outlines read best from the front.
bool FacesFront(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Cross: case ShapeKind::Ring: case ShapeKind::Arch: case ShapeKind::Heart: case ShapeKind::Star:
    case ShapeKind::Letter: return true;
    default: return kind >= ShapeKind::Cat;
  }
}

// Front-facing piles turn a little either way; others any way round, in steps of 15 degrees.
int PickYaw(ShapeKind kind, std::mt19937_64& rng) {
  if (FacesFront(kind)) return (360 + (static_cast<int>(rng() % 5) - 2) * 15) % 360;
  return static_cast<int>(rng() % 24) * 15;
}

// Piles at least three tiles thick every way.
std::vector<ShapeKind> ChunkyKinds() {
  return {ShapeKind::Pyramid, ShapeKind::StepPyramid, ShapeKind::Tower, ShapeKind::Sphere, ShapeKind::Diamond,
          ShapeKind::Cone, ShapeKind::House, ShapeKind::Castle, ShapeKind::Owl, ShapeKind::Snowman, ShapeKind::Cat};
}

int RoundToTriples(double tiles) { return std::max(9, static_cast<int>(std::lround(tiles / 3.0)) * 3); }

// Horizontal reach of a pile from its anchor, in world units.
float Reach(const VoxelShape& shape) {
  float reach = 0.0f;
  for (const HalfCell& t : shape.tiles()) reach = std::max(reach, std::hypot(t.x * 0.5f, t.z * 0.5f));
  return (reach + 0.75f) * GridPitch();
}

std::uint64_t Mix(std::uint64_t seed, int difficulty, int level) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(difficulty * 1000 + level + 1);
  h ^= h >> 31;
  return h * 0xBF58476D1CE4E5B9ull;
}

}  // namespace

float GridPitch() { return kTileSize * 1.05f; }

LevelRecipe LevelPlanner::Recipe(int difficulty, int level, double severity) {
  const double t = static_cast<double>(level) / (kLevels - 1);
  LevelRecipe r;
  if (difficulty == 0) {
    r.tiles = RoundToTriples(15 + level * 0.9);
    r.shapes = 1 + level / 40;
    r.hollowShare = 1.0 - 0.4 * t;
    r.maxWidth = 7;
    return r;
  }
  // A keep walled in on a floor slab: the taller the keep, the more of it hides.
  LevelRecipe::Fortress& f = r.fortress;
  f.on = true;
  f.keepWidth = 4 + level % 3;
  // The keep's height sets the difficulty coarsely; windows fill in between two heights.
  const double height = 2.0 + 6.0 * severity;
  f.keepHeight = static_cast<int>(std::ceil(height));
  f.windows = static_cast<int>(std::lround((f.keepHeight - height) * 12.0));
  f.roof = (level / 3) % 2 == 0;
  f.rise = severity < 0.7 ? 0 : 1;
  f.plate = true;

  f.thickness = 1;
  // More shapes round the fortress as the levels go on.
  r.shapes = static_cast<int>(std::lround(4 * t));
  r.tiles = RoundToTriples(r.shapes * (24 + 30 * t));
  r.hollowShare = 0.5;
  r.maxWidth = 5;
  return r;
}

const VoxelShape& LevelPlanner::Built(const ShapeSpec& spec) {
  const auto key = std::make_tuple(static_cast<int>(spec.kind), spec.size, spec.hollow, spec.variant);
  auto it = built_.find(key);
  if (it == built_.end()) it = built_.emplace(key, ShapeLibrary::Build(spec)).first;
  return it->second;
}

bool LevelPlanner::Fit(ShapeKind kind, int tiles, bool hollow, int variant, int maxWidth, ShapeSpec& out) {
  bool found = false;
  int bestError = 0;
  for (int size = 1; size <= ShapeLibrary::MaxSize(kind); ++size) {
    const ShapeSpec spec{kind, size, hollow, variant};
    const VoxelShape& shape = Built(spec);
    if (shape.count() < 9) continue;
    if (shape.widthTiles() > std::min(maxWidth, kMaxAcross) || shape.depthTiles() > std::min(maxWidth, kMaxAcross)) continue;
    const int error = std::abs(shape.count() - tiles);
    if (!found || error < bestError) found = true, bestError = error, out = spec;
  }
  return found;
}

ShapeSpec LevelPlanner::PickShape(Rng& rng, int tiles, bool hollow, const LevelRecipe& recipe) {
  std::vector<ShapeKind> kinds = recipe.chunky ? ChunkyKinds() : ShapeLibrary::AllKinds();
  std::shuffle(kinds.begin(), kinds.end(), rng);
  const int tolerance = std::max(6, tiles / 4);
  ShapeSpec best;
  int bestError = -1;
  for (ShapeKind kind : kinds) {
    const int variant = static_cast<int>(rng() % ShapeLibrary::Letters().size());
    ShapeSpec spec;
    if (!Fit(kind, tiles, hollow, variant, recipe.maxWidth, spec)) continue;
    const int error = std::abs(Built(spec).count() - tiles);
    if (bestError < 0 || error < bestError) bestError = error, best = spec;
    if (error <= tolerance) break;
  }
  return best;
}

void LevelPlanner::Arrange(std::vector<PlacedShape>& shapes, float gap, float inner, Rng& rng) {
  const int n = static_cast<int>(shapes.size());
  if (n == 0) return;
  float widest = 0.0f;
  for (const PlacedShape& s : shapes) widest = std::max(widest, Reach(s.shape));
  // A ring: neighbours far enough apart that the camera passes between them.
  const float chord = n == 1 ? 1.0f : 2.0f * std::sin(3.14159265f / n);
  float radius = n == 1 ? 0.0f : (2.0f * widest + gap) / chord;
  if (inner > 0.0f) radius = std::max(radius, inner + widest + gap);
  const float turn = static_cast<float>(rng() % 360) * 3.14159265f / 180.0f;
  for (int i = 0; i < n; ++i) {
    const float a = turn + 2.0f * 3.14159265f * i / n;
    shapes[i].x = radius * std::cos(a);
    shapes[i].z = radius * std::sin(a);
  }
}

void LevelPlanner::KeepAnchorsPositive(std::vector<PlacedShape>& shapes) {
  // Stored anchor numbers carry no sign: the arrangement sits round (200, 200),
  // moved further out when it is wide, so that no anchor comes below 150.
  float lowX = 0.0f, lowZ = 0.0f;
  for (const PlacedShape& s : shapes) lowX = std::min(lowX, s.x), lowZ = std::min(lowZ, s.z);
  const float shiftX = std::max(200.0f, 150.0f - lowX), shiftZ = std::max(200.0f, 150.0f - lowZ);
  for (PlacedShape& s : shapes) s.x += shiftX, s.z += shiftZ;
}

LevelPlan LevelPlanner::Plan(int difficulty, int level, int attempt, double severity) {
  Rng rng(Mix(seed_ + static_cast<std::uint64_t>(attempt) * 7777, difficulty, level));
  const LevelRecipe recipe = Recipe(difficulty, level, std::clamp(severity, 0.0, 1.0));
  LevelPlan plan;
  plan.difficulty = difficulty;
  plan.level = level;
  plan.name = TableName::LevelName(difficulty, level);
  float inner = 0.0f;
  if (recipe.fortress.on) {
    PlanFortress(rng, recipe, plan);
    for (const PlacedShape& s : plan.shapes) inner = std::max(inner, std::hypot(s.x, s.z) + Reach(s.shape));
  }
  // Shares of the tiles: uneven, so one level holds a big pile and some small ones.
  std::vector<double> shares(recipe.shapes);
  double sum = 0.0;
  for (double& s : shares) sum += s = 0.7 + static_cast<double>(rng() % 600) / 1000.0;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<PlacedShape> around;
  for (double share : shares) {
    const int tiles = RoundToTriples(recipe.tiles * share / sum);
    const bool hollow = unit(rng) < recipe.hollowShare;
    const ShapeSpec spec = PickShape(rng, tiles, hollow, recipe);
    int total = plan.tileCount() + Built(spec).count();
    for (const PlacedShape& s : around) total += s.shape.count();
    if (total > kMaxTiles) break;
    PlacedShape placed;
    placed.shape = Built(spec);
    placed.yawDegrees = PickYaw(spec.kind, rng);
    around.push_back(std::move(placed));
  }
  Arrange(around, recipe.gap, inner, rng);
  plan.shapes.insert(plan.shapes.end(), around.begin(), around.end());
  KeepAnchorsPositive(plan.shapes);
  return plan;
}

}  // namespace levels
