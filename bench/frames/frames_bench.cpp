// Frame times in a window: the bare cube scene and the largest packaged level
// at its opening pose, drawn alternately in one window so that both see the
// same load on the machine; prints both medians and their ratio.
//   tripile_frames_bench [--size 540x960] [--frames 60]
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bare_cubes.h"
#include "bench_level.h"
#include "engine/platform/window.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kWarmFrames = 10;

// The GL renderer once the level is in play; the null one while the opening runs
// through, so the bench does not wait for hundreds of drawn frames.
class WarmUpRenderer : public eng::IRenderer {
 public:
  explicit WarmUpRenderer(std::unique_ptr<eng::GlRenderer> gl) : gl_(std::move(gl)) {}
  void startDrawing() { drawing_ = true; }
  void render(eng::Scene& scene, const eng::Vec2& screen) override {
    eng::IRenderer& r = drawing_ ? static_cast<eng::IRenderer&>(*gl_) : null_;
    r.render(scene, screen);
    stats_ = r.stats();
  }
  void present() override {
    if (drawing_) gl_->present();
  }
  bool screenshot(const std::string& file) override { return drawing_ && gl_->screenshot(file); }

 private:
  std::unique_ptr<eng::GlRenderer> gl_;
  eng::NullRenderer null_;
  bool drawing_ = false;
};

// CPU time of the whole process: the rasterizer's threads included, the other users' load not.
double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One frame drawn and finished: its wall time and the CPU time it took.
struct FrameTime {
  double wall, cpu;
};

FrameTime Measure(const std::function<void()>& frame) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuMilliseconds();
  frame();
  glFinish();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
          ProcessCpuMilliseconds() - cpuStart};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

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
  int width = 540, height = 960, frames = 60;
  eng::Antialiasing antialiasing = eng::Antialiasing::Auto;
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
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--size" && std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2) continue;
    if (name == "--frames" && (options.frames = std::atoi(value.c_str())) > 0) continue;
    if (name == "--aa" && ParseAntialiasing(value, options.antialiasing)) continue;
    if (name == "--screenshot") {
      options.screenshot = value;
      continue;
    }
    return false;
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: tripile_frames_bench [--size WxH] [--frames N] [--aa auto|off|fxaa|2x|4x] [--screenshot FILE]\n");
    return 2;
  }
  const eng::Vec2 size(options.width, options.height);
  const bench::PackagedLevel& level = bench::LargestPackagedLevel();
  if (level.tiles == 0) {
    std::fprintf(stderr, "no packaged levels under %s\n", TRIPILE_ASSET_DIR);
    return 1;
  }

  eng::EngineServices services = bench::HeadlessServices(size);
  eng::Log& log = *services.log;
  std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open("Tripile frames", options.width, options.height, log);
  if (!window) {
    std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  auto renderer = std::make_unique<WarmUpRenderer>(
      eng::GlRenderer::create(log, *window, {.antialiasing = options.antialiasing, .keepsFrames = !options.screenshot.empty()}));
  WarmUpRenderer& frames = *renderer;
  services.renderer = std::move(renderer);
  eng::Engine engine(std::move(services));
  bench::OpenLevel(engine, level);
  if (!bench::StepToOpeningPose(engine)) {
    std::fprintf(stderr, "%s never came into play\n", level.label().c_str());
    return 1;
  }
  frames.startDrawing();
  const BareCubes cubes;
  if (!cubes.valid()) return 1;

  auto bareFrame = [&] {
    cubes.draw(size);
    window->swap();
  };
  auto levelFrame = [&] { engine.step(); };
  for (int i = 0; i < kWarmFrames; ++i) Measure(bareFrame), Measure(levelFrame);
  std::vector<double> bare, board, bareCpu, boardCpu;
  for (int i = 0; i < options.frames; ++i) {
    SDL_PumpEvents();
    const FrameTime b = Measure(bareFrame), l = Measure(levelFrame);
    bare.push_back(b.wall), bareCpu.push_back(b.cpu);
    board.push_back(l.wall), boardCpu.push_back(l.cpu);
  }
  if (!options.screenshot.empty()) {
    engine.renderer().screenshot(options.screenshot);
    cubes.draw(size);
    WriteBackBuffer(size, BareShotName(options.screenshot));
  }
  const double bareMs = Median(bare), boardMs = Median(board);
  const double bareCpuMs = Median(bareCpu), boardCpuMs = Median(boardCpu);
  std::printf("%dx%d  bare cubes %.2f ms  %s (%d tiles, %d draws) %.2f ms  ratio %.2f  (CPU %.2f / %.2f ms, ratio %.2f)\n",
              options.width, options.height, bareMs, level.label().c_str(), level.tiles,
              engine.renderer().stats().drawCalls, boardMs, boardMs / bareMs, bareCpuMs, boardCpuMs,
              boardCpuMs / bareCpuMs);
  return 0;
}
