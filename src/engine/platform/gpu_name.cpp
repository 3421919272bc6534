#include "engine/platform/gpu_name.h"

#include <epoxy/gl.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

std::string GpuName() {
#ifdef __EMSCRIPTEN__
  char name[256] = "";
  EM_ASM(
      {
        const info = GLctx.getExtension("WEBGL_debug_renderer_info");
        const name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : GLctx.getParameter(GLctx.RENDERER);
        stringToUTF8(String(name || ""), $0, $1);
      },
      name, sizeof name);
  return name;
#else
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
#endif
}

}  // namespace eng
