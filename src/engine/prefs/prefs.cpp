#include "engine/prefs/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/persistent_files.h"

namespace eng {

namespace {

// The value of `key` in `map` when it holds a T, else null.
template <class T, class Map>
const T* ValueOf(const Map& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// --- MemoryPrefs ---

int MemoryPrefs::getInt(const std::string& key, int fallback) {
  const int* value = ValueOf<int>(values_, key);
  return value ? *value : fallback;
}

std::string MemoryPrefs::getString(const std::string& key, const std::string& fallback) {
  const std::string* value = ValueOf<std::string>(values_, key);
  return value ? *value : fallback;
}

void MemoryPrefs::setInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void MemoryPrefs::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

bool MemoryPrefs::hasKey(const std::string& key) { return values_.count(key) > 0; }

void MemoryPrefs::deleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

// --- SqlitePrefs ---
//
// Journal choice: WAL with synchronous=FULL. A commit appends to the -wal file
// and syncs it before COMMIT returns, so a committed value survives a process
// kill and even a power cut; the main file is only rewritten by checkpoints,
// which SQLite makes restartable. The rollback journal would be as safe but
// syncs the main file and the journal on every commit, and the game commits
// at the end of every frame that wrote something.
//
// In a browser the file lives in memory and each commit is mirrored whole to
// IndexedDB afterwards (PersistDataFolder), which WAL's shared-memory index
// cannot live with: there the rollback journal, which the mirror never sees
// (it is gone when COMMIT returns).

namespace {

enum Kind { KindInt = 0, KindString = 1 };

#ifdef __EMSCRIPTEN__
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif

// A prepared statement that finalises itself.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { finalize(); }
  void finalize() {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  bool prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A name beside `file` that no earlier damaged copy took.
std::string DamagedName(const std::string& file) {
  std::string base = file + ".damaged-" + Timestamp();
  std::string name = base;
  for (int n = 2; Exists(name) || Exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the file and its -wal and -shm siblings aside; returns the new name.
std::string MoveAside(const std::string& file) {
  std::string target = DamagedName(file);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  for (const char* suffix : {"-wal", "-shm"})
    if (Exists(file + suffix)) std::filesystem::rename(file + suffix, target + suffix, ec);
  return target;
}

// Runs SQL without results; false on any error.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The single-row text answer of a pragma, or "" when it fails.
std::string PragmaText(sqlite3* db, const char* sql) {
  Statement st;
  if (!st.prepare(db, sql) || sqlite3_step(st.stmt) != SQLITE_ROW) return "";
  const unsigned char* text = sqlite3_column_text(st.stmt, 0);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Checks an existing file without writing to it, so that a damaged file and
// its -wal and -shm siblings stay as they were for the copy moved aside (a
// writable connection may delete siblings it cannot use). Empty when nothing
// is plainly wrong; the full open decides the rest.
std::string DamageSeenReadOnly(const std::string& file) {
  if (!Exists(file)) return "";
  sqlite3* db = nullptr;
  std::string damage;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    std::string answer = PragmaText(db, "PRAGMA quick_check");
    int code = sqlite3_errcode(db) & 0xff;
    if (!answer.empty() && answer != "ok") damage = answer;
    else if (answer.empty() && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) damage = sqlite3_errmsg(db);
  }
  sqlite3_close_v2(db);
  return damage;
}

// A text column as raw bytes: saved games may hold any byte, even zero.
std::string ColumnBytes(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : std::string();
}

}  // namespace

struct SqlitePrefs::Impl {
  using Value = std::variant<int, std::string>;

  Log& log;
  sqlite3* db = nullptr;
  Statement upsert, remove;
  std::map<std::string, Value> committed;  // the whole store: it is small, reads never touch the disk
  bool commitFailing = false;

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    upsert.finalize();
    remove.finalize();
    sqlite3_close_v2(db);
  }

  // Opens `file`, checks it end to end and reads it; false with the reason when it is unusable.
  bool open(const std::string& file, std::string& reason) {
    reason = DamageSeenReadOnly(file);
    if (!reason.empty()) return false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      reason = db ? sqlite3_errmsg(db) : "cannot open";
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    std::string check = PragmaText(db, "PRAGMA quick_check");
    if (check != "ok") {
      reason = check.empty() ? sqlite3_errmsg(db) : check;
      return false;
    }
    bool ok = PragmaText(db, kJournalPragma) == kJournalMode && Exec(db, "PRAGMA synchronous=FULL") &&
              Exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                   "ival INTEGER, sval TEXT)") &&
              upsert.prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)") &&
              remove.prepare(db, "DELETE FROM prefs WHERE key = ?1") && loadAll();
    if (!ok) reason = sqlite3_errmsg(db);
    return ok;
  }

  // Reads every row into `committed`.
  bool loadAll() {
    Statement st;
    if (!st.prepare(db, "SELECT key, kind, ival, sval FROM prefs")) return false;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
      std::string key = ColumnBytes(st.stmt, 0);
      if (sqlite3_column_int(st.stmt, 1) == KindString) {
        committed[key] = ColumnBytes(st.stmt, 3);
      } else {
        committed[key] = static_cast<int>(sqlite3_column_int64(st.stmt, 2));
      }
    }
    return rc == SQLITE_DONE;
  }

  // Writes one pending change with bound parameters (keys are data, never SQL).
  bool write(const std::string& key, const std::variant<std::monostate, int, std::string>& value) {
    sqlite3_stmt* st = std::holds_alternative<std::monostate>(value) ? remove.stmt : upsert.stmt;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(st, 2, KindInt);
      sqlite3_bind_int64(st, 3, *i);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      sqlite3_bind_int(st, 2, KindString);
      sqlite3_bind_text(st, 4, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    bool done = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return done;
  }

  // Applies a committed change to the in-memory copy.
  void apply(const std::string& key, const std::variant<std::monostate, int, std::string>& value) {
    if (const int* i = std::get_if<int>(&value)) committed[key] = *i;
    else if (const std::string* s = std::get_if<std::string>(&value)) committed[key] = *s;
    else committed.erase(key);
  }
};

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& file, Log& log) {
  std::string reason;
  auto impl = std::make_unique<Impl>(log);
  if (!impl->open(file, reason)) {
    impl = std::make_unique<Impl>(log);  // closes the damaged file before it moves
    std::string aside = MoveAside(file);
    log.line("Preference store " + file + " is damaged (" + reason + "); moved aside to " + aside +
             " and started a fresh store");
    if (!impl->open(file, reason)) {
      log.line("Preference store " + file + " cannot be created (" + reason + ")");
      return nullptr;
    }
  }
  return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(std::move(impl)));
}

SqlitePrefs::SqlitePrefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// A clean close keeps what was written since the last commit.
SqlitePrefs::~SqlitePrefs() { commit(); }

int SqlitePrefs::getInt(const std::string& key, int fallback) {
  const int* value = pending_.count(key) ? ValueOf<int>(pending_, key) : ValueOf<int>(impl_->committed, key);
  return value ? *value : fallback;
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) {
  const std::string* value =
      pending_.count(key) ? ValueOf<std::string>(pending_, key) : ValueOf<std::string>(impl_->committed, key);
  return value ? *value : fallback;
}

void SqlitePrefs::setInt(const std::string& key, int value) { pending_[key] = value; }

void SqlitePrefs::setString(const std::string& key, const std::string& value) { pending_[key] = value; }

bool SqlitePrefs::hasKey(const std::string& key) {
  if (auto it = pending_.find(key); it != pending_.end()) return !std::holds_alternative<std::monostate>(it->second);
  return impl_->committed.count(key) > 0;
}

void SqlitePrefs::deleteKey(const std::string& key) { pending_[key] = std::monostate{}; }

// One transaction for everything pending; on failure nothing is applied and the
// changes stay pending for the next commit.
void SqlitePrefs::commit() {
  if (pending_.empty()) return;
  sqlite3* db = impl_->db;
  bool ok = Exec(db, "BEGIN IMMEDIATE");
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = impl_->write(it->first, it->second);
  ok = ok && Exec(db, "COMMIT");
  if (!ok) {
    if (!impl_->commitFailing) impl_->log.line("Preference store commit failed: " + std::string(sqlite3_errmsg(db)));
    impl_->commitFailing = true;
    Exec(db, "ROLLBACK");
    return;
  }
  impl_->commitFailing = false;
  for (auto& [key, value] : pending_) impl_->apply(key, value);
  pending_.clear();
  PersistDataFolder();
}

}  // namespace eng
