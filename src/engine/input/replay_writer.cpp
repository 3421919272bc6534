#include "engine/input/replay_writer.h"

#include <cerrno>
#include <cstring>

#include "engine/input/replay.h"
#include "engine/input/replay_text.h"

namespace eng {

std::unique_ptr<ReplayWriter> ReplayWriter::Create(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return nullptr;
  }
  // A large buffer: the game never waits on the disk during play.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  std::unique_ptr<ReplayWriter> writer(new ReplayWriter(file));
  writer->line(std::string(Replay::kMagic) + " " + std::to_string(Replay::kFormatVersion));
  return writer;
}

ReplayWriter::~ReplayWriter() {
  if (file_) std::fclose(file_);
}

void ReplayWriter::line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fputc('\n', file_);
}

void ReplayWriter::header(std::string_view key, std::string_view value) {
  if (frames_ > 0 || finished_) return;
  line(value.empty() ? std::string(key) : std::string(key) + " " + std::string(value));
}

void ReplayWriter::events(const std::vector<InputEvent>& events) {
  pending_.insert(pending_.end(), events.begin(), events.end());
}

void ReplayWriter::frame(float seconds) {
  if (finished_) return;
  if (frames_ == 0) line(std::string(Replay::kInputMark));
  const std::string frame = std::to_string(frames_);
  if (seconds != lastSeconds_) line(frame + " dt " + ReplayText::Number(seconds));
  lastSeconds_ = seconds;
  for (const InputEvent& e : pending_) line(frame + " " + ReplayText::Event(e));
  pending_.clear();
  ++frames_;
}

bool ReplayWriter::finish(std::string_view result) {
  if (finished_) return true;
  finished_ = true;
  if (frames_ == 0) line(std::string(Replay::kInputMark));
  if (!result.empty()) line("result " + std::string(result));
  line("end " + std::to_string(frames_));
  const bool ok = std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok && closed;
}

}  // namespace eng
