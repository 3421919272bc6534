#pragma once
// A replay shown in a window. To the engine it reports the screen size the
// replay says (so the game lays out and picks exactly as recorded, whatever
// size the real window has) and the real window follows the recorded
// resizes. Its input hands on the recorded events; of the window's own
// events only the close button counts, which stops the replay.
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/window.h"

class ReplayWindow : public eng::IWindow {
 public:
  ReplayWindow(std::unique_ptr<eng::SdlWindow> window, eng::Vec2 screen)
      : window_(std::move(window)), screen_(screen) {}
  eng::Vec2 size() const override { return screen_; }
  void swap() override { window_->swap(); }
  void toggleFullscreen() override { window_->toggleFullscreen(); }
  // The engine's input source: `replay`'s events, with this window kept in step.
  std::unique_ptr<eng::IInputSource> input(std::unique_ptr<eng::IInputSource> replay);

 private:
  class Input;
  // The window's own events: a request to close it, else nothing.
  std::vector<eng::InputEvent> windowClosing();
  void follow(const std::vector<eng::InputEvent>& events);

  std::unique_ptr<eng::SdlWindow> window_;
  eng::Vec2 screen_;
};
