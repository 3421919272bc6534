#include "engine/platform/log.h"

#include <algorithm>

namespace eng {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    line("Log file not writable: " + path);
    return false;
  }
  if (file_) std::fclose(file_);
  file_ = f;
  return true;
}

void Log::line(std::string_view text) {
  history_.emplace_back(text);
  write("", text);
}

void Log::error(std::string_view text) {
  history_.emplace_back(text);
  errors_.emplace_back(text);
  write("ERROR ", text);
}

void Log::write(std::string_view mark, std::string_view text) {
  if (echo_) {
    std::fwrite(mark.data(), 1, mark.size(), stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(mark.data(), 1, mark.size(), file_);
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line: the last lines before a crash are the ones that matter.
    std::fflush(file_);
  }
}

bool Log::contains(std::string_view text) const {
  return std::any_of(history_.begin(), history_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace eng
