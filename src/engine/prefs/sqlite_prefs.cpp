#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <set>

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

SqlitePrefs::SqlitePrefs(std::string file, Log& log, const Waits& waits, KeepsHighest keepsHighest)
    : file_(std::move(file)),
      log_(log),
      waits_(waits),
      keepsHighest_(std::move(keepsHighest)),
      openWaitMs_(waits.openMs) {}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& file, Log& log, const Waits& waits,
                                               KeepsHighest keepsHighest) {
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, log, waits, std::move(keepsHighest)));
  prefs->openStore();
  if (!DataFolderRead()) prefs->waitForStoredCopy();
  else if (prefs->writable()) prefs->mergeStoredCopy();  // one a closed page left unmerged
  return prefs;
}

namespace {

std::string Changes(std::size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

}  // namespace

// A clean close keeps what was written since the last commit; what it cannot
// keep is named, so the log says exactly what this run lost.
SqlitePrefs::~SqlitePrefs() {
  if (awaitsStoredCopy_) SetStoredCopyHandler({});
  if (save(true)) return;
  log_.line("Preference store " + file_ + " closes with " + Changes(pending_.size()) + " lost, never saved (" +
            db_->lastError().message + "): " + pendingKeys());
}

const SqlitePrefs::Pending* SqlitePrefs::pendingOf(const std::string& key) const {
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

std::vector<int> SqlitePrefs::localSteps(const std::string& key, const Pending& pending) {
  int value = 0;
  if (pending.written) {
    const int* written = std::get_if<int>(&pending.value);
    value = written ? *written : 0;
  } else {
    refreshIfChanged();
    const int* stored = ValueOf<int>(committed_, key);
    value = stored ? *stored : 0;
  }
  std::vector<int> steps;
  for (const auto& change : pending.changes) steps.push_back(value = change(value));
  return steps;
}

int SqlitePrefs::getInt(const std::string& key, int fallback) {
  if (const Pending* pending = pendingOf(key)) {
    if (!pending->changes.empty()) return localSteps(key, *pending).back();
    const int* value = std::get_if<int>(&pending->value);
    return value ? *value : fallback;
  }
  refreshIfChanged();
  const int* value = ValueOf<int>(committed_, key);
  return value ? *value : fallback;
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) {
  if (const Pending* pending = pendingOf(key)) {
    const std::string* value = pending->changes.empty() ? std::get_if<std::string>(&pending->value) : nullptr;
    return value ? *value : fallback;
  }
  refreshIfChanged();
  const std::string* value = ValueOf<std::string>(committed_, key);
  return value ? *value : fallback;
}

void SqlitePrefs::setInt(const std::string& key, int value) { pending_[key] = Pending{true, value, {}}; }

void SqlitePrefs::setString(const std::string& key, const std::string& value) { pending_[key] = Pending{true, value, {}}; }

bool SqlitePrefs::hasKey(const std::string& key) {
  if (const Pending* pending = pendingOf(key))
    return !pending->changes.empty() || !std::holds_alternative<std::monostate>(pending->value);
  refreshIfChanged();
  return committed_.count(key) > 0;
}

void SqlitePrefs::deleteKey(const std::string& key) { pending_[key] = Pending{true, std::monostate{}, {}}; }

std::vector<std::string> SqlitePrefs::keys() {
  refreshIfChanged();
  std::set<std::string> all;
  for (const auto& entry : committed_) all.insert(entry.first);
  for (const auto& entry : pending_) all.insert(entry.first);
  std::vector<std::string> held;
  for (const std::string& key : all)
    if (hasKey(key)) held.push_back(key);
  return held;
}

// Another copy of the game may have written since this one read: each change
// reads the stored value inside the transaction that writes the new one. A
// change that cannot be saved now waits as a change, never as the value this
// run worked out, and applies to what is stored when it is saved at last.
std::vector<int> SqlitePrefs::changeInts(const std::vector<IntChange>& changes) {
  std::map<std::string, std::size_t> added;
  for (const IntChange& c : changes) {
    pending_[c.key].changes.push_back(c.change);
    ++added[c.key];
  }
  std::map<std::string, std::vector<int>> steps;
  if (!save(true, &steps))
    for (const auto& [key, count] : added) steps[key] = localSteps(key, pending_[key]);
  // Each key's new changes are the last of its steps, in the order given.
  std::map<std::string, std::size_t> next;
  for (const auto& [key, count] : added) next[key] = steps[key].size() - count;
  std::vector<int> values;
  for (const IntChange& c : changes) values.push_back(steps[c.key][next[c.key]++]);
  return values;
}

bool SqlitePrefs::commitWaiting(int waitMs) {
  if (writable() && !pending_.empty()) db_->setWait(waitMs);
  return save(true);
}

bool SqlitePrefs::writePending(std::map<std::string, StoredChange>& saved,
                               std::map<std::string, std::vector<int>>& steps) {
  saved.clear();
  steps.clear();
  for (const auto& [key, pending] : pending_) {
    if (pending.written && !db_->write(key, pending.value)) return false;
    saved[key] = pending.value;
    if (pending.changes.empty()) continue;
    std::optional<int> stored;
    if (!db_->readInt(key, stored)) return false;
    int value = stored.value_or(0);
    for (const auto& change : pending.changes) steps[key].push_back(value = change(value));
    saved[key] = value;
    if (!db_->write(key, value)) return false;
  }
  return true;
}

void SqlitePrefs::applySaved(const std::map<std::string, StoredChange>& saved) {
  for (const auto& [key, change] : saved) {
    if (const int* i = std::get_if<int>(&change)) committed_[key] = *i;
    else if (const std::string* s = std::get_if<std::string>(&change)) committed_[key] = *s;
    else committed_.erase(key);
  }
  pending_.clear();
}

// One transaction for everything pending; on failure nothing is applied and the
// changes stay pending for the next try. A store this run cannot write keeps
// them in memory only (the player has been told).
bool SqlitePrefs::save(bool now, std::map<std::string, std::vector<int>>* stepsOut) {
  if (pending_.empty()) return true;
  std::map<std::string, StoredChange> saved;
  std::map<std::string, std::vector<int>> steps;
  if (!writable()) {
    for (const auto& [key, pending] : pending_) {
      saved[key] = pending.value;
      if (pending.changes.empty()) continue;
      steps[key] = localSteps(key, pending);
      saved[key] = steps[key].back();
    }
  } else {
    if (!now && trouble_ != PrefsTrouble::None && std::chrono::steady_clock::now() < retryAt_) return false;
    if (!db_->transaction([&] { return writePending(saved, steps); })) {
      saveFailed();
      return false;
    }
  }
  applySaved(saved);
  if (writable()) saveWorks();
  if (stepsOut) *stepsOut = std::move(steps);
  return true;
}

std::string SqlitePrefs::pendingKeys() const {
  constexpr std::size_t kNamed = 8;
  std::string keys;
  std::size_t named = 0;
  for (const auto& [key, pending] : pending_) {
    if (named == kNamed) return keys + " and " + std::to_string(pending_.size() - kNamed) + " more";
    keys += (named++ ? ", " : "") + key;
  }
  return keys;
}

// One log line when saving starts to fail; the changes wait, and the next
// tries do not wait for a busy file, so a held store never stalls the frames.
void SqlitePrefs::saveFailed() {
  const SqliteError& error = db_->lastError();
  const PrefsTrouble trouble = error.code == SQLITE_FULL ? PrefsTrouble::DiskFull : PrefsTrouble::WriteFailed;
  if (trouble != trouble_)
    log_.line("Preference store " + file_ + " cannot save now (" + error.message +
              ") and tries again; waiting in memory: " + Changes(pending_.size()) + " (" + pendingKeys() + ")");
  trouble_ = trouble;
  retryAt_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(waits_.retrySeconds));
  db_->setWait(0);
}

void SqlitePrefs::saveWorks() {
  PersistDataFolder();
  db_->setWait(waits_.saveMs);
  // A page that has not read its stored copy keeps this run in memory: nothing is kept yet.
  if (trouble_ == PrefsTrouble::None || !DataFolderRead()) return;
  log_.line("Preference store " + file_ + " saves again; every change is kept");
  trouble_ = PrefsTrouble::None;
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
