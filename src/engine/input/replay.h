#pragma once
// A recorded run as its replay file holds it: the header the program wrote
// (what the run started from), then every frame's time and input events, and
// how many frames the run lasted. The format is in docs/replays.md.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class Replay {
 public:
  // The format this engine writes and reads (the first line: "tripile-replay 1").
  static constexpr int kFormatVersion = 1;
  static constexpr std::string_view kMagic = "tripile-replay";
  // The line that ends the header and starts the frames.
  static constexpr std::string_view kInputMark = "input";

  struct HeaderLine {
    std::string key;
    std::string value;  // the rest of the line after the key, as written
    int line = 0;       // line number in the file, for messages
  };

  // Reads a replay's text; nullopt with `error` saying what is wrong and where.
  static std::optional<Replay> Parse(std::string_view text, std::string& error);
  // A replay file holding more than this is refused before it is parsed: a
  // window's run of a few hours, while a damaged or endless file is not read on.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  static std::optional<Replay> Load(const std::string& path, std::string& error);

  const std::vector<HeaderLine>& header() const { return header_; }
  // Frames the recorded run lasted.
  long long frames() const { return frames_; }
  // The raw frame time of a frame (the last one recorded for frames past the end).
  float frameTime(long long frame) const;
  // The input events of a frame, in their order.
  const std::vector<InputEvent>& events(long long frame) const;
  // What the program said of the run at its end ("won score 120"); empty if nothing.
  const std::string& result() const { return result_; }

 private:
  class Reader;
  std::vector<HeaderLine> header_;
  std::map<long long, float> frameTimes_;  // from each frame on, until the next entry
  std::map<long long, std::vector<InputEvent>> events_;
  long long frames_ = 0;
  std::string result_;
};

}  // namespace eng
