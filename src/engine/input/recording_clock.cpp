#include "engine/input/recording_clock.h"

#include "engine/input/replay_writer.h"

namespace eng {

// The engine polls the input and then ticks the clock once per frame: the tick ends the frame's record.
float RecordingClock::tick() {
  const float seconds = inner_->tick();
  writer_.frame(seconds);
  return seconds;
}

}  // namespace eng
