// The replay file: events and numbers read back exactly as written, a written
// run reads back frame for frame, and damaged files are refused with what is
// wrong and where.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/recording_clock.h"
#include "engine/input/recording_input.h"
#include "engine/input/replay.h"
#include "engine/input/replay_clock.h"
#include "engine/input/replay_input.h"
#include "engine/input/replay_text.h"
#include "engine/input/replay_writer.h"
#include "engine/platform/system.h"
#include "engine/platform/window.h"

namespace {

using eng::InputEvent;
using eng::Replay;
using eng::ReplayText;
using Type = InputEvent::Type;

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.button == b.button && a.position == b.position && a.wheel == b.wheel &&
         a.key == b.key && a.fingerId == b.fingerId && a.width == b.width && a.height == b.height &&
         a.pad == b.pad && a.axis == b.axis && a.value == b.value;
}

std::vector<InputEvent> EveryKind() {
  InputEvent resize{Type::Resize};
  resize.width = 900;
  resize.height = 600;
  return {{.type = Type::MouseDown, .button = 0, .position = {270.5f, 480.25f}},
          {.type = Type::MouseUp, .button = 1, .position = {1.0f / 3.0f, 959.0f}},
          {.type = Type::MouseMove, .position = {-3.0f, 1e-7f}},
          {.type = Type::Wheel, .wheel = -2.0f},
          {.type = Type::KeyDown, .key = eng::Key::PageUp},
          {.type = Type::KeyUp, .key = eng::Key::Q},
          {.type = Type::FingerDown, .position = {10.0f, 20.0f}, .fingerId = 3},
          {.type = Type::FingerMove, .position = {11.5f, 19.0f}, .fingerId = 3},
          {.type = Type::FingerUp, .position = {12.0f, 18.0f}, .fingerId = -1},
          {Type::Pause},
          {Type::Resume},
          {Type::Quit},
          resize,
          {.type = Type::PadDown, .pad = eng::PadButton::DpadLeft},
          {.type = Type::PadUp, .pad = eng::PadButton::RightShoulder},
          {.type = Type::PadAxis, .axis = eng::PadAxis::RightY, .value = -0.731f},
          {.type = Type::PadAxis, .axis = eng::PadAxis::TriggerLeft, .value = 1.0f},
          {Type::PadAdded},
          {Type::PadRemoved}};
}

// Every key the game reads has a name a replay can carry (the editor's and the focus's among them).
TEST(ReplayText, EveryKeyAndPadButtonHasANameThatReadsBack) {
  for (int k = 1; k <= static_cast<int>(eng::Key::Minus); ++k) {
    const auto key = static_cast<eng::Key>(k);
    EXPECT_NE(std::string(eng::KeyName(key)), "None") << k;
    EXPECT_EQ(eng::KeyNamed(eng::KeyName(key)), key) << eng::KeyName(key);
  }
  for (int b = 0; b < eng::kPadButtons; ++b) {
    eng::PadButton back = eng::PadButton::A;
    ASSERT_TRUE(eng::PadButtonNamed(eng::PadButtonName(static_cast<eng::PadButton>(b)), back));
    EXPECT_EQ(static_cast<int>(back), b);
  }
}

