#include "engine/input/replay_input.h"

#include "engine/input/replay.h"

namespace eng {

std::vector<InputEvent> ReplayInput::poll() { return replay_->events(frame_++); }

}  // namespace eng
