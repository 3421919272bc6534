#pragma once
// The preference store in one SQLite file. A kill at any instant loses
// nothing committed. Only a file that SQLite proves damaged is moved aside
// (".damaged-" + time) for a fresh store, which takes every value that could
// still be read of it; a store that merely cannot be opened now (held by
// another running copy, write-protected, a full disk, an I/O error) is read
// as far as it can be and never replaced, and trouble() says what this run
// cannot keep.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
  // Keys whose integer only ever rises (records, unlocks): where values salvaged
  // from a damaged store meet values already in the fresh one, the higher is kept.
  using KeepsHighest = std::function<bool(const std::string& key)>;

  // Always a store: at worst one that keeps this run's values in memory.
  static std::unique_ptr<SqlitePrefs> open(const std::string& file, Log& log, const Waits& waits,
                                           KeepsHighest keepsHighest);
  static std::unique_ptr<SqlitePrefs> open(const std::string& file, Log& log, const Waits& waits) {
    return open(file, log, waits, {});
  }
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
  bool commitWaiting(int waitMs) override;
  bool dirty() const override { return !pending_.empty(); }
  PrefsTrouble trouble() const override { return trouble_; }
  bool foundDamaged() const override { return foundDamaged_; }

 private:
  // What waits to be saved under one key: the newest value written, then the
  // changes made since, which apply to the value stored when they are saved,
  // so that a change that waited never undoes another copy's.
  struct Pending {
    bool written = false;
    StoredChange value;  // when written; monostate deletes the key
    std::vector<std::function<int(int)>> changes;
  };

  SqlitePrefs(std::string file, Log& log, const Waits& waits, KeepsHighest keepsHighest);

  // --- opening (sqlite_prefs_open.cpp) ---
  void openStore();
  bool connectWritable(SqliteError& error);
  bool connectReadOnly(SqliteError& error);
  // Keeps what can be read of a damaged file, then moves it aside; false (and
  // the file left alone) when either cannot be done.
  bool replaceDamaged(const std::string& reason);
  void keepInMemory(const std::string& reason);
  // A browser page that could not read its stored copy of the data folder: this
  // run's values stay in memory until the page reads it, then they are merged.
  void waitForStoredCopy();
  // Takes in the values of the stored copy left beside the file (StoredCopyOf):
  // keys this run has not written as stored, KeepsHighest's keys by the higher
  // number; the copy goes once merged. False (the copy kept) when it cannot be.
  bool mergeStoredCopy();
  // Nothing of the file is used or touched from now on.
  void forgetFile();

  // --- salvage (sqlite_prefs_salvage.cpp) ---
  std::string salvageFile() const { return file_ + ".salvage"; }
  // Copies what can be read of the damaged file into the salvage file, saying
  // in `kept` how much and in `lost` what could not be read; false (the reason
  // in `kept`) when that cannot be written, and the damaged file must stay.
  bool keepReadableRows(std::string& kept, std::string& lost);
  // Takes in a salvage file that this run or a killed one left, then removes it:
  // keys the store lacks, and higher records and unlocks.
  void mergeSalvage();

  // --- saving ---
  // Writes everything pending; `now` ignores the pause after a failure. On
  // success `steps` gets, for each key with changes, the value after each.
  bool save(bool now, std::map<std::string, std::vector<int>>* steps = nullptr);
  // Writes every pending key; `saved` gets each key's value as written and, for
  // a key with changes, the value after each of them.
  bool writePending(std::map<std::string, StoredChange>& saved, std::map<std::string, std::vector<int>>& steps);
  void applySaved(const std::map<std::string, StoredChange>& saved);
  bool writable() const { return db_ && !readOnly_; }
  void saveFailed();
  void saveWorks();
  // The keys waiting to be saved, for the log.
  std::string pendingKeys() const;
  // Reads the file again when another connection changed it.
  void refreshIfChanged();
  // What this run reads under `key` while its pending changes wait.
  std::vector<int> localSteps(const std::string& key, const Pending& pending);
  const Pending* pendingOf(const std::string& key) const;

  std::string file_;
  Log& log_;
  Waits waits_;
  KeepsHighest keepsHighest_;
  int openWaitMs_;  // 0 once a busy file has been waited for
  std::unique_ptr<SqliteConnection> db_;  // null: the file is not touched this run
  bool readOnly_ = false;
  bool foundDamaged_ = false;
  long long dataVersion_ = -1;
  std::map<std::string, StoredValue> committed_;  // the whole store: it is small, reads never touch the disk
  std::map<std::string, Pending> pending_;        // what waits to be saved
  PrefsTrouble trouble_ = PrefsTrouble::None;
  bool awaitsStoredCopy_ = false;  // its handler is set (waitForStoredCopy)
  std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace eng
