// Headless frame steps: the whole loop (events, UI, Start, Update, LateUpdate,
// particles, null render, GUI, end of frame) over objects that each carry a behaviour.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"

namespace {

// Turns its object a little every frame and reads the world position back,
// so every frame pays for the transform cache as well as the callbacks.
class Spinner : public eng::Behaviour {
 public:
  void Update() override {
    gameObject()->rotate({0, 1, 0}, 90.0f * engine().time().deltaTime);
    sum_ += gameObject()->position().x;
  }
  void LateUpdate() override { benchmark::DoNotOptimize(sum_); }

 private:
  float sum_ = 0.0f;
};

std::unique_ptr<eng::Engine> HeadlessEngine() {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.language = "English";
  return std::make_unique<eng::Engine>(std::move(services));
}

// `count` objects in piles of 100 under one anchor each, like the tiles of a board.
void Populate(eng::Engine& engine, int count) {
  eng::GameObject* anchor = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) anchor = engine.scene().create("PMjMast:" + std::to_string(i / 100));
    eng::GameObject* tile = engine.scene().create("MJ:0:" + std::to_string(i) + ":1", anchor);
    tile->setLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10 % 10), 0.0f});
    tile->addComponent<Spinner>();
  }
}

void BM_FrameStep(benchmark::State& state) {
  auto engine = HeadlessEngine();
  const int count = static_cast<int>(state.range(0));
  Populate(*engine, count);
  engine->step();  // the first frame starts every behaviour
  for (auto _ : state) engine->step();
  state.counters["objects"] = count;
  state.counters["behaviours/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same board while ten tiles a frame are destroyed and ten new ones made:
// the end-of-frame removal and the Start of newcomers.
void BM_FrameStepWithChurn(benchmark::State& state) {
  auto engine = HeadlessEngine();
  Populate(*engine, 1000);
  engine->step();
  eng::GameObject* anchor = engine->find("PMjMast:0");
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      engine->scene().destroy(anchor->child(i));
      engine->scene().create("New", anchor)->addComponent<Spinner>();
    }
    engine->step();
  }
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_FrameStepWithChurn)->Unit(benchmark::kMicrosecond);

// Finding a panel by partial path among the board's objects, as scene code does on its first frame.
void BM_FindByPath(benchmark::State& state) {
  auto engine = HeadlessEngine();
  Populate(*engine, 1000);
  eng::Scene& s = engine->scene();
  s.create("TopSpace0", s.create("Canvas", s.create("BottomPanel", s.create("UiPanel"))));
  for (auto _ : state) benchmark::DoNotOptimize(s.find("BottomPanel/Canvas/TopSpace0"));
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_FindByPath);

}  // namespace
