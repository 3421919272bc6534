#include "engine/platform/asset_folder.h"

#include <SDL.h>

#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

namespace fs = std::filesystem;

// The folder of the running program, with links resolved; empty when the system cannot tell.
fs::path ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path folder(base);
  SDL_free(base);
  return folder;
}

std::vector<fs::path> Candidates(const std::string& given) {
  if (!given.empty()) return {given};
  const fs::path program = ProgramFolder();
  if (program.empty()) return {};
  return {program / "assets", program / ".." / "share" / "tripile"};
}

bool HoldsAll(const fs::path& folder, const std::vector<std::string>& marks) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  for (const std::string& mark : marks)
    if (!fs::exists(folder / mark, ec)) return false;
  return true;
}

}  // namespace

AssetFolder FindAssetFolder(const std::string& given, const std::vector<std::string>& marks) {
  AssetFolder result;
  for (const fs::path& candidate : Candidates(given)) {
    std::error_code ec;
    const fs::path folder = fs::absolute(candidate, ec).lexically_normal();
    std::string shown = folder.string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    result.tried.push_back(shown);
    if (HoldsAll(folder, marks)) {
      result.path = shown;
      break;
    }
  }
  return result;
}

bool AssetPacksArrived() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return !Module.assetPacksArrived || Module.assetPacksArrived() ? 1 : 0; }) != 0;
#else
  return true;
#endif
}

}  // namespace eng
