#include "level_planner.h"

#include <algorithm>
#include <cmath>

#include "board/table_name.h"

namespace levels {

namespace {

constexpr int kLevels = 180;
constexpr int kMaxTiles = 990;
constexpr std::size_t kMaxShapes = 16;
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

// A courtyard's keep stands within its walls and under the height bound.
constexpr int kKeepWidth = 5;
constexpr int kKeepHeight = 5;
constexpr double kWallHeight = 5.0;

// Keeps of the library: solid piles that round off or narrow upwards, so they read over the walls.
// Pyramids and diamonds show nearly every tile from above, so they stand outside as piles of their own.
std::vector<ShapeKind> KeepKinds() {
  return {ShapeKind::Tower, ShapeKind::Sphere, ShapeKind::Cone};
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
  // Every pile fits the screen at the opening distance: about seven pitches each way.
  r.maxWidth = 7;
  r.maxHeight = 7;
  r.fill = severity;
  r.hollowShare = 0.0;
  r.chunky = true;
  // A pile or two of their own round the courtyard, bigger as the levels go on.
  r.shapes = 1 + static_cast<int>(std::lround(t));
  r.tiles = RoundToTriples(r.shapes * (50 + 60 * t));
  LevelRecipe::Courtyard& c = r.courtyard;
  c.on = true;
  // Every fourth keep is a square one, every second in the later half; the others are spheres, cones and towers.
  c.boxKeep = level % 4 == 3 || (level >= kLevels / 2 && level % 4 == 1);
  c.keepWidth = 4 + (level / 4) % 2;
  c.keepHeight = kKeepHeight;
  // The walls' height sets the difficulty coarsely; windows fill in between two heights.
  const double height = kWallHeight * severity;
  c.wallHeight = static_cast<int>(std::ceil(height));
  c.windows = static_cast<int>(std::lround((c.wallHeight - height) * 12.0));
  return r;
}

const VoxelShape& LevelPlanner::Built(const ShapeRecipe& shapeKind) {
  const auto key = std::make_tuple(static_cast<int>(shapeKind.kind), shapeKind.size, shapeKind.hollow, shapeKind.variant);
  auto it = built_.find(key);
  if (it == built_.end()) it = built_.emplace(key, ShapeLibrary::Build(shapeKind)).first;
  return it->second;
}

bool LevelPlanner::Fit(ShapeKind kind, int tiles, bool hollow, int variant, const LevelRecipe& recipe, ShapeRecipe& out) {
  bool found = false;
  int bestError = 0;
  const int across = std::min(recipe.maxWidth, kMaxAcross);
  for (int size = 1; size <= ShapeLibrary::MaxSize(kind); ++size) {
    const ShapeRecipe candidate{kind, size, hollow, variant};
    const VoxelShape& shape = Built(candidate);
    if (shape.count() < 9) continue;
    if (shape.widthTiles() > across || shape.depthTiles() > across || shape.heightTiles() > recipe.maxHeight) continue;
    const int error = std::abs(shape.count() - tiles);
    if (!found || error < bestError) found = true, bestError = error, out = candidate;
  }
  return found;
}

ShapeRecipe LevelPlanner::PickShape(Rng& rng, int tiles, bool hollow, const LevelRecipe& recipe) {
  std::vector<ShapeKind> kinds = recipe.chunky ? ChunkyKinds() : ShapeLibrary::AllKinds();
  std::shuffle(kinds.begin(), kinds.end(), rng);
  const int tolerance = std::max(6, tiles / 4);
  ShapeRecipe best;
  int bestError = -1;
  for (ShapeKind kind : kinds) {
    const int variant = static_cast<int>(rng() % ShapeLibrary::Letters().size());
    ShapeRecipe candidate;
    if (!Fit(kind, tiles, hollow, variant, recipe, candidate)) continue;
    const int error = std::abs(Built(candidate).count() - tiles);
    if (bestError < 0 || error < bestError) bestError = error, best = candidate;
    if (error <= tolerance) break;
  }
  return best;
}

VoxelShape LevelPlanner::PickKeep(Rng& rng, const LevelRecipe& recipe) {
  const LevelRecipe::Courtyard& c = recipe.courtyard;
  if (c.boxKeep) return SquareKeep(c.keepWidth, c.keepHeight);
  LevelRecipe inside = recipe;
  inside.maxWidth = kKeepWidth;
  inside.maxHeight = kKeepHeight;
  const std::vector<ShapeKind> kinds = KeepKinds();
  const ShapeKind kind = kinds[rng() % kinds.size()];
  ShapeRecipe pile;
  // Asking for more tiles than any size holds gives the largest that fits.
  if (!Fit(kind, 1000, false, 0, inside, pile)) return SquareKeep(c.keepWidth, c.keepHeight);
  VoxelShape keep = Built(pile);
  keep.trimToTriples();
  return keep;
}

VoxelShape LevelPlanner::Filled(const ShapeRecipe& shapeKind, const LevelRecipe& recipe, std::uint64_t salt) {
  const VoxelShape& solid = Built(shapeKind);
  if (recipe.fill < 0.0 || shapeKind.hollow) return solid;
  const VoxelShape shell = ShapeLibrary::Shell(solid);
  VoxelShape out(ShapeLibrary::Name(shapeKind));
  // Each inner tile draws its own lot, so a fuller pile holds every tile a sparser one does.
  for (const HalfCell& t : solid.tiles()) {
    std::uint64_t h = salt ^ (static_cast<std::uint64_t>(t.x + 512) << 40) ^
                      (static_cast<std::uint64_t>(t.y + 512) << 20) ^ static_cast<std::uint64_t>(t.z + 512);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    const double lot = static_cast<double>(h % 10000) / 10000.0;
    if (shell.hasHalf(t.x, t.y, t.z) || lot < recipe.fill) out.addHalf(t.x, t.y, t.z);
  }
  out.settle();
  out.trimToTriples();
  return out;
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
  const std::uint64_t salt = rng();
  const LevelRecipe recipe = Recipe(difficulty, level, std::clamp(severity, 0.0, 1.0));
  LevelPlan plan;
  plan.difficulty = difficulty;
  plan.level = level;
  plan.name = TableName::LevelName(difficulty, level);
  if (recipe.courtyard.on) PlanCourtyard(rng, recipe, PickKeep(rng, recipe), plan);
  // Shares of the tiles: uneven, so one level holds a big pile and some small ones.
  std::vector<double> shares(recipe.shapes);
  double sum = 0.0;
  for (double& s : shares) sum += s = 0.7 + static_cast<double>(rng() % 600) / 1000.0;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<PlacedShape> piles;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const int tiles = RoundToTriples(recipe.tiles * shares[i] / sum);
    const bool hollow = unit(rng) < recipe.hollowShare;
    const ShapeRecipe pick = PickShape(rng, tiles, hollow, recipe);
    const VoxelShape shape = Filled(pick, recipe, salt + i);
    int total = plan.tileCount() + shape.count();
    for (const PlacedShape& s : piles) total += s.shape.count();
    if (total > kMaxTiles || plan.shapes.size() + piles.size() >= kMaxShapes) break;
    PlacedShape placed;
    placed.shape = shape;
    placed.yawDegrees = PickYaw(pick.kind, rng);
    piles.push_back(std::move(placed));
  }
  // The other piles stand round the courtyard, clear of its walls.
  float inner = 0.0f;
  for (const PlacedShape& s : plan.shapes) inner = std::max(inner, std::hypot(s.x, s.z) + Reach(s.shape));
  Arrange(piles, recipe.gap, inner, rng);
  plan.shapes.insert(plan.shapes.end(), piles.begin(), piles.end());
  KeepAnchorsPositive(plan.shapes);
  return plan;
}

}  // namespace levels
