#include "engine/input/recording_input.h"

#include "engine/input/replay_writer.h"
#include "engine/platform/window.h"

namespace eng {

RecordingInput::RecordingInput(std::unique_ptr<IInputSource> inner, ReplayWriter& writer, const IWindow* window,
                               Vec2 screen)
    : inner_(std::move(inner)), writer_(writer), window_(window), screen_(screen) {}

std::vector<InputEvent> RecordingInput::poll() {
  std::vector<InputEvent> events = inner_ ? inner_->poll() : std::vector<InputEvent>{};
  const std::vector<InputEvent> scripted = ScriptedInput::poll();
  events.insert(events.end(), scripted.begin(), scripted.end());
  noteResize(events);
  writer_.events(events);
  return events;
}

// The engine takes the screen from the window every frame; the replay has only the events.
void RecordingInput::noteResize(std::vector<InputEvent>& events) {
  for (const InputEvent& e : events)
    if (e.type == InputEvent::Type::Resize) screen_ = Vec2(e.width, e.height);
  if (!window_) return;
  const Vec2 now = window_->size();
  if (now == screen_ || now.x <= 0.0f || now.y <= 0.0f) return;
  screen_ = now;
  InputEvent resize{InputEvent::Type::Resize};
  resize.width = static_cast<int>(now.x);
  resize.height = static_cast<int>(now.y);
  events.push_back(resize);
}

}  // namespace eng
