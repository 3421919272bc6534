#include "engine/input/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/platform/log.h"

namespace eng {

namespace {

constexpr int kBatch = 64;

SDL_GameController* AsPad(void* pad) { return static_cast<SDL_GameController*>(pad); }

// SDL's buttons up to the D-pad, in the engine's order; the rest (paddles, touchpads) are not used.
bool ButtonFrom(Uint8 sdl, PadButton& out) {
  if (sdl > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return false;
  out = static_cast<PadButton>(sdl);
  return true;
}

// Sticks to -1 .. 1, triggers to 0 .. 1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

std::unique_ptr<SdlGamepads> SdlGamepads::open(Log& log) {
  // A pad in the player's hand while another window has the focus still plays.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log.line(std::string("No game controllers: ") + SDL_GetError());
    return nullptr;
  }
  // Pads plugged in before the start arrive as "added" events on the first poll.
  return std::unique_ptr<SdlGamepads>(new SdlGamepads(log));
}

SdlGamepads::~SdlGamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(AsPad(pad));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::add(int deviceIndex, std::vector<InputEvent>& out) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log_.line(std::string("A game controller would not open: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // the same pad told twice
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  log_.line(std::string("Game controller connected: ") + (name ? name : "unnamed"));
  out.push_back({.type = InputEvent::Type::PadAdded});
}

void SdlGamepads::remove(int instanceId, std::vector<InputEvent>& out) {
  const auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(AsPad(it->second));
  pads_.erase(it);
  log_.line("Game controller disconnected");
  out.push_back({.type = InputEvent::Type::PadRemoved});
}

std::vector<InputEvent> SdlGamepads::poll() {
  std::vector<InputEvent> out;
  SDL_PumpEvents();
  SDL_Event events[kBatch];
  int count = 0;
  // The joysticks' own events come along with the controllers': only the controllers' are read.
  while ((count = SDL_PeepEvents(events, kBatch, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0) {
    for (int i = 0; i < count; ++i) {
      const SDL_Event& e = events[i];
      PadButton button = PadButton::A;
      switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: add(e.cdevice.which, out); break;
        case SDL_CONTROLLERDEVICEREMOVED: remove(e.cdevice.which, out); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          if (!ButtonFrom(e.cbutton.button, button)) break;
          out.push_back({.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown : InputEvent::Type::PadUp,
                         .pad = button});
          break;
        case SDL_CONTROLLERAXISMOTION:
          if (e.caxis.axis >= kPadAxes) break;
          out.push_back({.type = InputEvent::Type::PadAxis,
                         .axis = static_cast<PadAxis>(e.caxis.axis),
                         .value = AxisValue(e.caxis.value)});
          break;
        default: break;
      }
    }
  }
  return out;
}

}  // namespace eng
