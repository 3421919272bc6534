#pragma once
// Writes a replay file as the run goes: the header first, then, frame by
// frame, the frame time (when it changes) and the input events, and at the
// end the result and the frame count. Buffered: a frame costs a few bytes.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class ReplayWriter {
 public:
  // Null, with `error` set, when the file cannot be created.
  static std::unique_ptr<ReplayWriter> Create(const std::string& path, std::string& error);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // One header line; only before the first frame. `value` must be one line.
  void header(std::string_view key, std::string_view value);
  // The events the engine polled for the frame that runs now.
  void events(const std::vector<InputEvent>& events);
  // The frame's raw time: ends the frame and writes its lines.
  void frame(float seconds);
  // Frames written so far.
  long long frames() const { return frames_; }
  // The result line and the end line; the file is complete. False when writing failed.
  bool finish(std::string_view result);

 private:
  explicit ReplayWriter(std::FILE* file) : file_(file) {}
  void line(const std::string& text);

  std::FILE* file_;
  std::vector<InputEvent> pending_;
  long long frames_ = 0;
  float lastSeconds_ = -1.0f;
  bool finished_ = false;
};

}  // namespace eng
