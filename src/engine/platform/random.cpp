#include "engine/platform/random.h"

#include <chrono>
#include <limits>

namespace eng {

// Written out rather than std::uniform_*_distribution, whose results differ
// between standard libraries: the same seed must give the same game everywhere.
int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely: draws from the last whole multiple
  // of span on are drawn again. Only the top span values can be among them, so the
  // exact limit (a division) is worked out only for those, almost never.
  constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t draw;
  do draw = gen_();
  while (draw > top - span && draw >= top - top % span);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

std::uint64_t Random::FreshSeed() {
  std::random_device entropy;
  const std::uint64_t drawn = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // A platform whose random_device is a fixed sequence still starts each launch elsewhere.
  std::uint64_t seed = drawn ^ (static_cast<std::uint64_t>(ticks) * 0x9E3779B97F4A7C15ull);
  // Below 2^53: a replay's header reads it back as a signed number, a browser's page as a double.
  seed &= (1ull << 53) - 1;
  return seed == 0 ? 1 : seed;
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: exactly representable, both ends included.
  constexpr float steps = static_cast<float>((1u << 24) - 1u);
  return static_cast<float>(gen_() >> 40) / steps;
}

}  // namespace eng
