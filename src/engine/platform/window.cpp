#include "engine/platform/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/platform/gpu_name.h"
#include "engine/platform/log.h"
#include "engine/platform/x11_window_size.h"

namespace eng {

namespace {

SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

#ifdef __EMSCRIPTEN__
constexpr const char* kCanvas = "#canvas";  // SDL's own name for the page's canvas
#endif

// How long a window manager gets to carry out a full-screen request.
constexpr unsigned kFullscreenSettleMs = 400;

// The window's own buffer has one sample a pixel: the renderer smooths edges itself, as its settings ask.
bool TryCreate(const std::string& title, const ScreenRect& rect, SDL_Window*& window, SDL_GLContext& context) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  window = SDL_CreateWindow(title.c_str(), rect.x, rect.y, rect.width, rect.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (context) return true;
  SDL_DestroyWindow(window);
  window = nullptr;
  return false;
}

bool InEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

std::vector<ScreenRect> UsableScreens() {
  std::vector<ScreenRect> screens;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) screens.push_back({r.x, r.y, r.w, r.h});
  }
  return screens;
}

std::string Shown(const ScreenRect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
         std::to_string(r.y);
}

// Where the window opens, and whether that is where the player left it.
struct Opening {
  ScreenRect rect;
  bool remembered = false;
};

// Where it was left while that is still on a screen, else fitted to the first
// screen; exactly as asked (centred) when told so.
Opening OpeningFor(const WindowRequest& request, Log& log) {
  const ScreenRect centred{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                           request.width, request.height};
  if (request.exactSize) return {centred};
  const std::vector<ScreenRect> screens = UsableScreens();
  if (request.remembered) {
    if (WindowPlace::OnScreens(request.remembered->rect, screens)) {
      log.line("Window " + Shown(request.remembered->rect) + ", where it was left");
      return {request.remembered->rect, true};
    }
    log.line("Window place " + Shown(request.remembered->rect) + " is off every screen now: not used");
  }
  if (screens.empty()) return {centred};
  const ScreenRect fitted = WindowPlace::FirstWindow(request.width, request.height, screens.front());
  log.line("Window " + Shown(fitted) + ", fitted to the screen's usable " + Shown(screens.front()));
  return {fitted};
}

