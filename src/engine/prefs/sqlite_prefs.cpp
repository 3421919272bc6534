#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include "engine/platform/log.h"
#include "engine/platform/persistent_files.h"
#include "engine/prefs/value_of.h"

namespace eng {

// Journal choice: WAL with synchronous=FULL. A commit appends to the -wal file
// and syncs it before COMMIT returns, so a committed value survives a process
// kill and even a power cut; the main file is only rewritten by checkpoints,
// which SQLite makes restartable. The rollback journal would be as safe but
// syncs the main file and the journal on every commit, and the game commits
// at the end of every frame that wrote something. WAL also lets a second
// running copy read while this one writes.
//
// In a browser the file lives in memory and each commit is mirrored whole to
// IndexedDB afterwards (PersistDataFolder), which WAL's shared-memory index
// cannot live with: there the rollback journal (SqliteConnection), which the
// mirror never sees (it is gone when COMMIT returns).

SqlitePrefs::SqlitePrefs(std::string file, Log& log, const Waits& waits)
    : file_(std::move(file)), log_(log), waits_(waits), openWaitMs_(waits.openMs) {}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& file, Log& log, const Waits& waits) {
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, log, waits));
  prefs->openStore();
  return prefs;
}

// A clean close keeps what was written since the last commit.
SqlitePrefs::~SqlitePrefs() {
  if (!save(true))
    log_.line("Preference store " + file_ + " closes with " + std::to_string(pending_.size()) +
              " changes that could not be saved");
}

const StoredChange* SqlitePrefs::pendingChange(const std::string& key) const {
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

int SqlitePrefs::getInt(const std::string& key, int fallback) {
  if (const StoredChange* change = pendingChange(key)) {
    const int* value = std::get_if<int>(change);
    return value ? *value : fallback;
  }
  refreshIfChanged();
  const int* value = ValueOf<int>(committed_, key);
  return value ? *value : fallback;
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) {
  if (const StoredChange* change = pendingChange(key)) {
    const std::string* value = std::get_if<std::string>(change);
    return value ? *value : fallback;
  }
  refreshIfChanged();
  const std::string* value = ValueOf<std::string>(committed_, key);
  return value ? *value : fallback;
}

void SqlitePrefs::setInt(const std::string& key, int value) { pending_[key] = value; }

void SqlitePrefs::setString(const std::string& key, const std::string& value) { pending_[key] = value; }

bool SqlitePrefs::hasKey(const std::string& key) {
  if (const StoredChange* change = pendingChange(key)) return !std::holds_alternative<std::monostate>(*change);
  refreshIfChanged();
  return committed_.count(key) > 0;
}

void SqlitePrefs::deleteKey(const std::string& key) { pending_[key] = std::monostate{}; }

std::vector<std::string> SqlitePrefs::keys() {
  refreshIfChanged();
  std::vector<std::string> all;
  auto stored = committed_.begin();
  auto written = pending_.begin();
  // Both maps are sorted: one walk gives the union, a pending delete hiding its stored key.
  while (stored != committed_.end() || written != pending_.end()) {
    const bool fromPending = stored == committed_.end() || (written != pending_.end() && written->first <= stored->first);
    if (!fromPending) {
      all.push_back((stored++)->first);
      continue;
    }
    if (stored != committed_.end() && stored->first == written->first) ++stored;
    if (!std::holds_alternative<std::monostate>(written->second)) all.push_back(written->first);
    ++written;
  }
  return all;
}

// Another copy of the game may have written since this one read: each change
// reads the stored value inside the transaction that writes the new one.
std::vector<int> SqlitePrefs::changeInts(const std::vector<IntChange>& changes) {
  std::vector<int> values;
  if (writable()) {
    const bool ok = db_->transaction([&] {
      values.clear();
      if (!writePending()) return false;
      for (const IntChange& c : changes) {
        std::optional<int> stored;
        if (!db_->readInt(c.key, stored)) return false;
        values.push_back(c.change(stored.value_or(0)));
        if (!db_->write(c.key, values.back())) return false;
      }
      return true;
    });
    if (ok) {
      applyPending();
      for (size_t i = 0; i < changes.size(); ++i) committed_[changes[i].key] = values[i];
      saveWorks();
      return values;
    }
    saveFailed();
  }
  // Nothing reaches the file now: the changes apply to what this run knows and wait with the rest.
  values.clear();
  for (const IntChange& c : changes) {
    values.push_back(c.change(getInt(c.key)));
    setInt(c.key, values.back());
  }
  return values;
}

bool SqlitePrefs::writePending() {
  for (const auto& [key, change] : pending_)
    if (!db_->write(key, change)) return false;
  return true;
}

void SqlitePrefs::applyPending() {
  for (const auto& [key, change] : pending_) {
    if (const int* i = std::get_if<int>(&change)) committed_[key] = *i;
    else if (const std::string* s = std::get_if<std::string>(&change)) committed_[key] = *s;
    else committed_.erase(key);
  }
  pending_.clear();
}

// One transaction for everything pending; on failure nothing is applied and the
// changes stay pending for the next try. A store this run cannot write keeps
// them in memory only (the player has been told).
bool SqlitePrefs::save(bool now) {
  if (pending_.empty()) return true;
  if (!writable()) {
    applyPending();
    return true;
  }
  if (!now && trouble_ != PrefsTrouble::None && std::chrono::steady_clock::now() < retryAt_) return false;
  if (!db_->transaction([this] { return writePending(); })) {
    saveFailed();
    return false;
  }
  applyPending();
  saveWorks();
  return true;
}

// One log line when saving starts to fail; the changes wait, and the next
// tries do not wait for a busy file, so a held store never stalls the frames.
void SqlitePrefs::saveFailed() {
  const SqliteError& error = db_->lastError();
  const PrefsTrouble trouble = error.code == SQLITE_FULL ? PrefsTrouble::DiskFull : PrefsTrouble::WriteFailed;
  if (trouble != trouble_)
    log_.line("Preference store " + file_ + " cannot save now (" + error.message + "); " +
              std::to_string(pending_.size()) + " changes wait in memory and are tried again");
  trouble_ = trouble;
  retryAt_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(waits_.retrySeconds));
  db_->setWait(0);
}

void SqlitePrefs::saveWorks() {
  PersistDataFolder();
  if (trouble_ == PrefsTrouble::None) return;
  log_.line("Preference store " + file_ + " saves again; every change is kept");
  trouble_ = PrefsTrouble::None;
  db_->setWait(waits_.saveMs);
}

void SqlitePrefs::refreshIfChanged() {
  if (!db_) return;
  const long long version = db_->dataVersion();
  if (version < 0 || version == dataVersion_) return;
  std::map<std::string, StoredValue> fresh;
  if (!db_->readAll(fresh)) return;
  committed_.swap(fresh);
  dataVersion_ = version;
}

}  // namespace eng
