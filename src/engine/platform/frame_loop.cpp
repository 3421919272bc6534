#include "engine/platform/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {

// The loop's callbacks, on the heap: the page unwinds the caller's stack.
struct Callbacks {
  std::function<bool()> frame;
  std::function<void(bool)> pause;
};

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  static_cast<Callbacks*>(data)->pause(event->hidden != 0);
  return EM_FALSE;
}

void OnAnimationFrame(void* data) {
  auto* callbacks = static_cast<Callbacks*>(data);
  if (callbacks->frame()) return;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_cancel_main_loop();
  delete callbacks;
  // A page cannot close itself: it says the game has ended (src/app/web/index.html).
  EM_ASM({ if (Module.onFrameLoopEnd) Module.onFrameLoopEnd(); });
}

}  // namespace

void RunFrameLoop(const std::function<bool()>& frame, const std::function<void(bool)>& pause) {
  auto* callbacks = new Callbacks{frame, pause};
  emscripten_set_visibilitychange_callback(callbacks, EM_FALSE, OnVisibility);
  emscripten_set_main_loop_arg(OnAnimationFrame, callbacks, 0, EM_TRUE);
}

#else

void RunFrameLoop(const std::function<bool()>& frame, const std::function<void(bool)>&) {
  while (frame()) {
  }
}

#endif

}  // namespace eng
