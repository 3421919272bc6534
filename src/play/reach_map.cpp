#include "play/reach_map.h"

void ReachMap::reset(std::vector<Pose> poses, int tiles) {
  poses_ = std::move(poses);
  entries_.assign(static_cast<size_t>(tiles), Entry{});
  for (auto& hid : hid_) hid.clear();
  hid_.resize(static_cast<size_t>(tiles));
}

void ReachMap::left(int tile) {
  if (tile < 0 || tile >= static_cast<int>(entries_.size())) return;
  entries_[tile] = {State::Gone, -1};
  for (int hidden : hid_[tile])
    if (entries_[hidden].state == State::Hidden) entries_[hidden] = {};
  hid_[tile].clear();
}

void ReachMap::forget(int tile) {
  if (tile >= 0 && tile < static_cast<int>(entries_.size()) && entries_[tile].state != State::Gone) entries_[tile] = {};
}

void ReachMap::forgetHidden(int tile) {
  if (tile >= 0 && tile < static_cast<int>(entries_.size()) && entries_[tile].state == State::Hidden) entries_[tile] = {};
}

int ReachMap::reachPose(int tile, const Prober& probe) {
  if (tile < 0 || tile >= static_cast<int>(entries_.size())) return -1;
  Entry& entry = entries_[tile];
  if (entry.state != State::Unknown) return entry.state == State::Reachable ? entry.pose : -1;
  // A tile already taken (still shrinking away) in the way gives no lasting answer: ask again next time.
  bool askAgain = false;
  for (int p = 0; p < static_cast<int>(poses_.size()); ++p) {
    const Probe found = probe(tile, poses_[p]);
    if (found.reachable) {
      entry = {State::Reachable, p};
      return p;
    }
    for (int blocker : found.blockers) {
      if (blocker < 0 || blocker >= static_cast<int>(entries_.size()) || entries_[blocker].state == State::Gone) {
        askAgain = true;
      } else if (hid_[blocker].empty() || hid_[blocker].back() != tile) {
        hid_[blocker].push_back(tile);
      }
    }
  }
  entry = {askAgain ? State::Unknown : State::Hidden, -1};
  return -1;
}
