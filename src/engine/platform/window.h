#pragma once
// The application window and its GL context (SDL2), and its events.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/platform/window_place.h"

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

// How a window opens.
struct WindowRequest {
  std::string title;
  int width = 540, height = 960;  // window points
  // As asked even where the screen is smaller (--size, tests); otherwise fitted to the screen.
  bool exactSize = true;
  // Where the player left it; used while it is still on a screen (and then over the size).
  std::optional<WindowPlace> remembered = {};
  // The class the desktop ties the window to its launcher by (X11 WM_CLASS, Wayland
  // app id); SDL's default (the program's name) when empty.
  std::string windowClass = {};
  std::string iconFile = {};  // a PNG; none when empty or unreadable
};

// A resizable SDL window with an OpenGL 3.3 core context; also the input source
// (mouse, touch, keys, window events). Its size is the one the display server
// really gave it, and full screen is the desktop's, or, where no window manager
// carries that out, a borderless window over the whole display.
class SdlWindow : public IWindow, public IInputSource {
 public:
  // Why no window can be shown, in one line, or "" while a display is there to
  // show it: without one SDL would fall back to drawing offscreen, unseen.
  static std::string MissingDisplay();
  static std::unique_ptr<SdlWindow> open(const WindowRequest& request, Log& log);
  // Exactly `width` × `height`, centred.
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, Log& log);
  ~SdlWindow() override;
  Vec2 size() const override;
  void swap() override;
  void toggleFullscreen() override;
  bool setDrawnSize(Vec2 pixels) override;
  std::vector<InputEvent> poll() override;
  // Asks for a drawable size in pixels (a replay shows the window as it was played).
  void resize(Vec2 drawable);
  // Where the window is now, to open there next time.
  WindowPlace place() const;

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
  ScreenRect windowed_;             // the window's place before full screen
  [[maybe_unused]] bool paused_ = false;  // paused by minimising or losing focus (not used in a browser)
};

}  // namespace eng
