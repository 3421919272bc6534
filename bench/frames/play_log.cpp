// The largest packaged level played by the autoplayer in a window, every frame
// drawn and timed, with the tile style changed by its key every so often: a frame
// log, the hitches of style switches, matches and the win against the frames
// around them, and the process's resident memory.
//   tripile_play_log [--size 540x960] [--mirror on|off] [--switches N] [--every FRAMES]
//                    [--frames N] [--log FILE] [--retain on|off]
// Without --frames it plays to the end of the level.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/render/components.h"
#include "frame_timing.h"
#include "play_session.h"

namespace {

constexpr int kMaxOpeningFrames = 60 * 60;
constexpr int kFirstSwitchAfter = 60;  // frames into play
constexpr int kAround = 30;            // frames each side that an event is measured against
constexpr int kLanding = 3;            // frames from an event in which its cost may land
constexpr int kWinEffect = 90;         // frames after the win in which its effect plays
// The camera moved when its view-projection matrix changed by more than this (an
// eased camera creeps on by far less for a while after it has come to rest).
constexpr float kCameraStill = 1e-5f;

struct Options {
  PlaySession::Settings session;
  int switches = 0, every = 60;
  int frames = 0;  // 0: to the end of the level
  std::string log;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    int w = 0, h = 0;
    if (name == "--size" && std::sscanf(value.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      options.session.size = {static_cast<float>(w), static_cast<float>(h)};
    } else if (name == "--mirror" && (value == "on" || value == "off")) {
      options.session.mirrorFloor = value == "on";
    } else if (name == "--switches" && (options.switches = std::atoi(value.c_str())) >= 0) {
    } else if (name == "--every" && (options.every = std::atoi(value.c_str())) > 0) {
    } else if (name == "--frames" && (options.frames = std::atoi(value.c_str())) > 0) {
    } else if (name == "--retain" && (value == "on" || value == "off")) {
      options.session.retainsViews = value == "on";
    } else if (name == "--log") {
      options.log = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

// One drawn frame: what it cost, whether the camera moved, and what happened in it.
struct Frame {
  FrameTime time;
  bool moved = false;
  std::vector<std::string> events;  // the event words: "take", "match", "style", "won", ...
};

// "event 812 match face=3 ..." -> "match".
std::string EventWord(const std::string& line) {
  const auto first = line.find(' ', 6);
  if (first == std::string::npos) return "";
  const auto end = line.find(' ', first + 1);
  return line.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
}

const eng::Camera* ScreenCamera(eng::Scene& scene) {
  for (const eng::Camera* camera : scene.findAll<eng::Camera>())
    if (camera->enabled() && !camera->targetTexture && camera->gameObject()->activeInHierarchy()) return camera;
  return nullptr;
}

// The CPU time of the dearest frame an event's cost may land in, over the median of the frames around it.
double HitchOf(const std::vector<Frame>& frames, size_t at, int landing) {
  std::vector<double> around;
  for (size_t i = at >= kAround ? at - kAround : 0; i < at; ++i) around.push_back(frames[i].time.cpu);
  for (size_t i = at + landing; i < std::min(frames.size(), at + landing + kAround); ++i)
    around.push_back(frames[i].time.cpu);
  double worst = 0.0;
  for (size_t i = at; i < std::min(frames.size(), at + landing); ++i) worst = std::max(worst, frames[i].time.cpu);
  const double typical = Median(around);
  return typical > 0.0 ? worst / typical : 0.0;
}

void PrintHitches(const std::vector<Frame>& frames, const char* word, int landing) {
  std::vector<double> hitches;
  for (size_t i = 0; i < frames.size(); ++i)
    if (std::count(frames[i].events.begin(), frames[i].events.end(), word)) hitches.push_back(HitchOf(frames, i, landing));
  if (hitches.empty()) return;
  std::printf("%-6s %3zu times: CPU over the frames around it, median %.2f, worst %.2f\n", word, hitches.size(),
              Median(hitches), *std::max_element(hitches.begin(), hitches.end()));
}

void WriteLog(const std::vector<Frame>& frames, const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return;
  }
  std::fprintf(out, "# frame wall_ms cpu_ms camera_moved events\n");
  for (size_t i = 0; i < frames.size(); ++i) {
    std::fprintf(out, "%zu %.3f %.3f %d", i, frames[i].time.wall, frames[i].time.cpu, frames[i].moved ? 1 : 0);
    for (const std::string& e : frames[i].events) std::fprintf(out, " %s", e.c_str());
    std::fprintf(out, "\n");
  }
  std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: tripile_play_log [--size WxH] [--mirror on|off] [--switches N] [--every FRAMES] [--frames N] "
                 "[--log FILE] [--retain on|off]\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<PlaySession> session = PlaySession::Open(options.session, error);
  if (!session) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<Frame> frames;
  int playFrame = -1, switched = 0;
  eng::Mat4 lastView(0.0f);
  const double load = LoadAverage();
  while (!session->finished() && (options.frames == 0 || static_cast<int>(frames.size()) < options.frames)) {
    if (playFrame < 0 && session->inPlay()) playFrame = 0;
    if (playFrame < 0 && static_cast<int>(frames.size()) > kMaxOpeningFrames) {
      std::fprintf(stderr, "%s never came into play\n", session->level().label().c_str());
      return 1;
    }
    if (playFrame >= 0 && switched < options.switches && playFrame == kFirstSwitchAfter + switched * options.every) {
      session->changeStyle();
      ++switched;
    }
    Frame frame;
    frame.time = MeasureFrame([&] { session->step(); });
    if (const eng::Camera* camera = ScreenCamera(session->engine().scene())) {
      const eng::Mat4 view = camera->projectionMatrix() * camera->viewMatrix();
      float change = 0.0f;
      for (int c = 0; c < 4; ++c) change = std::max(change, glm::length(view[c] - lastView[c]));
      frame.moved = change > kCameraStill;
      lastView = view;
    }
    for (const std::string& line : session->takeEvents()) frame.events.push_back(EventWord(line));
    frames.push_back(std::move(frame));
    if (playFrame >= 0) ++playFrame;
  }
  const ResidentMemory memory = ReadResidentMemory();
  if (!options.log.empty()) WriteLog(frames, options.log);

  std::vector<double> wall, cpu;
  for (const Frame& f : frames) wall.push_back(f.time.wall), cpu.push_back(f.time.cpu);
  const eng::Vec2 size = session->size();
  std::printf("%dx%d mirror %s, %s (%d tiles), %zu frames, %d style switches, load %.0f\n", static_cast<int>(size.x),
              static_cast<int>(size.y), options.session.mirrorFloor ? "on" : "off", session->level().label().c_str(),
              session->level().tiles, frames.size(), switched, (load + LoadAverage()) * 0.5);
  std::printf("frames: wall p50 %.1f p95 %.1f p99 %.1f max %.1f ms; CPU p50 %.1f p95 %.1f p99 %.1f max %.1f ms\n",
              Percentile(wall, 0.5), Percentile(wall, 0.95), Percentile(wall, 0.99), Percentile(wall, 1.0),
              Percentile(cpu, 0.5), Percentile(cpu, 0.95), Percentile(cpu, 0.99), Percentile(cpu, 1.0));
  PrintHitches(frames, "style", kLanding);
  PrintHitches(frames, "match", kLanding);
  PrintHitches(frames, "won", kWinEffect);
  std::printf("memory: peak %.1f MiB, at the end %.1f MiB\n", memory.peak, memory.now);
  return 0;
}
