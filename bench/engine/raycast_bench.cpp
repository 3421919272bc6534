// Ray picks, sphere casts and overlaps against piles of 100 to 4000 unit boxes
// (a full board is about 500): every query walks the scene's collider tree, so
// its time grows with the logarithm of the pile and the boxes it hits.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace {

// An engine whose scene holds `count` boxes in a cube-shaped pile, 1.1 apart,
// centred on the origin, each layer turned a little.
class Pile {
 public:
  explicit Pile(int count) : engine_(services()) {
    const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      const int x = i % side, y = i / side % side, z = i / (side * side);
      eng::GameObject* tile = engine_.scene().create("MJ:0:" + std::to_string(i) + ":1");
      tile->setPosition((eng::Vec3(x, y, z) - (side - 1) * 0.5f) * 1.1f);
      tile->setLocalRotation(glm::angleAxis(0.1f * x, eng::Vec3(0, 1, 0)));
      tile->addComponent<eng::BoxCollider>();
      tiles_.push_back(tile);
    }
    physics().raycast({{0, 0, -500}, {0, 0, 1}}, 1.0f);  // places every box once
  }
  eng::Physics& physics() { return engine_.physics(); }
  eng::GameObject& tile(int i) { return *tiles_[static_cast<size_t>(i)]; }

 private:
  static eng::EngineServices services() {
    eng::EngineServices s;
    s.log = std::make_unique<eng::Log>();
    s.log->setEchoToStderr(false);
    return s;
  }
  eng::Engine engine_;
  std::vector<eng::GameObject*> tiles_;
};

const eng::Ray kThroughPile{{0.3f, 0.2f, -500.0f}, {0, 0, 1}};

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 500, 1000, 2000, 4000}) b->Arg(n);
}

// A tap: the camera's ray straight into the pile, nearest hit only.
void BM_RayPick(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(pile.physics().raycast(kThroughPile, 2000.0f));
  state.counters["boxes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RayPick)->Apply(Sizes);

// Every box along the same ray, sorted: the hits grow with the pile's depth.
void BM_RaycastAll(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)));
  std::vector<eng::RaycastHit> hits;
  for (auto _ : state) pile.physics().raycastAll(kThroughPile, 2000.0f, hits);
  state.counters["boxes"] = static_cast<double>(state.range(0));
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll)->Apply(Sizes);

// The camera's per-frame pair from outside the pile: an overlap test and a sphere cast.
void BM_WallClipQueries(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)));
  const eng::Ray ray{{0.0f, 0.0f, 0.0f}, {0, 0, -1}};
  std::vector<eng::BoxCollider*> found;
  std::vector<eng::RaycastHit> hits;
  for (auto _ : state) {
    pile.physics().overlapSphere(ray.origin, 0.1f, found);
    pile.physics().sphereCastAll(ray, 0.1f, 200.1f, hits);
  }
  state.counters["boxes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WallClipQueries)->Apply(Sizes);

// A pick after one box has moved far: the tree places it anew before answering.
void BM_RayPickAfterAMove(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    pile.tile(step % 50).setPosition({0.0f, 0.0f, (step % 2 ? -1.0f : 1.0f) * 300.0f});
    ++step;
    benchmark::DoNotOptimize(pile.physics().raycast(kThroughPile, 2000.0f));
  }
  state.counters["boxes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RayPickAfterAMove)->Apply(Sizes);

}  // namespace
