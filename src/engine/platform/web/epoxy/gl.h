#pragma once
// Stands in for libepoxy in the browser build, which has no web backend: there
// WebGL 2 is OpenGL ES 3.0 and its functions are linked directly.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char*) { return false; }
