#pragma once
// The board's tray rules restated without the engine: six slots filled from
// the left, a check 0.75 s after an arrival that leaves three or more, one
// check removing at most two triples, the gap closed in order, and the level
// won half a second after its last triple.
#include <vector>

namespace levels {

class TrayModel {
 public:
  static constexpr int kSlots = 6;
  static constexpr float kCheckDelay = 0.75f;
  static constexpr float kWinDelay = 0.5f;

  // `cardAmount` is the number of the level's tiles not yet matched.
  explicit TrayModel(int cardAmount) : cardAmount_(cardAmount) {}

  // A tile arrives (AddGuiSpace); ignored while all six slots are filled.
  void Add(int face);
  // One frame of the board's timers: the win delay, then the tray check.
  void Advance(float seconds);
  // Waits until the pending check and a pending win have happened.
  void Settle();
  // The board's undo: the tile that came in last leaves the tray again, while it has not matched
  // and the level is not over; false (nothing changes) otherwise.
  bool TakeBackLast();

  // Faces of the filled slots, slot 0 first.
  std::vector<int> Faces() const;
  int filled() const { return filled_; }
  int cardAmount() const { return cardAmount_; }
  int triplesRemoved() const { return triples_; }
  bool checkPending() const { return checkTime_ > 0.0f; }
  bool lost() const { return finalFlag_ == 9; }
  bool won() const { return finalFlag_ == 1; }

 private:
  struct Slot {
    bool exist = false;
    int type = 0;
    int mask = 0;
  };
  void FindTriple();    // SpaceCellsProc
  void RemoveTriple();  // ShiftSpaceLeft
  void Paired();        // PairedProc

  Slot slots_[kSlots];
  int filled_ = 0;
  int cardAmount_ = 0;
  int triples_ = 0;
  int finalFlag_ = 0;
  float checkTime_ = 0.0f;
  float winTime_ = -1.0f;
  int lastSlot_ = -1;  // where the last arrival went, -1 once it has gone
};

}  // namespace levels
