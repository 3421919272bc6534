// Frame times in a window as a player gets them: the largest packaged level in
// play (the autoplayer's taps, flights, matches and the tray, the same game in
// every run), with the default settings unless told otherwise, drawn frame by
// frame alternately with a bare scene of 1000 instanced cubes, so that both see
// the same load on the machine. Prints the median and 95th percentile of both,
// in wall and in CPU time, and their ratios.
//   tripile_frames_bench [--size 540x960] [--mirror on|off] [--frames 600] [--aa MODE] [--screenshot FILE]
//                        [--retain on|off]  (the renderer's kept views, for comparing pictures)
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bare_cubes.h"
#include "frame_timing.h"
#include "play_session.h"
#include "engine/render/gl_frame_target.h"

namespace {

constexpr int kWarmFrames = 20;
constexpr int kMaxOpeningFrames = 60 * 60;

// The bare scene's frame, read before the swap, beside the level's screenshot.
std::string BareShotName(const std::string& levelShot) {
  const auto dot = levelShot.rfind('.');
  return (dot == std::string::npos ? levelShot : levelShot.substr(0, dot)) + "-bare.png";
}

void WriteBackBuffer(eng::Vec2 size, const std::string& file) {
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::vector<unsigned char> pixels = eng::ReadPixelsTopDown(w, h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
  if (surface && IMG_SavePNG(surface, file.c_str()) != 0) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  if (surface) SDL_FreeSurface(surface);
}

struct Options {
  PlaySession::Settings session;
  int frames = 600;
  std::string screenshot;  // the level's last timed frame, when given (the frames then go through a texture)
};

bool ParseAntialiasing(const std::string& name, eng::Antialiasing& out) {
  using A = eng::Antialiasing;
  const std::pair<const char*, A> names[] = {{"auto", A::Auto}, {"off", A::Off}, {"fxaa", A::Fxaa}, {"2x", A::Samples2}, {"4x", A::Samples4}};
  for (const auto& [n, a] : names)
    if (name == n) return out = a, true;
  return false;
}

bool Parse(int argc, char** argv, Options& options) {
  PlaySession::Settings& s = options.session;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    int w = 0, h = 0;
    if (name == "--size" && std::sscanf(value.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      s.size = {static_cast<float>(w), static_cast<float>(h)};
      continue;
    }
    if (name == "--mirror" && (value == "on" || value == "off")) {
      s.mirrorFloor = value == "on";
      continue;
    }
    if (name == "--retain" && (value == "on" || value == "off")) {
      s.retainsViews = value == "on";
      continue;
    }
    if (name == "--frames" && (options.frames = std::atoi(value.c_str())) > 0) continue;
    if (name == "--aa" && ParseAntialiasing(value, s.antialiasing)) continue;
    if (name == "--screenshot") {
      options.screenshot = value;
      s.keepsFrames = true;
      continue;
    }
    return false;
  }
  return argc % 2 == 1;
}

// The median and the 95th percentile of a series of frame times.
struct Spread {
  double median, p95;
  explicit Spread(const std::vector<double>& ms) : median(Median(ms)), p95(Percentile(ms, 0.95)) {}
};

// "wall: bare 9.63 / 12.10 ms, game 17.10 / 25.30 ms, wall median ratio 1.77, wall p95 ratio 2.09"
std::string Figures(const char* clock, const std::vector<double>& bare, const std::vector<double>& game) {
  const Spread b(bare), g(game);
  char text[256];
  std::snprintf(text, sizeof text, "%s: bare %.2f / %.2f ms, game %.2f / %.2f ms, %s median ratio %.2f, %s p95 ratio %.2f",
                clock, b.median, b.p95, g.median, g.p95, clock, g.median / b.median, clock, g.p95 / b.p95);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: tripile_frames_bench [--size WxH] [--mirror on|off] [--frames N] [--aa auto|off|fxaa|2x|4x] "
                 "[--screenshot FILE] [--retain on|off]\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<PlaySession> session = PlaySession::Open(options.session, error);
  if (!session) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string level = session->level().label();
  int opening = 0;
  while (!session->inPlay() && ++opening < kMaxOpeningFrames) session->step();
  if (!session->inPlay()) {
    std::fprintf(stderr, "%s never came into play\n", level.c_str());
    return 1;
  }
  const BareCubes cubes;
  if (!cubes.valid()) return 1;

  const eng::Vec2 size = session->size();
  auto bareFrame = [&] {
    cubes.draw(size);
    session->engine().window()->swap();
  };
  auto gameFrame = [&] { session->step(); };
  for (int i = 0; i < kWarmFrames; ++i) MeasureFrame(bareFrame), MeasureFrame(gameFrame);
  std::vector<double> bare, game, bareCpu, gameCpu;
  const double loadBefore = LoadAverage();
  for (int i = 0; i < options.frames; ++i) {
    const FrameTime b = MeasureFrame(bareFrame), g = MeasureFrame(gameFrame);
    bare.push_back(b.wall), bareCpu.push_back(b.cpu);
    game.push_back(g.wall), gameCpu.push_back(g.cpu);
  }
  const double load = (loadBefore + LoadAverage()) * 0.5;
  if (!options.screenshot.empty()) {
    session->engine().renderer().screenshot(options.screenshot);
    cubes.draw(size);
    WriteBackBuffer(size, BareShotName(options.screenshot));
  }
  session->takeEvents();
  std::printf("%dx%d mirror %s, %s (%d tiles) in play, %d frames, load %.0f | %s | %s\n", static_cast<int>(size.x),
              static_cast<int>(size.y), options.session.mirrorFloor ? "on" : "off", level.c_str(),
              session->level().tiles, options.frames, load, Figures("wall", bare, game).c_str(),
              Figures("CPU", bareCpu, gameCpu).c_str());
  return 0;
}
