#pragma once
// An SQLite file layer over the real one that fails on demand: every write
// answers "disk full" as the real layer does on ENOSPC, or every read answers
// an I/O error. Installed as SQLite's default, so the store under test opens
// through it unchanged; the real layer is the default again when it goes.
#include <sqlite3.h>

class FaultVfs {
 public:
  struct Faults {
    bool diskFull = false;   // writes fail with SQLITE_FULL
    bool readsFail = false;  // reads fail with SQLITE_IOERR_READ
    int failedWrites = 0;
  };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  Faults& faults() { return faults_; }
  // The faults of the layer in use; read by its file methods.
  static Faults* active;

 private:
  Faults faults_;
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
};
