// The desktop's user files and clipboard; the browser's are in web/user_files_web.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/platform/user_files.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/system.h"

namespace eng {

namespace {

std::optional<PickedFile> answer;
std::optional<bool> copied;

}  // namespace

std::optional<std::string> UserFiles::Offer(const std::string& folder, const std::string& name,
                                            const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  const std::filesystem::path part = path.string() + ".part";
  if (!MakeDirs(folder) || !WriteTextFile(part.string(), text)) return std::nullopt;
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) {
    std::filesystem::remove(part, error);
    return std::nullopt;
  }
  return path.string();
}

void UserFiles::Ask(const std::string& folder, const std::string& name, std::size_t limit) {
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  std::error_code error;
  answer = PickedFile{};
  if (!std::filesystem::is_regular_file(path, error)) {
    answer->error = "missing";
    return;
  }
  answer->text = ReadTextFile(path.string(), limit);
  if (!answer->text) answer->error = FileWithin(path.string(), limit) ? "unreadable" : "too large";
}

std::optional<PickedFile> UserFiles::Take() {
  std::optional<PickedFile> taken;
  taken.swap(answer);
  return taken;
}

bool UserFiles::PicksInFolder() { return true; }

void Clipboard::Copy(const std::string& text) {
  copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<bool> Clipboard::Take() { return std::exchange(copied, std::nullopt); }

}  // namespace eng
#endif
