#include "engine/platform/asset_folder.h"

#include <SDL.h>

#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

namespace fs = std::filesystem;

// Where an install puts the assets and the icon theme, from the program's folder (GNUInstallDirs, set by CMake).
#ifndef TRIPILE_ASSETS_FROM_PROGRAM
#define TRIPILE_ASSETS_FROM_PROGRAM "../share/tripile"
#endif
#ifndef TRIPILE_ICONS_FROM_PROGRAM
#define TRIPILE_ICONS_FROM_PROGRAM "../share/icons"
#endif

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
  return {program / "assets", program / TRIPILE_ASSETS_FROM_PROGRAM};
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

std::string FindAppIcon(const std::string& assetDir, const std::string& name, int pixels) {
  const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
  const fs::path inTheme = fs::path("hicolor") / size / "apps" / (name + ".png");
  std::vector<fs::path> candidates;
  if (!assetDir.empty()) candidates.push_back(fs::path(assetDir) / "App" / inTheme);
  if (const fs::path program = ProgramFolder(); !program.empty())
    candidates.push_back(program / TRIPILE_ICONS_FROM_PROGRAM / inTheme);
  for (const fs::path& file : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return fs::absolute(file, ec).lexically_normal().string();
  }
  return "";
}

}  // namespace eng
