#pragma once
// The graphics driver's name, to judge what it can afford (a software
// rasterizer pays for every sample on the CPU).
#include <string>

namespace eng {

// GL_RENDERER of the current context; in a browser, whose WebGL answers with a
// mask ("WebKit WebGL"), the GPU's own name where the page may read it.
std::string GpuName();

}  // namespace eng
