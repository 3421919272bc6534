#pragma once
// Hashes written out in full, so every machine, compiler and standard library
// gives the same number for the same bytes (std::hash promises nothing of the kind).
#include <cstdint>
#include <string_view>

namespace eng {

// 64-bit FNV-1a over the bytes of `text`.
constexpr std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The SplitMix64 finaliser: spreads every input bit over the whole word.
constexpr std::uint64_t Mix64(std::uint64_t z) {
  z ^= z >> 30;
  z *= 0xbf58476d1ce4e5b9ull;
  z ^= z >> 27;
  z *= 0x94d049bb133111ebull;
  z ^= z >> 31;
  return z;
}

}  // namespace eng
