// Ray picks against a full board: 1000 unit boxes in a 10×10×10 pile, the
// largest board a level builds.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace {

// An engine whose scene holds the pile, boxes 1.1 apart, centred on the origin.
class Pile {
 public:
  Pile() : engine_(services()) {
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        for (int z = 0; z < 10; ++z) {
          eng::GameObject* tile = engine_.scene().create("MJ:0:" + std::to_string(x * 100 + y * 10 + z) + ":1");
          tile->setPosition(eng::Vec3(x - 4.5f, y - 4.5f, z - 4.5f) * 1.1f);
          tile->setLocalRotation(glm::angleAxis(0.1f * x, eng::Vec3(0, 1, 0)));
          tile->addComponent<eng::BoxCollider>();
        }
  }
  eng::Physics& physics() { return engine_.physics(); }

 private:
  static eng::EngineServices services() {
    eng::EngineServices s;
    s.log = std::make_unique<eng::Log>();
    s.log->setEchoToStderr(false);
    return s;
  }
  eng::Engine engine_;
};

// A tap: the camera's ray straight into the pile, nearest hit only.
void BM_RayPickThroughPile(benchmark::State& state) {
  Pile pile;
  const eng::Ray ray{{0.3f, 0.2f, -200.0f}, {0, 0, 1}};
  for (auto _ : state) benchmark::DoNotOptimize(pile.physics().raycast(ray, 2000.0f));
  state.counters["boxes"] = 1000;
}
BENCHMARK(BM_RayPickThroughPile);

// Every box along the ray, sorted.
void BM_RaycastAllThroughPile(benchmark::State& state) {
  Pile pile;
  const eng::Ray ray{{0.3f, 0.2f, -200.0f}, {0, 0, 1}};
  for (auto _ : state) benchmark::DoNotOptimize(pile.physics().raycastAll(ray, 2000.0f));
}
BENCHMARK(BM_RaycastAllThroughPile);

// The camera's per-frame wall-clip query: an overlap test and a sphere cast.
void BM_WallClipQueries(benchmark::State& state) {
  Pile pile;
  const eng::Ray ray{{0.0f, 0.0f, -200.0f}, {0, 0, 1}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(pile.physics().overlapSphere(ray.origin, 0.1f));
    benchmark::DoNotOptimize(pile.physics().sphereCastAll(ray, 0.1f, 200.1f));
  }
}
BENCHMARK(BM_WallClipQueries);

}  // namespace
