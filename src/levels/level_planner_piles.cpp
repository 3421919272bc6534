// Easy levels: open piles of the library, from one small pile to several of
// several shapes. The first pile stands where the camera opens; the others
// stand in an arc behind it, so none of them hides it. From two piles on, the
// last is a crate standing in a box, a pile of its own, whose walls rise with
// the level's severity: the gentle way the easy levels grow harder.
#include <algorithm>
#include <cmath>
#include <set>

#include "levels/level_planner.h"

namespace levels {

namespace {

// An easy level stays short: a player's slips add up over a long one.
constexpr int kMaxTiles = 240;
constexpr std::size_t kMaxShapes = 16;
// Piles other than the first may reach 100 units either side of their anchor.
constexpr int kMaxAcross = 7;
constexpr float kPi = 3.14159265f;
// Attempts from here on lead a lone pile with another kind than the schedule's.
constexpr int kLoneLeadAttempts = 3;
// The boxed crate: enough faces that its top alone seldom shows a triple.
constexpr int kCrate = 3;

int RoundToTriples(double tiles) { return std::max(9, static_cast<int>(std::lround(tiles / 3.0)) * 3); }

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

// Horizontal reach of a pile from its anchor, in world units.
float Reach(const VoxelShape& shape) {
  float reach = 0.0f;
  for (const HalfCell& t : shape.tiles()) reach = std::max(reach, std::hypot(t.x * 0.5f, t.z * 0.5f));
  return (reach + 0.75f) * GridPitch();
}

// floor(h / 2) for a coordinate in half-tile steps.
int FloorHalf(int h) { return h >= 0 ? h / 2 : -((-h + 1) / 2); }

// A box round `pile`, in the pile's own frame: a floor under it and walls
// `height` high round it, the top row of the walls kept cell by cell as their lots round
// the height. The pile stands one tile up, on the floor.
VoxelShape Box(const VoxelShape& pile, double height, std::uint64_t salt) {
  const HalfCell lo = pile.minCorner(), hi = pile.maxCorner();
  const int x0 = FloorHalf(lo.x) - 1, x1 = -FloorHalf(-hi.x) + 1, z0 = FloorHalf(lo.z) - 1, z1 = -FloorHalf(-hi.z) + 1;
  VoxelShape box("box");
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      const bool rim = x == x0 || x == x1 || z == z0 || z == z1;
      const int top = rim ? Structure::Rounded(height, Structure::Lot(salt, x, 8, z)) : 0;
      for (int y = 0; y <= top; ++y) box.addTile(x, y, z);
    }
  box.trimToTriples();
  return box;
}

// Weaves a share of the crate's and its box's tiles across the two (as Structure::Weave does
// a hard level's), both in the box's frame.
void WeaveCrate(VoxelShape& crate, VoxelShape& box, double share, std::uint64_t salt) {
  if (share <= 0.0) return;
  VoxelShape woven[2] = {VoxelShape(crate.name()), VoxelShape(box.name())};
  auto deal = [&](const VoxelShape& from, int own) {
    for (const HalfCell& t : from.tiles()) {
      const int x = t.x / 2, y = t.y / 2, z = t.z / 2;
      woven[Structure::Lot(salt, x, y, z) < share ? ((x + y + z) % 2 + 2) % 2 : own].addHalf(t.x, t.y, t.z);
    }
  };
  deal(crate, 0);
  deal(box, 1);
  for (VoxelShape& w : woven) w.trimToTriples();
  crate = std::move(woven[0]);
  box = std::move(woven[1]);
}

// A pile and what stands round it, placed together.
struct Group {
  PlacedShape pile;
  std::vector<PlacedShape> box;  // empty or one
  float reach() const { return box.empty() ? Reach(pile.shape) : Reach(box[0].shape); }
};

// The groups after the first on an arc behind it, `gap` apart at the least, from
// the right round the back to the left as the opening camera sees them.
void ArrangeBehind(std::vector<Group>& groups, float gap) {
  if (groups.size() < 2) return;
  const int others = static_cast<int>(groups.size()) - 1;
  float widest = 0.0f;
  for (const Group& g : groups) widest = std::max(widest, g.reach());
  const float step = kPi / (others + 1);
  const float chord = others == 1 ? 2.0f : 2.0f * std::sin(step * 0.5f);
  const float radius = std::max((2.0f * widest + gap) / chord, groups[0].reach() + widest + gap);
  for (int i = 1; i <= others; ++i) {
    const float a = step * static_cast<float>(i);
    groups[i].pile.x = radius * std::cos(a);
    groups[i].pile.z = radius * std::sin(a);
    for (PlacedShape& p : groups[i].box) p.x = groups[i].pile.x, p.z = groups[i].pile.z;
  }
}

}  // namespace

