#include "engine/prefs/sqlite_salvage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "engine/platform/system.h"

namespace eng {

namespace {

constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr std::size_t kHeaderBytes = 100;

void PutBigEndian(std::string& bytes, std::size_t at, unsigned value, int width) {
  for (int i = width - 1; i >= 0; --i, value >>= 8) bytes[at + i] = static_cast<char>(value & 0xff);
}

// A plain header for a file of `pages` pages of `pageSize` bytes: no write-ahead
// log, no free list, UTF-8, the fields SQLite checks set to what it writes itself.
std::string MadeHeader(unsigned pageSize, unsigned pages) {
  std::string header(kHeaderBytes, '\0');
  std::memcpy(header.data(), kMagic, sizeof kMagic);
  PutBigEndian(header, 16, pageSize == 65536 ? 1 : pageSize, 2);
  header[18] = header[19] = 1;  // legacy journal: a copy in memory has no log
  header[21] = 64, header[22] = 32, header[23] = 32;
  PutBigEndian(header, 24, 1, 4);  // change counter, equal to the one at 92: the page count holds
  PutBigEndian(header, 28, pages, 4);
  PutBigEndian(header, 40, 1, 4);  // schema cookie
  PutBigEndian(header, 44, 4, 4);  // schema format
  PutBigEndian(header, 56, 1, 4);  // UTF-8
  PutBigEndian(header, 92, 1, 4);
  PutBigEndian(header, 96, 3040001, 4);
  return header;
}

}  // namespace

SqliteSalvage::Rows SqliteSalvage::Read(const std::string& file) {
  Rows rows;
  SqliteError error;
  if (auto db = SqliteConnection::open(file, SqliteConnection::Access::ReadOnly, 0, error)) {
    ReadRows(*db, rows);
    NameLostKeys(*db, rows);
  }
  if (rows.values.empty()) ReadWithHeaderMadeAnew(file, rows);
  return rows;
}

// Nothing at all could be read: the header is gone, or pages the schema needs
// lie past the end of a cut file. A copy in memory gets a header made anew and
// the missing pages as zeros (which read as damaged, not as the end). Our
// stores use SQLite's default page size; the others in case an older SQLite
// chose another.
void SqliteSalvage::ReadWithHeaderMadeAnew(const std::string& file, Rows& rows) {
  const std::optional<std::string> bytes = ReadTextFile(file, kMaxCopyBytes);
  if (!bytes || bytes->size() < kHeaderBytes) return;
  const bool headerReads = bytes->compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0;
  const unsigned statedSize = static_cast<unsigned char>((*bytes)[16]) << 8 | static_cast<unsigned char>((*bytes)[17]);
  const unsigned statedPages = static_cast<unsigned char>((*bytes)[28]) << 24 |
                               static_cast<unsigned char>((*bytes)[29]) << 16 |
                               static_cast<unsigned char>((*bytes)[30]) << 8 | static_cast<unsigned char>((*bytes)[31]);
  for (unsigned pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
    if (headerReads && pageSize != (statedSize == 1 ? 65536u : statedSize)) continue;
    std::size_t pages = (bytes->size() + pageSize - 1) / pageSize;
    if (headerReads) pages = std::max<std::size_t>(pages, std::min<std::size_t>(statedPages, kMaxCopyBytes / pageSize));
    std::string copy = *bytes;
    copy.resize(pages * pageSize, '\0');
    copy.replace(0, kHeaderBytes, MadeHeader(pageSize, static_cast<unsigned>(pages)));
    SqliteError error;
    auto db = SqliteConnection::openBytes(copy, error);
    if (!db) continue;
    Rows repaired;
    repaired.headerMadeAnew = !headerReads;
    ReadRows(*db, repaired);
    NameLostKeys(*db, repaired);
    if (repaired.values.size() > rows.values.size()) rows = std::move(repaired);
  }
}

void SqliteSalvage::ReadRows(SqliteConnection& db, Rows& rows) {
  long long after = LLONG_MIN;
  for (;;) {
    long long rowid = 0;
    std::string key;
    StoredValue value;
    const SqliteConnection::Read read = db.rowAfter(after, rowid, key, value);
    if (read == SqliteConnection::Read::End) return;
    if (read == SqliteConnection::Read::Row) {
      rows.values[key] = std::move(value);
      after = rowid;
      continue;
    }
    rows.unreadablePages = true;
    if (!NextReadable(db, after, after)) return;
  }
}

// A damaged leaf page fails every look-up that lands in it, so the rows read
// again from the rowid that leads past it: found by doubling the step out from
// the failure, then halving back to the first rowid that reads.
bool SqliteSalvage::NextReadable(SqliteConnection& db, long long failed, long long& resume) {
  const auto reads = [&db](long long after) {
    long long rowid = 0;
    std::string key;
    StoredValue value;
    return db.rowAfter(after, rowid, key, value) != SqliteConnection::Read::Failed;
  };
  long long low = failed, high = failed;
  for (long long step = 1;; step *= 2) {
    if (low > LLONG_MAX - step) return false;
    high = low + step;
    if (reads(high)) break;
    low = high;
    if (step > LLONG_MAX / 2) return false;
  }
  while (high - low > 1) {
    const long long middle = low + (high - low) / 2;
    (reads(middle) ? high : low) = middle;
  }
  resume = high;
  return true;
}

// Keys the index names from either end up to its own damage, whose rows were not read.
void SqliteSalvage::NameLostKeys(SqliteConnection& db, Rows& rows) {
  std::vector<std::string> named;
  db.indexedKeys(false, named);
  db.indexedKeys(true, named);
  // A page cut short can still give pieces of keys; those are no names.
  const auto readable = [](const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
  };
  std::set<std::string> lost;
  for (const std::string& key : named)
    if (readable(key) && !rows.values.count(key)) lost.insert(key);
  rows.lostKeys.assign(lost.begin(), lost.end());
}

}  // namespace eng
