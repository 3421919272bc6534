// SqlitePrefs: opening the file. Only SQLite's own proof of damage moves a
// file aside; anything else (busy, write-protected, full, I/O error) leaves
// the file exactly as it is and the run goes on with what could be read.
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/persistent_files.h"
#include "engine/prefs/sqlite_prefs.h"

namespace eng {

namespace {

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// SQLite's findings may run over several lines; the log keeps one a line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool IsEmptyFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec;
}

// A name beside `file` that no earlier damaged copy took.
std::string DamagedName(const std::string& file) {
  std::string base = file + ".damaged-" + Timestamp();
  std::string name = base;
  for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-shm"); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// Renames the file and its -wal and -shm siblings to `target`; when any move
// fails, what moved comes back, so a fresh store never meets an old log.
bool MoveStoreFiles(const std::string& file, const std::string& target, std::string& error) {
  std::vector<std::string> moved;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = file + suffix;
    if (*suffix && !Exists(from)) continue;
    std::error_code ec;
    std::filesystem::rename(from, target + suffix, ec);
    if (ec) {
      error = ec.message();
      for (const std::string& back : moved) std::filesystem::rename(target + back, file + back, ec);
      return false;
    }
    moved.push_back(suffix);
  }
  return true;
}

// What a look at an existing file without writing to it found. Looking first
// keeps a damaged file and its -wal and -shm siblings as they were for the
// copy moved aside (a writable connection may delete siblings it cannot use).
struct Look {
  std::string damage;  // empty unless SQLite proves the file damaged
  bool busy = false;   // another connection held it for the whole wait
};

Look LookReadOnly(const std::string& file, int waitMs) {
  Look look;
  if (!Exists(file)) return look;
  SqliteError error;
  std::unique_ptr<SqliteConnection> db = SqliteConnection::open(file, SqliteConnection::Access::ReadOnly, waitMs, error);
  if (db) {
    const std::optional<std::string> check = db->quickCheck();
    if (check) {
      if (*check != "ok") look.damage = OneLine(*check);
      return look;
    }
    error = db->lastError();
  }
  if (error.provesDamage()) look.damage = error.message;
  look.busy = error.code == SQLITE_BUSY;
  return look;
}

}  // namespace

void SqlitePrefs::openStore() {
  if (IsEmptyFile(file_) && !Exists(file_ + "-wal"))
    log_.line("Preference store " + file_ + " is an empty file; a fresh store starts in it");
  const Look look = LookReadOnly(file_, waits_.openMs);
  if (look.busy) openWaitMs_ = 0;  // waited once already
  if (!look.damage.empty() && !replaceDamaged(look.damage)) return;
  SqliteError error;
  if (connectWritable(error)) {
    mergeSalvage();
    return;
  }
  if (error.provesDamage()) {
    if (!replaceDamaged(error.message)) return;
    if (connectWritable(error)) {
      mergeSalvage();
      return;
    }
  }
  if (error.code == SQLITE_BUSY) openWaitMs_ = 0;
  log_.line("Preference store " + file_ + " cannot be opened for writing (" + error.message + ")");
  if (connectReadOnly(error)) {
    log_.line("Preference store " + file_ + " is read as it stands; nothing is saved this run");
    return;
  }
  keepInMemory(error.message);
}

bool SqlitePrefs::connectWritable(SqliteError& error) {
  std::unique_ptr<SqliteConnection> db =
      SqliteConnection::open(file_, SqliteConnection::Access::ReadWrite, openWaitMs_, error);
  if (!db) return false;
  if (db->readOnly()) {
    error = {SQLITE_READONLY, "the file is write-protected"};
    return false;
  }
  const std::optional<std::string> check = db->quickCheck();
  if (check && *check != "ok") {
    error = {SQLITE_CORRUPT, OneLine(*check)};
    return false;
  }
  std::map<std::string, StoredValue> values;
  if (!check || !db->prepareForWriting() || !db->readAll(values)) {
    error = db->lastError();
    return false;
  }
  db->setWait(waits_.saveMs);
  dataVersion_ = db->dataVersion();
  committed_ = std::move(values);
  db_ = std::move(db);
  return true;
}

