#pragma once
// The preference store in one SQLite file. A kill at any instant loses
// nothing committed. Only a file that SQLite proves damaged is moved aside
// (".damaged-" + time) for a fresh store; a store that merely cannot be opened
// now (held by another running copy, write-protected, a full disk, an I/O
// error) is read as far as it can be and never replaced, and trouble() says
// what this run cannot keep.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_connection.h"

namespace eng {

class Log;

class SqlitePrefs : public IPrefs {
 public:
  struct Waits {
    int openMs = 3000;          // a store another copy holds is waited for this long at start
    int saveMs = 250;           // and this long at each save
    double retrySeconds = 2.0;  // a save that failed is tried again after this long
  };

  // Always a store: at worst one that keeps this run's values in memory.
  static std::unique_ptr<SqlitePrefs> open(const std::string& file, Log& log, const Waits& waits);
  static std::unique_ptr<SqlitePrefs> open(const std::string& file, Log& log) { return open(file, log, Waits{}); }
  ~SqlitePrefs() override;

  int getInt(const std::string& key, int fallback = 0) override;
  std::string getString(const std::string& key, const std::string& fallback = "") override;
  void setInt(const std::string& key, int value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  void deleteKey(const std::string& key) override;
  std::vector<std::string> keys() override;
  std::vector<int> changeInts(const std::vector<IntChange>& changes) override;
  void commit() override { save(false); }
  bool dirty() const override { return !pending_.empty(); }
  PrefsTrouble trouble() const override { return trouble_; }

 private:
  SqlitePrefs(std::string file, Log& log, const Waits& waits);

  // --- opening (sqlite_prefs_open.cpp) ---
  void openStore();
  bool connectWritable(SqliteError& error);
  bool connectReadOnly(SqliteError& error);
  // Moves a damaged file aside; false (and the file left alone) when it cannot.
  bool moveAside(const std::string& reason);
  void keepInMemory(const std::string& reason);
  // Nothing of the file is used or touched from now on.
  void forgetFile();

  // --- saving ---
  // Writes everything pending; `now` ignores the pause after a failure.
  bool save(bool now);
  bool writePending();
  void applyPending();
  bool writable() const { return db_ && !readOnly_; }
  void saveFailed();
  void saveWorks();
  // Reads the file again when another connection changed it.
  void refreshIfChanged();
  const StoredChange* pendingChange(const std::string& key) const;

  std::string file_;
  Log& log_;
  Waits waits_;
  int openWaitMs_;  // 0 once a busy file has been waited for
  std::unique_ptr<SqliteConnection> db_;  // null: the file is not touched this run
  bool readOnly_ = false;
  long long dataVersion_ = -1;
  std::map<std::string, StoredValue> committed_;  // the whole store: it is small, reads never touch the disk
  std::map<std::string, StoredChange> pending_;   // writes not yet committed, newest value per key
  PrefsTrouble trouble_ = PrefsTrouble::None;
  std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace eng
