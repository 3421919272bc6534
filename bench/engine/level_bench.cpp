// The real board: the largest packaged level (found by counting tiles), built,
// stepped headless at its opening pose, and played through by the autoplayer.
#include <benchmark/benchmark.h>

#include <ctime>

#include "bench_level.h"
#include "board/make_cube.h"
#include "board/takeable_shade.h"
#include "engine/render/scene_draws.h"
#include "engine/ui/text.h"
#include "play/autoplayer.h"
#include "play/free_look_cam.h"
#include "play/play_script.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The process's CPU time, the footing every `realTime` multiple here is taken on.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void LevelCounters(benchmark::State& state) {
  const bench::PackagedLevel& level = bench::LargestPackagedLevel();
  state.SetLabel(level.label());
  state.counters["tiles"] = level.tiles;
}

// Level build: parse, tiles, faces, flights; what "Start0" does, on a fresh play scene each time.
void BM_LevelBuild(benchmark::State& state) {
  const bench::PackagedLevel& level = bench::LargestPackagedLevel();
  eng::Engine engine(bench::HeadlessServices());
  bench::OpenLevel(engine, level);
  for (auto _ : state) {
    state.PauseTiming();
    engine.loadScene("MainGame");
    engine.step();  // the board's first frame
    MakeCube* board = engine.find("Scripts")->getComponent<MakeCube>();
    state.ResumeTiming();
    board->Start0(level.index);
  }
  LevelCounters(state);
  state.counters["perTile"] = benchmark::Counter(level.tiles, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMicrosecond);

// One headless frame with the level in play and the camera at rest; `realTime` is
// how many seconds of game time one second of the process's CPU time runs (a rate
// counter is taken over CPU time).
void BM_LevelStep(benchmark::State& state) {
  eng::Engine engine(bench::HeadlessServices());
  bench::OpenLevel(engine, bench::LargestPackagedLevel());
  if (!bench::StepToOpeningPose(engine)) state.SkipWithError("the level never came into play");
  for (auto _ : state) engine.step();
  LevelCounters(state);
  state.counters["realTime"] =
      benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate);
  // What a window would draw of this frame: all of it, and the meshes (tiles and floor) alone.
  state.counters["drawCalls"] = engine.renderer().stats().drawCalls;
  const auto text = eng::TextRasterizer::create(engine.log());
  const eng::Camera& camera = *engine.scene().findAll<PlayScript>().front()->_camPlayer;
  const eng::RenderList meshes =
      eng::BuildCameraDraws(eng::CollectDrawables(engine.scene()), camera, *text).meshes;
  state.counters["meshDraws"] = static_cast<double>(meshes.opaque.size() + meshes.transparent.size());
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond);

// One headless frame with the camera turning all the while, the shade of covered
// tiles off (0) and on (1): what the shade costs a frame when it must look again.
void BM_LevelStepTurning(benchmark::State& state) {
  eng::Engine engine(bench::HeadlessServices());
  bench::OpenLevel(engine, bench::LargestPackagedLevel());
  if (!bench::StepToOpeningPose(engine)) state.SkipWithError("the level never came into play");
  TakeableShade* shade = engine.find("Scripts")->getComponent<TakeableShade>();
  shade->On = state.range(0) != 0;
  const long long testsBefore = shade->Tests();
  for (auto _ : state) {
    FreeLookCam::RotXVal = 0.5f;
    engine.step();
  }
  FreeLookCam::RotXVal = 0.0f;
  LevelCounters(state);
  state.counters["tilesTested"] = benchmark::Counter(static_cast<double>(shade->Tests() - testsBefore),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelStepTurning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The opening: the tiles fly in along their paths while the camera backs out; `realTime` as above.
void BM_LevelOpening(benchmark::State& state) {
  double frames = 0.0, seconds = 0.0;
  for (auto _ : state) {
    eng::Engine engine(bench::HeadlessServices());
    bench::OpenLevel(engine, bench::LargestPackagedLevel());
    const double start = CpuSeconds();
    const long long before = engine.time().frameCount;
    if (!bench::StepToOpeningPose(engine)) state.SkipWithError("the level never came into play");
    seconds += CpuSeconds() - start;
    frames += static_cast<double>(engine.time().frameCount - before);
  }
  LevelCounters(state);
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["realTime"] = frames * kFrameSeconds / seconds;
}
BENCHMARK(BM_LevelOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole level played by the autoplayer, headless, with seeds 1 to 3 in turn (a
// game may end early or late); `realTime` is game time over the process's CPU time, as
// for BM_LevelStep, `frames` per game.
void BM_LevelAutoplay(benchmark::State& state) {
  const bench::PackagedLevel& level = bench::LargestPackagedLevel();
  double frames = 0.0, seconds = 0.0;
  bool finished = true;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    seed = seed % 3 + 1;
    eng::Engine engine(bench::HeadlessServices({540.0f, 960.0f}, seed));
    eng::GameObject* driver = engine.scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(seed);
    bench::OpenLevel(engine, level);
    const double start = CpuSeconds();
    long long frame = 0;
    for (; frame < 60LL * 60 * 30 && !engine.quitRequested(); ++frame) engine.step();
    seconds += CpuSeconds() - start;
    frames += static_cast<double>(frame);
    finished = finished && player->finished();
  }
  if (!finished) state.SkipWithError("the autoplayer did not finish");
  LevelCounters(state);
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["realTime"] = frames * kFrameSeconds / seconds;
}
BENCHMARK(BM_LevelAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
