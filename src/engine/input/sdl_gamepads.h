#pragma once
// Game controllers through SDL's game controller interface: every pad SDL knows
// a mapping for, plugged in before the start or while the game runs, reports
// its buttons and axes as input events (any pad counts as the one pad). The
// scripted source (ScriptedInput::padButton) is its stand-in in tests.
#include <map>
#include <memory>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class Log;

class SdlGamepads : public IInputSource {
 public:
  // Null (with a log line) when SDL's controller support does not start.
  static std::unique_ptr<SdlGamepads> open(Log& log);
  ~SdlGamepads() override;
  // The controllers' events since the last call; other events stay in SDL's queue for the window.
  std::vector<InputEvent> poll() override;

 private:
  explicit SdlGamepads(Log& log) : log_(log) {}
  void add(int deviceIndex, std::vector<InputEvent>& out);
  void remove(int instanceId, std::vector<InputEvent>& out);

  Log& log_;
  std::map<int, void*> pads_;  // SDL_GameController by joystick instance id
};

}  // namespace eng
