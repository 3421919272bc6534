#include "engine/platform/frame_loop.h"

#include "engine/platform/background_task.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {

// The loop's callbacks and what holds the game paused, on the heap: the page
// unwinds the caller's stack.
struct Loop {
  std::function<bool()> frame;
  std::function<void(bool)> pause;
  std::function<void()> gpuLost;
  bool hidden = false;
  bool lost = false;
  bool away = false;  // the page is being left (or kept aside for the back button)

  bool paused() const { return hidden || lost || away; }
  // Runs `change` and tells the game when it paused or went on.
  template <class Change>
  void update(Change change) {
    const bool before = paused();
    change();
    if (paused() != before) pause(paused());
  }
};

Loop* running = nullptr;

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  auto* loop = static_cast<Loop*>(data);
  loop->update([&] { loop->hidden = event->hidden != 0; });
  return EM_FALSE;
}

// Handled (true): the browser may then give the context back.
EM_BOOL OnContextLost(int, const void*, void* data) {
  auto* loop = static_cast<Loop*>(data);
  loop->update([&] { loop->lost = true; });
  loop->gpuLost();
  EM_ASM({ if (Module.onDrawingLost) Module.onDrawingLost(); });
  return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
  auto* loop = static_cast<Loop*>(data);
  loop->update([&] { loop->lost = false; });
  EM_ASM({ if (Module.onDrawingBack) Module.onDrawingBack(); });
  return EM_TRUE;
}

void ListenToPage(Loop* loop) {
  emscripten_set_visibilitychange_callback(loop, EM_FALSE, loop ? OnVisibility : nullptr);
  emscripten_set_webglcontextlost_callback(kCanvas, loop, EM_FALSE, loop ? OnContextLost : nullptr);
  emscripten_set_webglcontextrestored_callback(kCanvas, loop, EM_FALSE, loop ? OnContextRestored : nullptr);
}

void OnAnimationFrame(void* data) {
  auto* loop = static_cast<Loop*>(data);
  if (loop->lost) return;  // nothing can be drawn: the game waits, paused
  if (loop->frame()) {
    BackgroundTask::RunSlice();
    return;
  }
  ListenToPage(nullptr);
  running = nullptr;
  emscripten_cancel_main_loop();
  delete loop;
  // A page cannot close itself: it says the game has ended (src/app/web/index.html).
  EM_ASM({ if (Module.onFrameLoopEnd) Module.onFrameLoopEnd(); });
}

}  // namespace

void RunFrameLoop(const std::function<bool()>& frame, const std::function<void(bool)>& pause,
                  const std::function<void()>& gpuLost) {
  auto* loop = new Loop{frame, pause, gpuLost};
  running = loop;
  ListenToPage(loop);
  emscripten_set_main_loop_arg(OnAnimationFrame, loop, 0, EM_TRUE);
}

}  // namespace eng

// Called from the page's script as the page is left (1: a reload, a closed tab,
// another page) or shown again from the back button's keeping (0): the game
// pauses, and saves, while the page can still keep what it saves.
extern "C" EMSCRIPTEN_KEEPALIVE void tripile_page_leaving(int leaving) {
  if (eng::Loop* loop = eng::running) loop->update([&] { loop->away = leaving != 0; });
}

namespace eng {

#else

void RunFrameLoop(const std::function<bool()>& frame, const std::function<void(bool)>&,
                  const std::function<void()>&) {
  while (frame()) {
  }
}

#endif

}  // namespace eng
