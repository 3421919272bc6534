#pragma once
// Which levels a command works on, and on how many threads.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace levels {

// "all", a level ("E-12", "H-3"), a run of levels ("H-1..H-18") or a comma-separated
// list of those into (difficulty, level index) pairs; false for anything else.
bool ParseLevelChoice(const std::string& choice, std::vector<std::pair<int, int>>& out);

// Runs work(i) for i from 0 to count - 1 on `threads` threads (0: one per processor the process may use), each i once.
void ParallelFor(int count, int threads, const std::function<void(int)>& work);

}  // namespace levels
