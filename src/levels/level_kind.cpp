#include "levels/level_kind.h"

#include <array>

namespace levels {

namespace {

struct KindInfo {
  LevelKind kind;
  const char* name;
  const char* source;
};

constexpr std::array<KindInfo, 7> kKinds{{
    {LevelKind::Piles, "piles",
     "open piles, and from two piles on a crate in a box: the crate shows only what rises over the box's walls"},
    {LevelKind::Courtyard, "courtyard",
     "a keep inside four walls, each wall a pile of its own: the keep is reached only from above "
     "(and through the windows) until the walls come down"},
    {LevelKind::NestedShells, "nested shells",
     "a core inside one or two hollow boxes of six panels each: the core is reached only through the "
     "gaps left in the panels"},
    {LevelKind::TowerCluster, "tower cluster",
     "up to fourteen small towers shoulder to shoulder, the inner ones first: an inner tower shows only "
     "its top, and the tray holds faces from several towers at once"},
    {LevelKind::Wells, "wells",
     "shafts sunk into a block of layers, their mouths open at the top: the tiles in the shafts are one "
     "pile, reached one tile per shaft"},
    {LevelKind::OffsetSlabs, "offset slabs",
     "trays stacked one or two rows further back each, their contents one pile: each tray hides all of "
     "the one below but its front rows, and the hardest have a lip at the front"},
    {LevelKind::BridgeBores, "bridge bores",
     "a bridge of short spans across the view with tunnels bored along it, their tiles one pile: reached "
     "only at the tunnel mouths, at the bridge's two ends"},
}};

const KindInfo* Find(LevelKind kind) {
  for (const KindInfo& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace

const std::vector<LevelKind>& LevelKinds::Hard() {
  static const std::vector<LevelKind> hard = [] {
    std::vector<LevelKind> kinds;
    for (const KindInfo& k : kKinds)
      if (k.kind != LevelKind::Piles) kinds.push_back(k.kind);
    return kinds;
  }();
  return hard;
}

const char* LevelKinds::Name(LevelKind kind) {
  const KindInfo* k = Find(kind);
  return k ? k->name : "";
}

const char* LevelKinds::Source(LevelKind kind) {
  const KindInfo* k = Find(kind);
  return k ? k->source : "";
}

bool LevelKinds::FromName(const std::string& name, LevelKind& out) {
  for (const KindInfo& k : kKinds)
    if (name == k.name) {
      out = k.kind;
      return true;
    }
  return false;
}

}  // namespace levels
