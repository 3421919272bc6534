#pragma once
// The seeded random source: the same seed gives the same game.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // A seed no earlier run is likely to have had: the system's entropy mixed with the clock.
  static std::uint64_t FreshSeed();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  float value();  // [0, 1]

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
