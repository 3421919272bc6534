#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace eng {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_ = path;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  fileBytes_ = ec ? 0 : static_cast<long>(std::min<std::uintmax_t>(size, kFileLimit));
  if (fileBytes_ >= kFileLimit) return startNewFile();
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) line("Log file not writable: " + path);
  return file_ != nullptr;
}

bool Log::startNewFile() {
  if (file_) std::fclose(file_);
  // A rename failure leaves the full file in place; it is started afresh all the same.
  std::rename(path_.c_str(), (path_ + ".1").c_str());
  file_ = std::fopen(path_.c_str(), "w");
  fileBytes_ = 0;
  if (!file_) line("Log file not writable: " + path_);
  return file_ != nullptr;
}

void Log::remember(std::deque<std::string>& lines, std::string_view text) {
  if (lines.size() >= kRecentLines) lines.pop_front();
  lines.emplace_back(text);
}

void Log::line(std::string_view text) {
  remember(history_, text);
  write("", text);
}

void Log::error(std::string_view text) {
  remember(history_, text);
  remember(errors_, text);
  write("ERROR ", text);
}

void Log::write(std::string_view mark, std::string_view text) {
  if (echo_) {
    std::fwrite(mark.data(), 1, mark.size(), stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (!file_) return;
  const long bytes = static_cast<long>(mark.size() + text.size() + 1);
  if (fileBytes_ + bytes > kFileLimit && fileBytes_ > 0 && !startNewFile()) return;
  std::fwrite(mark.data(), 1, mark.size(), file_);
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fputc('\n', file_);
  fileBytes_ += bytes;
  // Flushed per line: the last lines before a crash are the ones that matter.
  std::fflush(file_);
}

bool Log::contains(std::string_view text) const {
  return std::any_of(history_.begin(), history_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace eng
