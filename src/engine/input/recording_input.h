#pragma once
// The input source of a recorded run: it hands on the events of the source it
// wraps (the window's, or none headless) and those scripted on itself (the
// autoplayer's), and writes every one to the replay. A window resize that
// came without its event is written as one, so a replay sees the same screen.
#include <memory>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class IWindow;
class ReplayWriter;

class RecordingInput : public ScriptedInput {
 public:
  // `inner` may be null; `window` (may be null) is watched for its size, which starts at `screen`.
  RecordingInput(std::unique_ptr<IInputSource> inner, ReplayWriter& writer, const IWindow* window, Vec2 screen);
  std::vector<InputEvent> poll() override;

 private:
  void noteResize(std::vector<InputEvent>& events);

  std::unique_ptr<IInputSource> inner_;
  ReplayWriter& writer_;
  const IWindow* window_;
  Vec2 screen_;
};

}  // namespace eng
