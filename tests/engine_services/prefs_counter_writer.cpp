// Writes "Counter" = n + 1, n + 2, ... into the preference store named on the
// command line, committing each value before printing it, until it is killed.
// "CounterText" carries the same number with padding, in the same commit, so
// a reader can tell a torn transaction.
#include <cstdio>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(argv[1], log);
  if (!prefs) return 1;
  const std::string padding(3000, 'x');  // several pages per commit
  for (int n = prefs->getInt("Counter") + 1;; ++n) {
    prefs->setInt("Counter", n);
    prefs->setString("CounterText", std::to_string(n) + padding);
    prefs->commit();
    if (prefs->dirty()) return 3;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