// The desktop shows this picture for the window (task bar, switcher).
void SetIcon(SDL_Window* window, const std::string& file, Log& log) {
  if (file.empty()) return;
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    log.line("No window icon: " + std::string(IMG_GetError()));
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

Key KeyFrom(SDL_Keycode code) {
  switch (code) {
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_q: return Key::Q;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_F11: return Key::F11;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_x: return Key::X;
    case SDLK_y: return Key::Y;
    case SDLK_z: return Key::Z;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: return Key::None;
  }
}

int ButtonFrom(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

std::string SdlWindow::MissingDisplay() {
#ifdef __EMSCRIPTEN__
  return "";
#else
  // A driver chosen by hand (SDL_VIDEODRIVER) is the chooser's business.
  if (InEnvironment("SDL_VIDEODRIVER") || InEnvironment("DISPLAY") || InEnvironment("WAYLAND_DISPLAY")) return "";
  return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "start it from a desktop, or run it with --headless";
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, Log& log) {
  return open(WindowRequest{.title = title, .width = width, .height = height}, log);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowRequest& request, Log& log) {
  if (!request.windowClass.empty()) {
    // Read by SDL as it makes the window; a class set by hand in the environment wins.
    setenv("SDL_VIDEO_X11_WMCLASS", request.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", request.windowClass.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.line(std::string("No video: ") + SDL_GetError());
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !InEnvironment("SDL_VIDEODRIVER")) {
    log.line("No display: SDL found only its " + driver + " video driver");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The engine emulates the pointer from touches itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#ifdef __EMSCRIPTEN__
  // WebGL 2: a browser offers OpenGL ES 3.0, never a core profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  const Opening opening = OpeningFor(request, log);
  if (!TryCreate(request.title, opening.rect, window, context)) {
    log.line(std::string("No OpenGL 3.3 window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetIcon(window, request.iconFile, log);
#ifndef __EMSCRIPTEN__
  // Fails harmlessly where the driver decides (Xvfb). A browser paces frames itself.
  SDL_GL_SetSwapInterval(1);
#endif
  log.line(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + GpuName());
  std::unique_ptr<SdlWindow> w(new SdlWindow(log));
  w->window_ = window;
  w->context_ = context;
  if (opening.remembered && request.remembered->fullscreen) w->toggleFullscreen();
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(AsWindow(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::actualSize() const {
  int w = 0, h = 0;
  if (!X11WindowSize(AsWindow(window_), w, h)) SDL_GetWindowSize(AsWindow(window_), &w, &h);
  return Vec2(w, h);
}

Vec2 SdlWindow::size() const {
  int w = 0, h = 0;
  // X11 has no high-density scaling: its window size is the drawable's.
  if (X11WindowSize(AsWindow(window_), w, h)) return Vec2(w, h);
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return Vec2(w, h);
}

void SdlWindow::resize(Vec2 drawable) {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(AsWindow(window_), &windowW, &windowH);
  const Vec2 now = size();
  // Window points per drawable pixel: 1 but on high-density screens.
  const Vec2 scale = now.x > 0.0f && now.y > 0.0f ? Vec2(windowW, windowH) / now : Vec2(1.0f);
  SDL_SetWindowSize(AsWindow(window_), static_cast<int>(drawable.x * scale.x + 0.5f),
                    static_cast<int>(drawable.y * scale.y + 0.5f));
}

WindowPlace SdlWindow::place() const {
  if (fullscreen_ != Fullscreen::Off) return {windowed_, true};
  WindowPlace now;
  SDL_GetWindowPosition(AsWindow(window_), &now.rect.x, &now.rect.y);
  const Vec2 size = actualSize();
  now.rect.width = static_cast<int>(size.x);
  now.rect.height = static_cast<int>(size.y);
  return now;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(AsWindow(window_)); }

// The page's canvas: its buffer may hold fewer pixels than the box the page gives it,
// which the browser fills with them. SDL sizes the buffer anew at each resize of the
// page, and size() keeps telling the box's pixels, on which the game is laid out.
bool SdlWindow::setDrawnSize(Vec2 pixels) {
#ifdef __EMSCRIPTEN__
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  if (w != static_cast<int>(pixels.x) || h != static_cast<int>(pixels.y))
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  return true;
#else
  (void)pixels;
  return false;
#endif
}

void SdlWindow::toggleFullscreen() {
  SDL_Window* window = AsWindow(window_);
  if (fullscreen_ != Fullscreen::Off) {
    leaveFullscreen();
    return;
  }
  windowed_ = place().rect;
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  fullscreen_ = Fullscreen::Asked;
  askedAt_ = SDL_GetTicks();
}

void SdlWindow::leaveFullscreen() {
  SDL_Window* window = AsWindow(window_);
  const bool byHand = fullscreen_ == Fullscreen::Borderless;
  fullscreen_ = Fullscreen::Off;
  if (!byHand) {
    SDL_SetWindowFullscreen(window, 0);
    return;
  }
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, windowed_.width, windowed_.height);
  SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
}

void SdlWindow::settleFullscreen() {
  if (fullscreen_ != Fullscreen::Asked || SDL_GetTicks() - askedAt_ < kFullscreenSettleMs) return;
#ifdef __EMSCRIPTEN__
  // The browser carries the request out (or refuses it) itself.
  fullscreen_ = Fullscreen::Desktop;
  return;
#endif
  SDL_Window* window = AsWindow(window_);
  SDL_Rect display{0, 0, 0, 0};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
    fullscreen_ = Fullscreen::Desktop;
    return;
  }
  const Vec2 now = actualSize();
  if (now.x >= display.w && now.y >= display.h) {
    fullscreen_ = Fullscreen::Desktop;
    return;
  }
  // Nobody carried the request out: the window covers the display itself.
  log_.line("Full screen as a borderless window over the display");
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
  fullscreen_ = Fullscreen::Borderless;
}

std::vector<InputEvent> SdlWindow::poll() {
  std::vector<InputEvent> out;
  settleFullscreen();
  const Vec2 drawable = size();
  const Vec2 points = actualSize();
  // Mouse positions come in window points; the engine works in drawable pixels, y up.
  const Vec2 scale = points.x > 0.0f && points.y > 0.0f ? drawable / points : Vec2(1.0f);
  auto pointer = [&](int x, int y) { return Vec2(x * scale.x, drawable.y - y * scale.y); };
  auto finger = [&](float x, float y) { return Vec2(x * drawable.x, (1.0f - y) * drawable.y); };

  // The game controllers' events are left in the queue for their own source (SdlGamepads).
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_JOYAXISMOTION - 1) > 0 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FINGERDOWN, SDL_LASTEVENT) > 0) {
    InputEvent ev{InputEvent::Type::Quit};
    switch (e.type) {
      case SDL_QUIT: out.push_back(ev); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || ButtonFrom(e.button.button) < 0) break;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        ev.button = ButtonFrom(e.button.button);
        ev.position = pointer(e.button.x, e.button.y);
        out.push_back(ev);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ev.type = InputEvent::Type::MouseMove;
        ev.position = pointer(e.motion.x, e.motion.y);
        out.push_back(ev);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        ev.type = InputEvent::Type::Wheel;
        ev.wheel = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        out.push_back(ev);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.key = KeyFrom(e.key.keysym.sym);
        if (ev.key == Key::None || e.key.repeat) break;
        ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        out.push_back(ev);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::FingerDown
                  : e.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                           : InputEvent::Type::FingerMove;
        ev.fingerId = static_cast<int>(e.tfinger.fingerId);
        ev.position = finger(e.tfinger.x, e.tfinger.y);
        out.push_back(ev);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
#ifndef __EMSCRIPTEN__
          // A page pauses when it is hidden, not when it loses focus (see RunFrameLoop).
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED: {
            // Minimised and unfocused often come together: one pause, one resume.
            const bool pause = e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
            if (pause == paused_) break;
            paused_ = pause;
            ev.type = pause ? InputEvent::Type::Pause : InputEvent::Type::Resume;
            out.push_back(ev);
            break;
          }
#endif
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const Vec2 now = size();
            ev.type = InputEvent::Type::Resize;
            ev.width = static_cast<int>(now.x);
            ev.height = static_cast<int>(now.y);
            out.push_back(ev);
            break;
          }
          default: break;
        }
        break;
      default: break;
    }
  }
  return out;
}

}  // namespace eng
