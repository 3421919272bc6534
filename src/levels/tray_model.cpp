#include "levels/tray_model.h"

#include <utility>

namespace levels {

void TrayModel::Add(int face) {
  if (filled_ > kSlots - 1) return;
  int i = 0;
  while (i < kSlots && slots_[i].exist) ++i;
  if (i >= kSlots) return;
  slots_[i].type = face;
  slots_[i].exist = true;
  lastSlot_ = i;
  filled_ += 1;
  if (filled_ >= 3) checkTime_ = kCheckDelay;
}

void TrayModel::Advance(float seconds) {
  if (winTime_ > 0.0f) {
    winTime_ -= seconds;
    if (winTime_ <= 0.0f) finalFlag_ = 1;
  }
  if (checkTime_ <= 0.0f) return;
  checkTime_ -= seconds;
  if (checkTime_ > 0.0f) return;
  FindTriple();
  RemoveTriple();
  FindTriple();
  RemoveTriple();
}

void TrayModel::Settle() {
  if (checkTime_ > 0.0f) Advance(checkTime_);
  if (winTime_ > 0.0f) Advance(winTime_);
}

bool TrayModel::TakeBackLast() {
  if (lastSlot_ < 0 || !slots_[lastSlot_].exist || finalFlag_ != 0) return false;
  slots_[lastSlot_].exist = false;
  lastSlot_ = -1;
  filled_ -= 1;
  if (filled_ < 3) checkTime_ = 0.0f;
  return true;
}

std::vector<int> TrayModel::Faces() const {
  std::vector<int> faces;
  for (const Slot& s : slots_)
    if (s.exist) faces.push_back(s.type);
  return faces;
}

void TrayModel::FindTriple() {
  if (filled_ < 2) return;
  for (Slot& s : slots_) s.mask = 0;
  for (int i = 0; i < filled_; ++i) {
    int same[2], found = 0;
    for (int k = 0; k < filled_ && found < 2; ++k)
      if (k != i && slots_[k].type == slots_[i].type) same[found++] = k;
    if (found == 2) {
      slots_[i].mask = slots_[same[0]].mask = slots_[same[1]].mask = 1;
      return;
    }
  }
  if (filled_ == kSlots) finalFlag_ = 9;
}

void TrayModel::RemoveTriple() {
  int marked = 0;
  for (const Slot& s : slots_) marked += s.exist && s.mask != 0 ? 1 : 0;
  if (marked < 3) return;
  for (int k = 0, j = 0; k < kSlots; ++k) {
    if (!slots_[k].exist || slots_[k].mask != 0) continue;
    std::swap(slots_[j].mask, slots_[k].mask);
    std::swap(slots_[j].type, slots_[k].type);
    ++j;
  }
  for (Slot& s : slots_)
    if (s.mask == 1) s.exist = false;
  filled_ -= marked;
  lastSlot_ = -1;  // the gap closed: what came last has matched or moved
  Paired();
}

void TrayModel::Paired() {
  ++triples_;
  cardAmount_ -= 3;
  if (cardAmount_ == 0) winTime_ = kWinDelay;
}

}  // namespace levels
