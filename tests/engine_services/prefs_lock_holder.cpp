// Holds a lock on an SQLite file, as another running copy of the game (or a
// tool) might, until its standard input closes. "exclusive": no one else may
// even read; "writer": an open write transaction, readers still read.
// Prints "held" once the lock is taken.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
  const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "INSERT OR REPLACE INTO prefs (key, kind, ival) VALUES ('LockHolder', 0, 1);"
                              : "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs (key, kind, ival) VALUES ('LockHolder', 0, 1);";
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "lock holder: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}
