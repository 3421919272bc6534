#pragma once
// A preference file in a fresh folder under the system temp folder, removed
// afterwards: the real store, as a run of the game keeps it, for tests that save.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"

class PrefsFile {
 public:
  PrefsFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tripile-prefs-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~PrefsFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // A connection to the file; open the next only after the last one has closed.
  std::unique_ptr<eng::IPrefs> open() { return eng::SqlitePrefs::open((dir_ / "prefs.sqlite").string(), log_); }

 private:
  std::filesystem::path dir_;
  eng::Log log_;
};
