// The mirror floor's cost in a real window (run under xvfb-run): frames of the
// largest packaged level at 540 × 960, with the reflection pass and without it,
// side by side in one window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_level.h"
#include "common/window_engine.h"
#include "effects/mirror_reflection.h"
#include "menus/menu_script.h"

namespace {

constexpr int kSettleFrames = 720;  // the opening move and the flights are over
constexpr int kBlockFrames = 30;

std::unique_ptr<eng::Engine> LargestLevelInAWindow() {
  auto engine = screentest::GameInAWindow("Tripile mirror bench");
  if (!engine) return nullptr;
  const bench::PackagedLevel& level = bench::LargestPackagedLevel();
  MenuScript::SelDiff = level.diff;
  MenuScript::SelLevelB = level.index;
  engine->loadScene("MainGame");
  for (int i = 0; i < kSettleFrames; ++i) engine->step();
  return engine;
}

// Milliseconds a frame over a block, after one frame to settle the switch (a new texture, freed cameras).
double BlockMs(eng::Engine& engine, MirrorReflection& mirror, bool on) {
  mirror.setEnabled(on);
  engine.step();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBlockFrames; ++i) engine.step();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kBlockFrames;
}

// One iteration: a block without the reflection pass, then one with it. The
// time reported is a frame with it; the counters give both and their ratio.
void BM_MirrorFloorOnLargestLevel(benchmark::State& state) {
  auto engine = LargestLevelInAWindow();
  if (!engine) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  auto mirrors = engine->scene().findAll<MirrorReflection>();
  if (mirrors.empty()) {
    state.SkipWithError("the play scene has no mirror floor");
    return;
  }
  double off = 0.0, on = 0.0;
  for (auto _ : state) {
    const double withoutMs = BlockMs(*engine, *mirrors.front(), false);
    const double withMs = BlockMs(*engine, *mirrors.front(), true);
    off += withoutMs;
    on += withMs;
    state.SetIterationTime(withMs / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["msWithout"] = off / n;
  state.counters["msWith"] = on / n;
  state.counters["ratio"] = on / off;
  state.counters["drawCalls"] = engine->renderer().stats().drawCalls;
}
BENCHMARK(BM_MirrorFloorOnLargestLevel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
