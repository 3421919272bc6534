#pragma once
// Timing a frame in a window: its wall time and the CPU time of the whole
// process (the rasterizer's threads included, other users' load not), each
// frame finished by the GL before the clocks stop; and the figures read off them.
#include <functional>
#include <string>
#include <vector>

struct FrameTime {
  double wall = 0.0, cpu = 0.0;  // milliseconds
};

// Runs the frame, waits for the GL to finish it, and returns what it took.
FrameTime MeasureFrame(const std::function<void()>& frame);

// The value below which `share` (0 to 1) of the values lie, interpolated; 0 for none.
double Percentile(std::vector<double> values, double share);
double Median(const std::vector<double>& values);

// The machine's one-minute load average, as /proc/loadavg reads now.
double LoadAverage();

// Resident memory of this process in MiB: now, and its peak so far.
struct ResidentMemory {
  double now = 0.0, peak = 0.0;
};
ResidentMemory ReadResidentMemory();