// Read-only, else without locks where not even a lock file can be made (a
// read-only folder); never without locks when another copy holds the file,
// which may be writing it.
bool SqlitePrefs::connectReadOnly(SqliteError& error) {
  for (SqliteConnection::Access access : {SqliteConnection::Access::ReadOnly, SqliteConnection::Access::Immutable}) {
    if (access == SqliteConnection::Access::Immutable && error.code == SQLITE_BUSY) break;
    std::unique_ptr<SqliteConnection> db = SqliteConnection::open(file_, access, openWaitMs_, error);
    std::map<std::string, StoredValue> values;
    if (!db) continue;
    if (!db->readAll(values)) {
      error = db->lastError();
      continue;
    }
    dataVersion_ = db->dataVersion();
    committed_ = std::move(values);
    db_ = std::move(db);
    readOnly_ = true;
    trouble_ = PrefsTrouble::ReadOnly;
    return true;
  }
  return false;
}

// What can be read of the damaged file goes into the salvage file first, so a
// kill between the move and the merge loses none of it; another running copy
// that replaced the file meanwhile is left alone.
bool SqlitePrefs::replaceDamaged(const std::string& reason) {
  std::string kept, lost;
  if (!keepReadableRows(kept, lost)) {
    log_.line("Preference store " + file_ + " is damaged (" + reason +
              ") and cannot be moved aside: what it holds cannot be copied first (" + kept +
              "); it stays as it is, and this run starts afresh and saves nothing");
    forgetFile();
    return false;
  }
  if (!Exists(file_) || LookReadOnly(file_, openWaitMs_).damage.empty()) return true;
  const std::string target = DamagedName(file_);
  std::string error;
  if (!MoveStoreFiles(file_, target, error)) {
    log_.line("Preference store " + file_ + " is damaged (" + reason + ") and cannot be moved aside (" + error +
              "); it stays as it is, and this run starts afresh and saves nothing");
    forgetFile();
    return false;
  }
  log_.line("Preference store " + file_ + " is damaged (" + reason + "); moved aside to " + target +
            " and started a fresh store with what could be read of it: " + kept);
  if (!lost.empty()) log_.line("Preference store " + file_ + " could not save from " + target + ": " + lost);
  return true;
}

void SqlitePrefs::keepInMemory(const std::string& reason) {
  log_.line("Preference store " + file_ + " cannot be read (" + reason + "); this run starts afresh and saves nothing");
  forgetFile();
}

void SqlitePrefs::waitForStoredCopy() {
  log_.line("Preference store " + file_ + ": the page could not read its saved copy; this run's progress " +
            "stays in memory until it can, and nothing is written over that copy");
  trouble_ = PrefsTrouble::Unavailable;
  awaitsStoredCopy_ = true;
  SetStoredCopyHandler([this] {
    if (!mergeStoredCopy()) return;
    trouble_ = PrefsTrouble::None;
    log_.line("Preference store " + file_ + " saves again; every change is kept");
    PersistDataFolder();
  });
}

bool SqlitePrefs::mergeStoredCopy() {
  const std::string stored = StoredCopyOf(file_);
  if (!Exists(stored)) return true;
  if (!writable() || !save(true)) return false;  // this run's values are in the file first
  SqliteError error;
  std::unique_ptr<SqliteConnection> copy = SqliteConnection::open(stored, SqliteConnection::Access::ReadOnly, 0, error);
  std::map<std::string, StoredValue> values;
  if (copy && !copy->readAll(values)) error = copy->lastError();
  copy.reset();
  if (!error.message.empty()) {
    log_.line("Preference store " + file_ + ": its saved copy " + stored + " cannot be read (" + error.message +
              "); it is kept as it is");
    return false;
  }
  int taken = 0;
  for (const auto& [key, value] : values) {
    const auto mine = committed_.find(key);
    const int* ours = mine == committed_.end() ? nullptr : std::get_if<int>(&mine->second);
    const int* theirs = std::get_if<int>(&value);
    const bool higher = ours && theirs && *theirs > *ours && keepsHighest_ && keepsHighest_(key);
    if (mine != committed_.end() && !higher) continue;
    if (theirs) setInt(key, *theirs);
    else setString(key, std::get<std::string>(value));
    ++taken;
  }
  if (!save(true)) return false;
  std::error_code ec;
  std::filesystem::remove(stored, ec);
  log_.line("Preference store " + file_ + ": " + std::to_string(taken) + " of the " + std::to_string(values.size()) +
            " saved values merged into this run's (records and unlocks by the higher)");
  return true;
}

void SqlitePrefs::forgetFile() {
  db_.reset();
  readOnly_ = false;
  committed_.clear();
  trouble_ = PrefsTrouble::Unavailable;
}

}  // namespace eng
