#pragma once
// One SQLite connection to a preference file: the table of keys and values,
// transactions, and SQLite's own verdict on the file. Closes itself.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using StoredValue = std::variant<int, std::string>;
using StoredChange = std::variant<std::monostate, int, std::string>;  // monostate: delete the key

// A failed call: SQLite's primary result code and its message.
struct SqliteError {
  int code = 0;
  std::string message;
  // SQLite proved the file damaged: not a database, malformed, failed check.
  bool provesDamage() const;
};

class SqliteConnection {
 public:
  enum class Access {
    ReadWrite,  // created when missing
    ReadOnly,
    Immutable,  // read-only without locks or a -shm file: for folders nothing can be written to
  };
  // The open connection, or null with the reason in `error`. A busy file is
  // waited for `waitMs`.
  static std::unique_ptr<SqliteConnection> open(const std::string& file, Access access, int waitMs,
                                                SqliteError& error);
  // A read-only connection to a file's bytes held in memory (a repaired copy).
  static std::unique_ptr<SqliteConnection> openBytes(const std::string& bytes, SqliteError& error);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Why the last call that failed did.
  const SqliteError& lastError() const { return lastError_; }
  // How long a busy file is waited for from now on.
  void setWait(int ms);
  // True when the operating system lets this connection only read.
  bool readOnly() const;

  // PRAGMA quick_check: "ok", the first problem found, or nothing when the check cannot run.
  std::optional<std::string> quickCheck();
  // WAL journal, full syncs and the table; false when any of them fails.
  bool prepareForWriting();
  // Every stored row, keys and strings as raw bytes.
  bool readAll(std::map<std::string, StoredValue>& values);
  // The integer stored under `key`; empty when missing or not an integer. False on failure.
  bool readInt(const std::string& key, std::optional<int>& value);
  bool write(const std::string& key, const StoredChange& change);
  // Changes when another connection commits; -1 when it cannot be read at once.
  long long dataVersion();

  // Reading what can be read of a damaged file, one row at a time.
  enum class Read { Row, End, Failed };
  // The first row whose rowid is above `after`.
  Read rowAfter(long long after, long long& rowid, std::string& key, StoredValue& value);
  // The keys the key index lists, from the lowest up (or the highest down)
  // until the end or the first page that cannot be read.
  void indexedKeys(bool descending, std::vector<std::string>& keys);

  // BEGIN IMMEDIATE .. COMMIT around `body`; everything rolls back when any part fails.
  template <class Body>
  bool transaction(Body&& body) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (body() && exec("COMMIT")) return true;
    exec("ROLLBACK", false);
    return false;
  }

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  // Runs SQL without results; a failure is kept in lastError() when `record`.
  bool exec(const char* sql, bool record = true);
  // The statement for `sql`, prepared on first use; null on failure.
  sqlite3_stmt* statement(sqlite3_stmt*& cached, const char* sql);
  // Keeps SQLite's error of the call that just failed; returns false.
  bool failed();

  sqlite3* db_;
  int waitMs_ = 0;
  SqliteError lastError_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* version_ = nullptr;
  sqlite3_stmt* rowAfter_ = nullptr;
};

}  // namespace eng
