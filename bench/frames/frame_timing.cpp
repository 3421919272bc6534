#include "frame_timing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A "VmRSS:  123456 kB" line of /proc/self/status, in MiB.
double StatusMiB(const std::string& text, const char* key) {
  const auto at = text.find(key);
  if (at == std::string::npos) return 0.0;
  return std::strtod(text.c_str() + at + std::char_traits<char>::length(key), nullptr) / 1024.0;
}

}  // namespace

FrameTime MeasureFrame(const std::function<void()>& frame) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuMilliseconds();
  frame();
  glFinish();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
          ProcessCpuMilliseconds() - cpuStart};
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(at);
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

double LoadAverage() {
  double load = 0.0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0.0;
    std::fclose(f);
  }
  return load;
}

ResidentMemory ReadResidentMemory() {
  std::ifstream in("/proc/self/status");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {StatusMiB(text, "VmRSS:"), StatusMiB(text, "VmHWM:")};
}
