// A huge level text costs memory in proportion to what the board keeps, not
// to its size: every allocation of this test program is counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "levels/level_text.h"

namespace {

// Bytes held now and the most held since the last reset.
struct Held {
  std::size_t now = 0, peak = 0;
} held;

// Each block carries its size in front, so a delete knows what it returns.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  held.now += size;
  if (held.now > held.peak) held.peak = held.now;
  return block + kHeader;
}

void Release(void* p) {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  held.now -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

using namespace level_text;

TEST(LevelTextMemory, AHugeLevelTextParsesWithinMemoryBoundedByTheLimits) {
  const std::vector<std::string> shapes = {"0,0,0,10000,01000,10000,0000,0000,0000*"
                                           "0,0,0,10100,01000,10000,0000,0000,0000*z"};
  const std::string record = "001,000,000,10000,01000,10000,0000,0000,0000,000,000,000,";
  std::string text;
  while (text.size() < 20u << 20) text += record;  // about 360 000 shape records
  held.peak = held.now;
  const std::size_t before = held.now;
  ParsedLevel level = ParseLevel(text, shapes, {.maxShapes = 50, .maxTiles = 1000});
  const std::size_t used = held.peak - before;
  EXPECT_EQ(level.shapes.size(), 50u);
  EXPECT_EQ(level.tiles.size(), 100u);
  EXPECT_EQ(level.shapeRecords, static_cast<long long>(text.size() / record.size()));
  EXPECT_LT(used, 64u * 1024u) << "bytes held at most while parsing";
}

}  // namespace
