/*
 * Writes floats and doubles as short decimal text that reads back as the same value.
 */
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

template <class T>
std::string Shortest(T value, int maxDigits, T (*readBack)(const char*, char**)) {
  char buf[40];
#if defined(__cpp_lib_to_chars)
  auto [end, err] = std::to_chars(buf, buf + sizeof buf, value);
  if (err == std::errc()) return std::string(buf, end);
#endif
  // libc++ before 15 (the browser build's) has no floating-point to_chars.
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    // Stops at the first digit count that survives the round trip: 0.1f passes with one digit. At
    // the limits, 9 for float and 17 for double, a finite value reads back equal, so the last text
    // is right too.
    if (readBack(buf, nullptr) == value) break;
  }
  return buf;
}

}  // namespace

std::string ShortestText(float value) { return Shortest<float>(value, 9, std::strtof); }
std::string ShortestText(double value) { return Shortest<double>(value, 17, std::strtod); }

}  // namespace eng
