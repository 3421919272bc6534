#pragma once
// The diagnostic log: plain lines to stderr and to a file in the data folder.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  Log() = default;
  ~Log();
  // Also appends every line to this file (created if missing).
  bool openFile(const std::string& path);
  void setEchoToStderr(bool on) { echo_ = on; }
  void line(std::string_view text);
  // A line that reports a failure: marked "ERROR " in the file and on stderr,
  // kept with its plain text in history() and also in errors().
  void error(std::string_view text);

  // Lines written since the last clear; tests assert on them.
  const std::vector<std::string>& history() const { return history_; }
  bool contains(std::string_view text) const;
  const std::vector<std::string>& errors() const { return errors_; }
  void clearHistory() {
    history_.clear();
    errors_.clear();
  }

 private:
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  std::vector<std::string> history_;
  std::vector<std::string> errors_;
  void write(std::string_view mark, std::string_view text);
};

}  // namespace eng
