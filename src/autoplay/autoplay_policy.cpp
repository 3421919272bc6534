#include "autoplay/autoplay_policy.h"

#include <map>

namespace autoplay {

namespace {

// A tile the player can take now: on the active shape, face seen, first under the finger.
bool Takeable(const TileView& t, int activeShape) { return t.shape == activeShape && t.faceVisible && t.reachable; }

// How good taking a face is: completing a tray pair beats joining a single, which beats
// starting a face that the board can still complete.
int Score(int face, const std::map<int, int>& inTray, const std::map<int, int>& seen, int freeSlots) {
  const auto tray = inTray.find(face);
  const int held = tray == inTray.end() ? 0 : tray->second;
  if (held >= 2) return 1000;
  const int copies = seen.at(face);
  if (held == 1) return copies >= 2 || freeSlots > 2 ? 500 + copies : 0;
  if (freeSlots <= 2 && copies < 3) return 0;
  return 100 + copies * 10;
}

Choice PickTile(const BoardView& view, eng::Random& random) {
  std::map<int, int> inTray, seen;
  for (int f : view.trayFaces) ++inTray[f];
  for (const TileView& t : view.tiles)
    if (Takeable(t, view.activeShape)) ++seen[t.face];
  const int freeSlots = view.trayCapacity - static_cast<int>(view.trayFaces.size());
  int best = 0;
  std::vector<int> ties;
  for (const TileView& t : view.tiles) {
    if (!Takeable(t, view.activeShape)) continue;
    const int s = Score(t.face, inTray, seen, freeSlots);
    if (s > best) ties.clear(), best = s;
    if (s == best && s > 0) ties.push_back(t.tile);
  }
  if (ties.empty()) return {};
  return {Choice::Kind::Take, ties[random.range(0, static_cast<int>(ties.size()))], view.activeShape};
}

// The shape with the most reachable tiles, other than the active one.
Choice PickShape(const BoardView& view) {
  std::map<int, int> reachable;
  for (const TileView& t : view.tiles)
    if (t.shape != view.activeShape && t.reachable) ++reachable[t.shape];
  Choice choice;
  int most = 0;
  for (const auto& [shape, count] : reachable)
    if (count > most) most = count, choice = {Choice::Kind::SwitchShape, -1, shape};
  return choice;
}

// The last resort when nothing scores: any takeable tile.
Choice AnyTile(const BoardView& view, eng::Random& random) {
  std::vector<int> tiles;
  for (const TileView& t : view.tiles)
    if (Takeable(t, view.activeShape)) tiles.push_back(t.tile);
  if (tiles.empty()) return {};
  return {Choice::Kind::Take, tiles[random.range(0, static_cast<int>(tiles.size()))], view.activeShape};
}

}  // namespace

Choice ChooseMove(const BoardView& view, eng::Random& random) {
  if (Choice take = PickTile(view, random); take.kind != Choice::Kind::None) return take;
  bool activeHasTiles = false;
  for (const TileView& t : view.tiles) activeHasTiles |= t.shape == view.activeShape;
  if (!activeHasTiles)
    if (Choice change = PickShape(view); change.kind != Choice::Kind::None) return change;
  if (Choice any = AnyTile(view, random); any.kind != Choice::Kind::None) return any;
  return PickShape(view);
}

}  // namespace autoplay
