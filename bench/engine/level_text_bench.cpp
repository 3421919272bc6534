// The level and shape text parser on texts from 100 KB to 50 MB: the time
// per megabyte stays flat when every step is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "levels/level_text.h"

namespace {

// A shape text as the level files hold them: quoted lines with a comment and a
// layout of tile records ended by "z,", repeated up to `bytes`.
std::string ShapeText(std::size_t bytes) {
  const std::string layout =
      "// pile\n\"0,0,0,10000,01000,10000,0000,0000,0000*\"+\n\"0,0,0,10100,01000,10000,0000,0900,0000*\"+\n\"z,\"\n";
  std::string text;
  while (text.size() < bytes) text += layout;
  return text;
}

// A cleaned level text of shape records naming layout 0, up to `bytes`.
std::string LevelText(std::size_t bytes) {
  const std::string record = "001,000,000,10000,01000,10000,0000,0000,0000,000,000,000,";
  std::string text;
  while (text.size() < bytes) text += record;
  return text + "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";
}

void SizesFrom100KbTo50Mb(benchmark::internal::Benchmark* b) {
  for (long kb : {100, 400, 1600, 6400, 25600, 51200}) b->Arg(kb * 1024);
  b->Unit(benchmark::kMillisecond);
}

void BM_ShapeTextClean(benchmark::State& state) {
  const std::string text = ShapeText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(level_text::ShapeBuffers(text, false));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ShapeTextClean)->Apply(SizesFrom100KbTo50Mb);

// With the board's caps, as a level load parses.
void BM_LevelParse(benchmark::State& state) {
  const std::string text = LevelText(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::string> shapes = level_text::ShapeBuffers(ShapeText(200), false);
  for (auto _ : state)
    benchmark::DoNotOptimize(level_text::ParseLevel(text, shapes, {.maxShapes = 50, .maxTiles = 1000}));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LevelParse)->Apply(SizesFrom100KbTo50Mb);

}  // namespace
