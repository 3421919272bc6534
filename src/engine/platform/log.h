#pragma once
// The diagnostic log: plain lines to stderr and to a file in the data folder.
// Only the most recent lines stay in memory; the file is written through line
// by line and trimmed: past kFileLimit it becomes the one older file kept
// (PATH.1) and a new one starts.
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace eng {

class Log {
 public:
  // The log file stays under this many bytes.
  static constexpr long kFileLimit = 1 << 20;
  // Lines kept in memory (history()), and failures (errors()).
  static constexpr std::size_t kRecentLines = 4096;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  // Also appends every line to this file (created if missing); a file already
  // at the limit is moved aside first.
  bool openFile(const std::string& path);
  void setEchoToStderr(bool on) { echo_ = on; }
  void line(std::string_view text);
  // A line that reports a failure: marked "ERROR " in the file and on stderr,
  // kept with its plain text in history() and also in errors().
  void error(std::string_view text);

  // The latest lines written since the last clear, at most kRecentLines; tests assert on them.
  const std::deque<std::string>& history() const { return history_; }
  bool contains(std::string_view text) const;
  const std::deque<std::string>& errors() const { return errors_; }
  void clearHistory() {
    history_.clear();
    errors_.clear();
  }

 private:
  void write(std::string_view mark, std::string_view text);
  // Moves the full file aside as PATH.1 (replacing the older one) and starts a new one.
  bool startNewFile();
  static void remember(std::deque<std::string>& lines, std::string_view text);

  std::FILE* file_ = nullptr;
  std::string path_;
  long fileBytes_ = 0;
  bool echo_ = true;
  std::deque<std::string> history_;
  std::deque<std::string> errors_;
};

}  // namespace eng
