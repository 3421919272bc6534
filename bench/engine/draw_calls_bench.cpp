// Draw calls of a headless frame: cubes sharing a mesh and a material set are
// drawn instanced, so 1000 cubes cost the same number of draws as 10. The
// null renderer counts through the code the GL renderer draws with.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/components.h"

namespace {

std::unique_ptr<eng::Engine> CubeScene(int cubes) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.language = "English";
  auto engine = std::make_unique<eng::Engine>(std::move(services));
  eng::Scene& scene = engine->scene();
  scene.create("Camera")->addComponent<eng::Camera>()->gameObject()->setPosition({0.0f, 0.0f, -60.0f});
  auto mesh = eng::MakeBevelledCube();
  auto face = std::make_shared<eng::Material>(), body = std::make_shared<eng::Material>();
  for (int i = 0; i < cubes; ++i) {
    eng::GameObject* cube = scene.create("Cube");
    cube->setPosition({static_cast<float>(i % 10), static_cast<float>(i / 10 % 10), static_cast<float>(i / 100)});
    auto* r = cube->addComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterials = {face, body};
  }
  return engine;
}

// One frame step; the counters are the renderer's own count of that frame.
void BM_DrawCalls(benchmark::State& state) {
  const int cubes = static_cast<int>(state.range(0));
  auto engine = CubeScene(cubes);
  engine->step();
  for (auto _ : state) engine->step();
  const eng::FrameStats& stats = engine->renderer().stats();
  state.counters["cubes"] = cubes;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
}
BENCHMARK(BM_DrawCalls)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both frames side by side: fails the run when 1000 cubes need more draws than 10.
void BM_DrawCallsTenAgainstThousand(benchmark::State& state) {
  auto few = CubeScene(10), many = CubeScene(1000);
  for (auto _ : state) {
    few->step();
    many->step();
  }
  const int fewDraws = few->renderer().stats().drawCalls, manyDraws = many->renderer().stats().drawCalls;
  state.counters["drawCalls10"] = fewDraws;
  state.counters["drawCalls1000"] = manyDraws;
  if (fewDraws != manyDraws) state.SkipWithError("draw calls grow with the cube count");
}
BENCHMARK(BM_DrawCallsTenAgainstThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
