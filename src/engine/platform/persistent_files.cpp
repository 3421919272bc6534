#include "engine/platform/persistent_files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
  // The page mounts the folder and owns the copying (src/app/web/tripile-pre.js).
  EM_ASM({ if (Module.persistDataFolder) Module.persistDataFolder(); });
#endif
}

}  // namespace eng
