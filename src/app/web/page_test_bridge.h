#pragma once
// The browser test's way into the page. The autoplayer's presses, moves and
// releases are handed to the page, which plays them back through the browser
// as real pointer events; until they come back in the window's own events the
// autoplayer waits. The page may also ask which scene is open, where a UI
// object is and what it reads, what the preference store holds, and have a
// text copied to the clipboard. Made only when the page is
// opened to play itself (`?autoplay`), which only the test does.
#include <deque>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {
class Engine;
class SdlWindow;
}  // namespace eng

class PageTestBridge : public eng::ScriptedInput {
 public:
  explicit PageTestBridge(eng::SdlWindow& window) : window_(window) {}

  // Each frame: relays what the autoplayer queued last frame, and hands out the
  // window's events, ticking off the relayed ones as they come back.
  std::vector<eng::InputEvent> poll() override;
  bool awaitingDelivery() const override { return !relayed_.empty(); }

  // Lets the page ask about this engine from now on.
  void expose(eng::Engine& engine);
  // The answer to one question, as JSON: "scene", "frame" (frames run, the
  // screen the game lays out, the last frame's draw calls and the share of the
  // screen's pixels it was drawn at),
  // "locate PATH" (the middle of an active UI object, in drawable pixels from
  // the bottom left, or null), "text PATH" (an active UI text's words, or null),
  // "pref KEY" (an integer, or null), "copy TEXT" (the game's clipboard gets
  // TEXT), "copied" (its answer: true, false, or null while there is none).
  const char* answer(const std::string& question);

 private:
  void relay(const eng::InputEvent& event);
  std::string locate(const std::string& path);
  std::string frame();
  std::string textOf(const std::string& path);

  eng::SdlWindow& window_;
  eng::Engine* engine_ = nullptr;
  std::deque<eng::InputEvent::Type> relayed_;  // on their way through the page, oldest first
  std::string answer_;                        // kept until the page has read it
};
