#include "engine/prefs/sqlite_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// The write-ahead log on the desktop; in a browser, whose store is mirrored
// whole to IndexedDB after each commit, the rollback journal (see SqlitePrefs).
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif

enum Kind { KindInt = 0, KindString = 1 };

// A text column as raw bytes: saved games may hold any byte, even zero.
std::string ColumnBytes(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : std::string();
}

// A file name as a URI, so that query parameters can follow it.
std::string FileUri(const std::string& file) {
  std::string uri = "file:";
  for (unsigned char c : file) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

}  // namespace

bool SqliteError::provesDamage() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& file, Access access, int waitMs,
                                                         SqliteError& error) {
  sqlite3* db = nullptr;
  int rc;
  if (access == Access::Immutable)
    rc = sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
  else
    rc = sqlite3_open_v2(file.c_str(), &db,
                         access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         nullptr);
  if (rc != SQLITE_OK) {
    error = {rc & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
  connection->setWait(waitMs);
  return connection;
}

std::unique_ptr<SqliteConnection> SqliteConnection::openBytes(const std::string& bytes, SqliteError& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
  unsigned char* copy = rc == SQLITE_OK ? static_cast<unsigned char*>(sqlite3_malloc64(bytes.size())) : nullptr;
  if (copy) {
    std::copy(bytes.begin(), bytes.end(), copy);
    // SQLite owns the copy from here, whether this works or not.
    rc = sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                             static_cast<sqlite3_int64>(bytes.size()),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  } else if (rc == SQLITE_OK) {
    rc = SQLITE_NOMEM;
  }
  if (rc != SQLITE_OK) {
    error = {rc & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return nullptr;
  }
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() {
  for (sqlite3_stmt* st : {upsert_, remove_, select_, version_, rowAfter_}) sqlite3_finalize(st);
  sqlite3_close_v2(db_);
}

bool SqliteConnection::failed() {
  lastError_ = {sqlite3_errcode(db_) & 0xff, sqlite3_errmsg(db_)};
  return false;
}

void SqliteConnection::setWait(int ms) {
  if (ms == waitMs_) return;
  waitMs_ = ms;
  sqlite3_busy_timeout(db_, ms);
}

bool SqliteConnection::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

bool SqliteConnection::exec(const char* sql, bool record) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  return record ? failed() : false;
}

sqlite3_stmt* SqliteConnection::statement(sqlite3_stmt*& cached, const char* sql) {
  if (!cached && sqlite3_prepare_v2(db_, sql, -1, &cached, nullptr) != SQLITE_OK) {
    failed();
    cached = nullptr;
  }
  if (cached) {
    sqlite3_reset(cached);
    sqlite3_clear_bindings(cached);
  }
  return cached;
}

std::optional<std::string> SqliteConnection::quickCheck() {
  sqlite3_stmt* st = nullptr;
  std::optional<std::string> answer;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    answer = ColumnBytes(st, 0);
  else
    failed();
  sqlite3_finalize(st);
  return answer;
}

bool SqliteConnection::prepareForWriting() {
  sqlite3_stmt* st = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db_, kJournalPragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    mode = ColumnBytes(st, 0);
  else
    failed();
  sqlite3_finalize(st);
  if (mode != kJournalMode) {
    if (!mode.empty()) lastError_ = {SQLITE_CANTOPEN, std::string("no ") + kJournalMode + " journal (journal mode " + mode + ")"};
    return false;
  }
  return exec("PRAGMA synchronous=FULL") &&
         exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)");
}

bool SqliteConnection::readAll(std::map<std::string, StoredValue>& values) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    failed();
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key = ColumnBytes(st, 0);
    if (sqlite3_column_int(st, 1) == KindString) values[key] = ColumnBytes(st, 3);
    else values[key] = static_cast<int>(sqlite3_column_int64(st, 2));
  }
  if (rc != SQLITE_DONE) failed();
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

bool SqliteConnection::readInt(const std::string& key, std::optional<int>& value) {
  sqlite3_stmt* st = statement(select_, "SELECT kind, ival FROM prefs WHERE key = ?1");
  if (!st) return false;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  value.reset();
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && sqlite3_column_int(st, 0) == KindInt) value = static_cast<int>(sqlite3_column_int64(st, 1));
  const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (!ok) failed();
  sqlite3_reset(st);
  return ok;
}

// Keys and values are bound as parameters: they are data, never SQL.
bool SqliteConnection::write(const std::string& key, const StoredChange& change) {
  const bool remove = std::holds_alternative<std::monostate>(change);
  sqlite3_stmt* st = remove ? statement(remove_, "DELETE FROM prefs WHERE key = ?1")
                            : statement(upsert_, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)");
  if (!st) return false;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&change)) {
    sqlite3_bind_int(st, 2, KindInt);
    sqlite3_bind_int64(st, 3, *i);
  } else if (const std::string* s = std::get_if<std::string>(&change)) {
    sqlite3_bind_int(st, 2, KindString);
    sqlite3_bind_text(st, 4, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  const bool done = sqlite3_step(st) == SQLITE_DONE || failed();
  sqlite3_reset(st);
  return done;
}

// Never waits: a look for news must not hold up a frame.
long long SqliteConnection::dataVersion() {
  sqlite3_stmt* st = statement(version_, "PRAGMA data_version");
  if (!st) return -1;
  const int wait = waitMs_;
  setWait(0);
  const long long version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_reset(st);
  setWait(wait);
  return version;
}

SqliteConnection::Read SqliteConnection::rowAfter(long long after, long long& rowid, std::string& key,
                                                 StoredValue& value) {
  sqlite3_stmt* st =
      statement(rowAfter_, "SELECT rowid, key, kind, ival, sval FROM prefs WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
  if (!st) return Read::Failed;
  sqlite3_bind_int64(st, 1, after);
  const int rc = sqlite3_step(st);
  Read read = rc == SQLITE_DONE ? Read::End : Read::Failed;
  if (rc == SQLITE_ROW) {
    read = Read::Row;
    rowid = sqlite3_column_int64(st, 0);
    key = ColumnBytes(st, 1);
    if (sqlite3_column_int(st, 2) == KindString) value = ColumnBytes(st, 4);
    else value = static_cast<int>(sqlite3_column_int64(st, 3));
  } else if (rc != SQLITE_DONE) {
    failed();
  }
  sqlite3_reset(st);
  return read;
}

void SqliteConnection::indexedKeys(bool descending, std::vector<std::string>& keys) {
  sqlite3_stmt* st = nullptr;
  const char* sql = descending ? "SELECT key FROM prefs ORDER BY key DESC" : "SELECT key FROM prefs ORDER BY key";
  if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) failed();
  while (st && sqlite3_step(st) == SQLITE_ROW) keys.push_back(ColumnBytes(st, 0));
  sqlite3_finalize(st);
}

}  // namespace eng
