// Prints the largest packaged level as the game's options that open it, then its
// label and tile count: "--diff 1 --level 144 H-145 555".
#include <cstdio>

#include "bench_level.h"

int main() {
  const bench::PackagedLevel& level = bench::LargestPackagedLevel();
  if (level.tiles == 0) {
    std::fprintf(stderr, "no packaged levels under %s\n", TRIPILE_ASSET_DIR);
    return 1;
  }
  std::printf("--diff %d --level %d %s %d\n", level.diff, level.index, level.label().c_str(), level.tiles);
  return 0;
}
