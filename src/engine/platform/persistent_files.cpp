#include "engine/platform/persistent_files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

std::function<void()>& StoredCopyHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
  // The page mounts the folder and owns the copying (src/app/web/tripile-pre.js).
  EM_ASM({ if (Module.persistDataFolder) Module.persistDataFolder(); });
#endif
}

bool DataFolderRead() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return !Module.dataFolderRead || Module.dataFolderRead() ? 1 : 0; }) != 0;
#else
  return true;
#endif
}

std::string StoredCopyOf(const std::string& file) { return file + ".stored"; }

void SetStoredCopyHandler(std::function<void()> handler) { StoredCopyHandler() = std::move(handler); }

}  // namespace eng

#ifdef __EMSCRIPTEN__
// Called from the page's script once its late read has put the stored copy in place.
extern "C" EMSCRIPTEN_KEEPALIVE void tripile_stored_copy_read() {
  if (const std::function<void()>& handler = eng::StoredCopyHandler()) handler();
}
#endif
