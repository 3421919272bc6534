#pragma once
// A preference file in a fresh folder under the system temp folder, removed
// afterwards: the real store, as a run of the game keeps it, for tests that save.
#include <memory>
#include <string>

#include "common/temp_dir.h"
#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"

class PrefsFile {
 public:
  // A connection to the file; open the next only after the last one has closed.
  std::unique_ptr<eng::IPrefs> open() { return eng::SqlitePrefs::open(dir_.file("prefs.sqlite"), log_); }

 private:
  TempDir dir_;
  eng::Log log_;
};
