#pragma once
// What can still be read of a damaged preference file, row by row (the
// SQLite of Debian 12 has no recovery interface): every row the table's
// pages still give, past the pages that cannot be read, and the keys that the
// key index names but whose rows are gone. A file whose 100-byte header was
// overwritten, or that was cut short, is read through a mended copy in memory.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_connection.h"

namespace eng {

class SqliteSalvage {
 public:
  // Store files are small; a bigger one is read through SQLite only, never copied whole.
  static constexpr std::size_t kMaxCopyBytes = 16u << 20;

  struct Rows {
    std::map<std::string, StoredValue> values;
    std::vector<std::string> lostKeys;  // named by the key index, not readable
    bool unreadablePages = false;       // rows may have been lost that nothing names
    bool headerMadeAnew = false;
  };

  static Rows Read(const std::string& file);

 private:
  // Every row the connection can reach, stepping over the pages it cannot read.
  static void ReadRows(SqliteConnection& db, Rows& rows);
  // The first rowid above `failed` from which the rows read again, found by
  // stepping out and halving back; false when none is found.
  static bool NextReadable(SqliteConnection& db, long long failed, long long& resume);
  static void NameLostKeys(SqliteConnection& db, Rows& rows);
  // Reads a copy of the file with a header made anew and its missing pages
  // added, for each page size it could have.
  static void ReadWithHeaderMadeAnew(const std::string& file, Rows& rows);
};

}  // namespace eng
