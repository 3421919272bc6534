#pragma once
// The clock of a recorded run: the wrapped clock's frame times, each written
// to the replay, so that a replay runs every frame with the time it had.
#include <memory>

#include "engine/platform/clock.h"

namespace eng {

class ReplayWriter;

class RecordingClock : public IClock {
 public:
  RecordingClock(std::unique_ptr<IClock> inner, ReplayWriter& writer) : inner_(std::move(inner)), writer_(writer) {}
  float tick() override;

 private:
  std::unique_ptr<IClock> inner_;
  ReplayWriter& writer_;
};

}  // namespace eng