// A scratch file removed afterwards.
class TempFile {
 public:
  TempFile() : path_(std::filesystem::temp_directory_path() / ("tripile-replay-test-" + std::to_string(::getpid()))) {}
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(ReplayText, EveryEventKindReadsBackAsWritten) {
  for (const InputEvent& e : EveryKind()) {
    const std::string text = ReplayText::Event(e);
    SCOPED_TRACE(text);
    const std::optional<InputEvent> back = ReplayText::ParseEvent(ReplayText::Words(text));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(SameEvent(e, *back));
  }
}

TEST(ReplayText, NumbersReadBackToTheSameFloat) {
  for (float value : {1.0f / 60.0f, 0.1f, 0.00658614887f, 123.456f, 1e-7f, 540.0f, -0.0f, 3.4e38f}) {
    const std::string text = ReplayText::Number(value);
    SCOPED_TRACE(text);
    const std::optional<float> back = ReplayText::ParseNumber(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::memcmp(&value, &*back, sizeof value), 0);
  }
  for (const char* bad : {"", "1.5x", "nan", "inf", "1e99", "0x"}) EXPECT_FALSE(ReplayText::ParseNumber(bad)) << bad;
}

TEST(ReplayText, EscapedTextIsOneWordAndReadsBack) {
  const std::string text = "001,000*\nz 100% 中文\t";
  const std::string escaped = ReplayText::Escape(text);
  EXPECT_EQ(ReplayText::Words(escaped).size(), 1u);
  EXPECT_EQ(ReplayText::Unescape(escaped), text);
  for (const char* bad : {"%", "%4", "%zz", "a%g0"}) EXPECT_FALSE(ReplayText::Unescape(bad)) << bad;
}

// A scripted run of five frames through the recording input and clock, then played back.
TEST(Replay, ARecordedRunPlaysBackFrameForFrame) {
  TempFile file;
  std::string error;
  auto writer = eng::ReplayWriter::Create(file.path(), error);
  ASSERT_TRUE(writer) << error;
  writer->header("seed", "7");
  eng::RecordingInput input(nullptr, *writer, nullptr, {540.0f, 960.0f});
  eng::RecordingClock clock(std::make_unique<eng::FixedClock>(0.02f), *writer);
  const std::vector<InputEvent> events = EveryKind();
  std::vector<std::vector<InputEvent>> frames = {{events[0], events[1]}, {}, {events[2]}, {}, {events[12]}};
  for (const auto& frame : frames) {
    for (const InputEvent& e : frame) input.push(e);
    input.nextFrame();
  }
  for (std::size_t f = 0; f < frames.size(); ++f) {
    input.poll();
    clock.tick();
  }
  ASSERT_TRUE(writer->finish("won score 120"));

  std::optional<Replay> replay = Replay::Load(file.path(), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->frames(), 5);
  EXPECT_EQ(replay->result(), "won score 120");
  ASSERT_EQ(replay->header().size(), 1u);
  EXPECT_EQ(replay->header()[0].key, "seed");
  EXPECT_EQ(replay->header()[0].value, "7");
  auto shared = std::make_shared<const Replay>(*replay);
  eng::ReplayInput playedInput(shared);
  eng::ReplayClock playedClock(shared, false);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const std::vector<InputEvent> got = playedInput.poll();
    ASSERT_EQ(got.size(), frames[f].size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SameEvent(got[i], frames[f][i]));
    EXPECT_EQ(playedClock.tick(), 0.02f);
  }
}

// A window whose size changes under the game, as a window manager may do without an event.
class SizedWindow : public eng::IWindow {
 public:
  eng::Vec2 size() const override { return size_; }
  void swap() override {}
  void toggleFullscreen() override {}
  eng::Vec2 size_{540.0f, 960.0f};
};

TEST(Replay, AWindowResizeWithoutItsEventIsRecordedAsOne) {
  TempFile file;
  std::string error;
  auto writer = eng::ReplayWriter::Create(file.path(), error);
  ASSERT_TRUE(writer) << error;
  SizedWindow window;
  eng::RecordingInput input(nullptr, *writer, &window, window.size_);
  eng::RecordingClock clock(std::make_unique<eng::FixedClock>(), *writer);
  EXPECT_TRUE(input.poll().empty());
  clock.tick();
  window.size_ = {900.0f, 600.0f};
  const std::vector<InputEvent> events = input.poll();
  clock.tick();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Resize);
  EXPECT_EQ(events[0].width, 900);
  EXPECT_EQ(events[0].height, 600);
  EXPECT_TRUE(input.poll().empty());  // told once
  clock.tick();
  ASSERT_TRUE(writer->finish(""));
  std::optional<Replay> replay = Replay::Load(file.path(), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->events(1).size(), 1u);
}

TEST(Replay, DamagedFilesAreRefusedWithWhatAndWhere) {
  const std::string good = "tripile-replay 1\nseed 1\ninput\n0 dt 0.0166666675\n3 down 0 1 2\n4 up 0 1 2\nend 9\n";
  std::string error;
  ASSERT_TRUE(Replay::Parse(good, error)) << error;
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {"GIF89a\n", "not a Tripile replay"},
      {"tripile-replay 2\ninput\nend 0\n", "format version 2; this game plays version 1"},
      {"tripile-replay 1\nseed 1\n", "no \"input\" line"},
      {"tripile-replay 1\ninput\n0 down 0 1 2\nend 1\n", "line 3: an event before the first frame time"},
      {"tripile-replay 1\ninput\n5 dt 0.01\nend 9\n", "line 3: the first frame time must be frame 0's"},
      {"tripile-replay 1\ninput\n0 dt -1\nend 1\n", "line 3: a frame time must be 0 to 10 seconds"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n5 up 0 1 2\n4 up 0 1 2\nend 9\n", "line 5: frame 4 comes after frame 5"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n1 key-down F13\nend 9\n", "line 4: not an input event"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n1 pad-axis RightX 1.5\nend 9\n", "line 4: not an input event"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n1 pad-down Select\nend 9\n", "line 4: not an input event"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n1 down 3 1 2\nend 9\n", "line 4: not an input event"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n9 up 0 1 2\nend 9\n", "line 5: the run ends at 9 frames"},
      {"tripile-replay 1\ninput\n0 dt 0.01\n3 down 0 1 2\n", "stops at frame 3 without its \"end\" line"},
      {good.substr(0, good.size() - 3), "ends in the middle of a line"},
      {good + "5 up 0 1 2\n", "text after the \"end\" line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    error.clear();
    EXPECT_FALSE(Replay::Parse(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
