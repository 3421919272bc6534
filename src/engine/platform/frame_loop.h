#pragma once
// Who drives the frames. On the desktop a plain loop; in a browser the page
// must never block, so each frame is one animation-frame callback, and since a
// hidden page gets no frames, hiding and showing it arrive as pause and resume
// at once (the game saves there, as a phone app does going to the background).
// A phone may also take the page's WebGL context away (a background tab under
// memory pressure): the game pauses the same way until it is given back.
#include <functional>

namespace eng {

// Calls `frame` until it returns false. In a browser only: `pause` hears of the
// page being hidden or its drawing context lost (true) and of both being over
// (false); `gpuLost` of the context going, with every GPU object in it (no frame
// runs until the browser gives it back, and the page says so meanwhile). In a
// browser this never returns: the page unwinds the stack up to main() and then
// calls copies of the callbacks, so what they use must outlive the caller
// (main's objects do).
void RunFrameLoop(const std::function<bool()>& frame, const std::function<void(bool)>& pause,
                  const std::function<void()>& gpuLost);

}  // namespace eng