void LevelPlanner::PlanPiles(Design& d, ShapeKind lead, LevelPlan& plan) {
  const int count = 1 + d.level / kFirstSeveralPiles;
  // A lone pile of the few kinds that lead would come back the same within a few levels: later
  // attempts lead with another of them.
  if (count == 1 && d.attempt >= kLoneLeadAttempts) {
    static const std::vector<ShapeKind> leads = LeadPiles();
    const auto at = std::find(leads.begin(), leads.end(), lead);
    const std::size_t from = at == leads.end() ? 0 : static_cast<std::size_t>(at - leads.begin());
    lead = leads[(from + static_cast<std::size_t>(d.attempt - kLoneLeadAttempts + 1)) % leads.size()];
  }
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Levels of one size differ in their piles' sizes a little, so that lead piles of a kind seldom repeat.
  const double size = (15.0 + d.level * 1.0) * (0.85 + 0.3 * unit(d.rng));
  const int tiles = RoundToTriples(std::min(size, count > 1 ? kMaxTiles - 120.0 : kMaxTiles));
  // Harder levels keep more of their piles solid (some always are), more of a solid
  // pile's inside, and raise the walls of the last pile's box.
  const double hollowShare = std::min(0.7, 1.0 - d.severity);
  const double fill = d.severity;
  const float gap = 34.0f - 24.0f * static_cast<float>(d.severity);
  std::vector<double> shares(count);
  double sum = 0.0;
  for (double& s : shares) sum += s = 0.7 + static_cast<double>(d.rng() % 600) / 1000.0;
  std::vector<ShapeKind> kinds = ShapeLibrary::OpenPileKinds();
  std::shuffle(kinds.begin(), kinds.end(), d.rng);
  std::set<ShapeKind> used{lead};
  std::vector<Group> groups;
  int total = 0;
  for (int i = 0; i < count; ++i) {
    const bool boxed = i > 0 && i == count - 1;
    const int want = RoundToTriples(tiles * shares[i] / sum);
    const bool hollow = unit(d.rng) < hollowShare;
    const int variant = static_cast<int>(d.rng() % ShapeLibrary::Letters().size());
    std::mt19937_64 yawRng(d.rng());
    // The first pile is the level's lead; the others each of a shape of their own.
    ShapeKind kind = lead;
    ShapeRecipe pick;
    bool found = i == 0 && Fit(kind, want, hollow, variant, kMaxAcross, kMaxAcross, pick);
    for (std::size_t k = 0; !found && k < kinds.size(); ++k) {
      if (used.count(kinds[k])) continue;
      kind = kinds[k];
      found = Fit(kind, want, hollow, variant, kMaxAcross, kMaxAcross, pick) &&
              std::abs(Built(pick).count() - want) <= std::max(6, want / 4);
    }
    if (!found && !boxed) continue;
    used.insert(kind);
    Group g;
    g.pile.shape = boxed ? ShapeLibrary::Box(kCrate, kCrate, kCrate, false)
                         : Filled(pick, fill, d.salt + static_cast<std::uint64_t>(i));
    if (boxed) g.pile.shape.setName("crate");
    g.pile.yawDegrees = PickYaw(kind, yawRng);
    // A lone pile takes a size up or down in some attempts: the few kinds that lead must not
    // come back the same within a few levels.
    if (count == 1 && d.attempt % 3 != 0) {
      pick.size = std::clamp(pick.size + (d.attempt % 3 == 1 ? 1 : -1), 1, ShapeLibrary::MaxSize(kind));
      g.pile.shape = Filled(pick, fill, d.salt + static_cast<std::uint64_t>(i));
    }
    // The lead pile comes down a size at a time until the opening camera frames it whole.
    while (i == 0 && !FramesAlone(g.pile) && pick.size > 1) {
      --pick.size;
      g.pile.shape = Filled(pick, fill, d.salt);
    }
    if (i == 0 && !FramesAlone(g.pile)) g.pile.yawDegrees = 0;
    // Walls up to one over the crate's top.
    const double height = d.severity * (kCrate + 1);
    if (boxed && height > 0.0) {
      PlacedShape box = g.pile;
      box.shape = Box(g.pile.shape, height, d.salt);
      // The crate stands one tile up, on the box's floor.
      g.pile.shape = g.pile.shape.movedBy(0, 1, 0);
      WeaveCrate(g.pile.shape, box.shape, 0.4 * d.severity * d.severity, d.salt);
      g.box.push_back(std::move(box));
    }
    int size = g.pile.shape.count();
    for (const PlacedShape& p : g.box) size += p.shape.count();
    if (total + size > kMaxTiles) break;
    total += size;
    groups.push_back(std::move(g));
  }
  ArrangeBehind(groups, gap);
  // The piles first, in order, then the box.
  for (const Group& g : groups) plan.shapes.push_back(g.pile);
  for (const Group& g : groups)
    for (const PlacedShape& p : g.box) plan.shapes.push_back(p);
  KeepAnchorsPositive(plan.shapes);
}

}  // namespace levels
