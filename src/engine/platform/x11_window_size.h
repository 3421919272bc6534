#pragma once
// The X server's own idea of a window's size. Without a window manager a
// full-screen request changes only what SDL believes; the server knows better.
// Apart from the window so that X11's macros stay out of the rest of the engine.
struct SDL_Window;

namespace eng {

// True, with the size in points, where the window lives on an X server.
bool X11WindowSize(SDL_Window* window, int& width, int& height);

}  // namespace eng
