#include "levels/autoplay_policy.h"

#include <array>

namespace autoplay {

namespace {

constexpr int kFaceCodes = 64;  // face codes run from 1 to 55
using FaceCounts = std::array<int, kFaceCodes>;

bool Takeable(const TileView& t, int activeShape) { return t.shape == activeShape && t.faceVisible && t.reachable; }

int Code(int face) { return face >= 0 && face < kFaceCodes ? face : 0; }

struct Tray {
  FaceCounts held{};
  int filled = 0;
  int distinct = 0;
  int free = 0;
};

Tray ReadTray(const BoardView& view) {
  Tray tray;
  for (int f : view.trayFaces) tray.distinct += tray.held[Code(f)]++ == 0 ? 1 : 0;
  tray.filled = static_cast<int>(view.trayFaces.size());
  tray.free = view.trayCapacity - tray.filled;
  return tray;
}

// The worth of taking one tile of `face`, and a score that orders takes of equal worth.
Worth Rate(int face, const Tray& tray, const FaceCounts& seen, int& score) {
  const int held = tray.held[Code(face)];
  const int copies = seen[Code(face)];
  const int needed = 3 - held;
  score = 0;
  // A triple already waiting for the tray check: a fourth would only clog the tray.
  if (needed <= 0) return kNone;
  if (needed == 1) return kCompletes;
  if (copies >= needed && needed <= tray.free) {
    score = held * 100 + copies;
    return kTripleInReach;
  }
  score = held * 100 + copies * 10;
  // Keep room to finish what is in the tray: two free slots after the take, and no
  // third kind of face when the tray is nearly full.
  const bool roomy = tray.free >= 3 && !(held == 0 && tray.distinct >= 2 && tray.free <= 3);
  return roomy ? kSpeculative : kForced;
}

struct Best {
  Worth worth = kNone;
  int score = 0;
  std::vector<int> tiles;
};

Best BestTakes(const BoardView& view) {
  const Tray tray = ReadTray(view);
  FaceCounts seen{};
  for (const TileView& t : view.tiles)
    if (Takeable(t, view.activeShape)) ++seen[Code(t.face)];
  Best best;
  for (const TileView& t : view.tiles) {
    if (!Takeable(t, view.activeShape)) continue;
    int score = 0;
    const Worth worth = Rate(t.face, tray, seen, score);
    if (worth == kNone) continue;
    if (worth > best.worth || (worth == best.worth && score > best.score)) {
      best.worth = worth, best.score = score;
      best.tiles.clear();
    }
    if (worth == best.worth && score == best.score) best.tiles.push_back(t.tile);
  }
  return best;
}

// The next shape after the active one, in shape order, that has a tile in reach; with
// `wrap` the search goes round to the shapes before it.
Choice NextShape(const BoardView& view, bool wrap) {
  int next = -1, first = -1;
  for (const TileView& t : view.tiles) {
    if (!t.reachable || t.shape == view.activeShape) continue;
    if (t.shape > view.activeShape && (next < 0 || t.shape < next)) next = t.shape;
    if (first < 0 || t.shape < first) first = t.shape;
  }
  const int shape = next >= 0 ? next : (wrap ? first : -1);
  if (shape < 0) return {};
  return {Choice::Kind::SwitchShape, -1, shape};
}

}  // namespace

Choice ChooseMove(const BoardView& view, eng::Random& random) {
  const Best best = BestTakes(view);
  // Nothing to take here: look at another shape.
  if (best.tiles.empty()) return NextShape(view, true);
  // Only a risky take left: a later shape may hold what the tray needs. Looking only
  // forward keeps the player from going round in circles without taking anything.
  if (best.worth == kForced)
    if (Choice look = NextShape(view, false); look.kind != Choice::Kind::None) return look;
  const int pick = random.range(0, static_cast<int>(best.tiles.size()));
  return {Choice::Kind::Take, best.tiles[pick], view.activeShape};
}

Worth BestTakeWorth(const BoardView& view) { return BestTakes(view).worth; }

void StayAfterGoingRound(BoardView& view, int switchesSinceTake, int shapes) {
  if (switchesSinceTake <= shapes) return;
  std::erase_if(view.tiles, [&](const TileView& t) { return t.shape != view.activeShape; });
}

}  // namespace autoplay
