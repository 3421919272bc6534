#pragma once
// Who drives the frames. On the desktop a plain loop; in a browser the page
// must never block, so each frame is one animation-frame callback, and since a
// hidden page gets no frames, hiding and showing it arrive as pause and resume
// at once (the game saves there, as a phone app does going to the background).
#include <functional>

namespace eng {

// Calls `frame` until it returns false; `pause` hears of the page being hidden
// (true) or shown again (false), in a browser only. In a browser this never
// returns: the page unwinds the stack up to main() and then calls copies of
// the callbacks, so what they use must outlive the caller (main's objects do).
void RunFrameLoop(const std::function<bool()>& frame, const std::function<void(bool)>& pause);

}  // namespace eng
