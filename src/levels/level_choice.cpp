#include "levels/level_choice.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/platform/system.h"

namespace levels {

namespace {

constexpr int kLevels = 180;

// "E-12" into (0, 11); false for anything else.
bool ParseOne(const std::string& word, std::pair<int, int>& out) {
  if (word.size() < 3 || (word[0] != 'E' && word[0] != 'H') || word[1] != '-') return false;
  char* end = nullptr;
  const long number = std::strtol(word.c_str() + 2, &end, 10);
  if (*end != '\0' || number < 1 || number > kLevels) return false;
  out = {word[0] == 'H' ? 1 : 0, static_cast<int>(number) - 1};
  return true;
}

}  // namespace

bool ParseLevelChoice(const std::string& choice, std::vector<std::pair<int, int>>& out) {
  out.clear();
  if (choice == "all") {
    for (int difficulty = 0; difficulty < 2; ++difficulty)
      for (int level = 0; level < kLevels; ++level) out.emplace_back(difficulty, level);
    return true;
  }
  std::size_t start = 0;
  while (start <= choice.size()) {
    const std::size_t comma = std::min(choice.find(',', start), choice.size());
    const std::string part = choice.substr(start, comma - start);
    const std::size_t dots = part.find("..");
    std::pair<int, int> first, last;
    if (!ParseOne(part.substr(0, dots), first)) return false;
    last = first;
    if (dots != std::string::npos && (!ParseOne(part.substr(dots + 2), last) || last.first != first.first ||
                                      last.second < first.second))
      return false;
    for (int level = first.second; level <= last.second; ++level) out.emplace_back(first.first, level);
    start = comma + 1;
  }
  return !out.empty();
}

void ParallelFor(int count, int threads, const std::function<void(int)>& work) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, eng::UsableProcessors()));
  threads = std::max(1, std::min(threads, count));
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int i = next++; i < count; i = next++) work(i);
    });
  for (std::thread& t : pool) t.join();
}

}  // namespace levels
