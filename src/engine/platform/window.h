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
};

// A resizable SDL window with an OpenGL 3.3 core context; also the input source
// (mouse, touch, keys, window events).
class SdlWindow : public IWindow, public IInputSource {
 public:
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, Log& log);
  ~SdlWindow() override;
  Vec2 size() const override;
  void swap() override;
  void toggleFullscreen() override;
  std::vector<InputEvent> poll() override;
  // Asks for a drawable size in pixels (a replay shows the window as it was played).
  void resize(Vec2 drawable);

 private:
  SdlWindow() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  [[maybe_unused]] bool paused_ = false;  // paused by minimising or losing focus (not used in a browser)
};

}  // namespace eng
