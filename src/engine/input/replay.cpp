#include "engine/input/replay.h"

#include <iterator>

#include "engine/input/replay_text.h"
#include "engine/platform/system.h"

namespace eng {

namespace {

constexpr float kLongestFrame = 10.0f;  // seconds; a longer frame time is damage, not a stall

}  // namespace

// Walks the lines of a replay, keeping the first fault it meets.
class Replay::Reader {
 public:
  explicit Reader(Replay& replay) : replay_(replay) {}

  bool read(std::string_view text) {
    if (text.empty()) return fail("the file is empty");
    // Every line the recorder writes ends with a newline; a last line without one was cut off.
    if (text.back() != '\n') return fail("the file ends in the middle of a line (cut off?)");
    std::size_t start = 0;
    while (start < text.size() && error_.empty()) {
      const std::size_t end = text.find('\n', start);
      ++line_;
      readLine(text.substr(start, end - start));
      start = end + 1;
    }
    if (!error_.empty()) return false;
    if (section_ == Section::Start) return fail(NotAReplay());
    if (section_ == Section::Header) return failAt("the header never ends (no \"input\" line)");
    if (section_ == Section::Frames)
      return failAt("the recording stops at frame " + std::to_string(lastFrame_) +
                    " without its \"end\" line (cut off?)");
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  enum class Section { Start, Header, Frames, Done };

  static std::string NotAReplay() {
    return "not a Tripile replay (it must begin with \"" + std::string(kMagic) + " " +
           std::to_string(kFormatVersion) + "\")";
  }

  void readLine(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::vector<std::string_view> words = ReplayText::Words(text);
    if (words.empty() || words[0].front() == '#') return;
    switch (section_) {
      case Section::Start: readMagic(words); break;
      case Section::Header: readHeader(text, words); break;
      case Section::Frames: readFrameLine(text, words); break;
      case Section::Done: fail("line " + std::to_string(line_) + ": text after the \"end\" line"); break;
    }
  }

  void readMagic(const std::vector<std::string_view>& words) {
    if (words[0] != kMagic || words.size() != 2) {
      fail(NotAReplay());
      return;
    }
    const auto version = ReplayText::ParseCount(words[1]);
    if (!version || *version != kFormatVersion) {
      fail("a replay of format version " + std::string(words[1]) + "; this game plays version " +
           std::to_string(kFormatVersion));
      return;
    }
    section_ = Section::Header;
  }

  void readHeader(std::string_view text, const std::vector<std::string_view>& words) {
    if (words[0] == kInputMark) {
      if (words.size() != 1) failAt("\"input\" takes nothing after it");
      section_ = Section::Frames;
      return;
    }
    const std::size_t keyEnd = text.find(words[0]) + words[0].size();
    std::string_view value = text.substr(keyEnd);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    replay_.header_.push_back({std::string(words[0]), std::string(value), line_});
  }

  bool readFrameLine(std::string_view text, const std::vector<std::string_view>& words) {
    if (words[0] == "result") {
      replay_.result_ = std::string(text.substr(text.find("result") + 6));
      while (!replay_.result_.empty() && replay_.result_.front() == ' ') replay_.result_.erase(0, 1);
      return true;
    }
    if (words[0] == "end") return readEnd(words);
    const auto frame = ReplayText::ParseCount(words[0]);
    if (!frame || words.size() < 2) return failAt("expected \"FRAME dt SECONDS\", \"FRAME EVENT ...\" or \"end FRAMES\"");
    if (*frame < lastFrame_) return failAt("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(lastFrame_));
    lastFrame_ = *frame;
    const std::vector<std::string_view> rest(words.begin() + 1, words.end());
    if (rest[0] == "dt") return readFrameTime(*frame, rest);
    if (replay_.frameTimes_.empty()) return failAt("an event before the first frame time");
    const std::optional<InputEvent> event = ReplayText::ParseEvent(rest);
    if (!event) return failAt("not an input event: \"" + std::string(text) + "\"");
    replay_.events_[*frame].push_back(*event);
    return true;
  }

  bool readFrameTime(long long frame, const std::vector<std::string_view>& words) {
    const std::optional<float> seconds = words.size() == 2 ? ReplayText::ParseNumber(words[1]) : std::nullopt;
    if (!seconds || *seconds < 0.0f || *seconds > kLongestFrame) return failAt("a frame time must be 0 to 10 seconds");
    if (replay_.frameTimes_.empty() && frame != 0) return failAt("the first frame time must be frame 0's");
    replay_.frameTimes_[frame] = *seconds;
    return true;
  }

  bool readEnd(const std::vector<std::string_view>& words) {
    const auto frames = words.size() == 2 ? ReplayText::ParseCount(words[1]) : std::nullopt;
    if (!frames) return failAt("expected \"end FRAMES\"");
    if (replay_.frameTimes_.empty() ? *frames != 0 : *frames <= lastFrame_)
      return failAt("the run ends at " + std::to_string(*frames) + " frames, before its last recorded frame");
    replay_.frames_ = *frames;
    section_ = Section::Done;
    return true;
  }

  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  bool failAt(const std::string& message) { return fail("line " + std::to_string(line_) + ": " + message); }

  Replay& replay_;
  Section section_ = Section::Start;
  int line_ = 0;
  long long lastFrame_ = 0;
  std::string error_;
};

std::optional<Replay> Replay::Parse(std::string_view text, std::string& error) {
  Replay replay;
  Reader reader(replay);
  if (!reader.read(text)) {
    error = reader.error();
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadTextFile(path, kMaxFileBytes, &error);
  if (!text) return std::nullopt;
  return Parse(*text, error);
}

float Replay::frameTime(long long frame) const {
  auto it = frameTimes_.upper_bound(frame);
  if (it == frameTimes_.begin()) return frameTimes_.empty() ? 0.0f : it->second;
  return std::prev(it)->second;
}

const std::vector<InputEvent>& Replay::events(long long frame) const {
  static const std::vector<InputEvent> kNone;
  const auto it = events_.find(frame);
  return it == events_.end() ? kNone : it->second;
}

}  // namespace eng
