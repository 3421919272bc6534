#pragma once
// The application window and its GL context (SDL2), and its events.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace eng {

class Log;

class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual Vec2 size() const = 0;  // drawable pixels
  virtual void swap() = 0;
  virtual void toggleFullscreen() = 0;
  // Gives the window a buffer of `pixels` (at most its size) that it stretches
  // over itself when shown, as a browser's canvas does; false where it cannot.
  virtual bool setDrawnSize(Vec2 pixels) { return false; }
};

// A resizable SDL window with an OpenGL 3.3 core context; also the input source
// (mouse, touch, keys, window events). Its size is the one the display server
// really gave it, and full screen is the desktop's, or, where no window manager
// carries that out, a borderless window over the whole display.
class SdlWindow : public IWindow, public IInputSource {
 public:
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, Log& log);
  ~SdlWindow() override;
  Vec2 size() const override;
  void swap() override;
  void toggleFullscreen() override;
  bool setDrawnSize(Vec2 pixels) override;
  std::vector<InputEvent> poll() override;
  // Asks for a drawable size in pixels (a replay shows the window as it was played).
  void resize(Vec2 drawable);

 private:
  enum class Fullscreen { Off, Asked, Desktop, Borderless };
  explicit SdlWindow(Log& log) : log_(log) {}
  // Window points as the display server has them, which may differ from what SDL believes.
  Vec2 actualSize() const;
  // Some time after a full-screen request: kept if the window now covers the display, else done by hand.
  void settleFullscreen();
  void leaveFullscreen();

  Log& log_;
  void* window_ = nullptr;
  void* context_ = nullptr;
  Fullscreen fullscreen_ = Fullscreen::Off;
  unsigned askedAt_ = 0;            // SDL ticks of the last full-screen request
  int windowed_[4] = {0, 0, 0, 0};  // x, y, width, height before full screen
  [[maybe_unused]] bool paused_ = false;  // paused by minimising or losing focus (not used in a browser)
};

}  // namespace eng
