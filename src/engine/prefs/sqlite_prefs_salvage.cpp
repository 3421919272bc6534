// SqlitePrefs: what can be read of a damaged store is copied into a salvage
// file beside it before the damaged file is moved aside, then taken into the
// fresh store. The salvage file stays until it has been taken in, so a kill at
// any moment loses none of it: the next run takes it in.
#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/prefs/sqlite_salvage.h"

namespace eng {

namespace {

constexpr std::size_t kNamedKeys = 12;

StoredChange AsChange(const StoredValue& value) {
  return std::visit([](const auto& v) { return StoredChange(v); }, value);
}

std::string Values(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// "3 values (RecordBest0_4, RecordCount0_4, SelStyle)".
std::string NamedValues(const std::vector<std::string>& keys) {
  std::string names;
  for (std::size_t i = 0; i < keys.size() && i < kNamedKeys; ++i) names += (i ? ", " : "") + keys[i];
  if (keys.size() > kNamedKeys) names += " and " + std::to_string(keys.size() - kNamedKeys) + " more";
  return Values(keys.size()) + " (" + names + ")";
}

// What the log says could not be saved.
std::string LostText(const SqliteSalvage::Rows& rows) {
  std::string lost;
  if (!rows.lostKeys.empty()) lost = NamedValues(rows.lostKeys);
  if (rows.values.empty()) return lost.empty() ? "nothing of it could be read" : lost + "; nothing of it could be read";
  if (rows.unreadablePages) lost += std::string(lost.empty() ? "" : ", and ") + "whatever else its unreadable pages held";
  return lost;
}

void RemoveFiles(const std::string& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix, ec);
}

}  // namespace

bool SqlitePrefs::keepReadableRows(std::string& kept, std::string& lost) {
  const SqliteSalvage::Rows rows = SqliteSalvage::Read(file_);
  SqliteError error;
  std::unique_ptr<SqliteConnection> salvage =
      SqliteConnection::open(salvageFile(), SqliteConnection::Access::ReadWrite, openWaitMs_, error);
  const bool written = salvage && salvage->prepareForWriting() && salvage->transaction([&] {
    for (const auto& [key, value] : rows.values)
      if (!salvage->write(key, AsChange(value))) return false;
    return true;
  });
  if (!written) {
    kept = salvage ? salvage->lastError().message : error.message;
    return false;
  }
  kept = Values(rows.values.size()) + (rows.headerMadeAnew ? ", read with its header made anew" : "");
  lost = LostText(rows);
  return true;
}

void SqlitePrefs::mergeSalvage() {
  std::error_code ec;
  if (!std::filesystem::exists(salvageFile(), ec)) return;
  SqliteError error;
  std::map<std::string, StoredValue> rows;
  {
    auto salvage = SqliteConnection::open(salvageFile(), SqliteConnection::Access::ReadOnly, openWaitMs_, error);
    if (!salvage || !salvage->readAll(rows)) {
      log_.line("Preference store " + file_ + " cannot read its salvage file " + salvageFile() + " (" +
                (salvage ? salvage->lastError().message : error.message) + "); it is kept for a later run");
      return;
    }
  }
  std::size_t taken = 0;
  const bool merged = db_->transaction([&] {
    std::map<std::string, StoredValue> stored;
    if (!db_->readAll(stored)) return false;
    taken = 0;
    for (const auto& [key, value] : rows) {
      const auto it = stored.find(key);
      const int* salvaged = std::get_if<int>(&value);
      const int* now = it == stored.end() ? nullptr : std::get_if<int>(&it->second);
      const bool higher = salvaged && now && keepsHighest_ && keepsHighest_(key) && *salvaged > *now;
      if (it != stored.end() && !higher) continue;
      if (!db_->write(key, AsChange(value))) return false;
      ++taken;
    }
    return true;
  });
  std::map<std::string, StoredValue> values;
  if (!merged || !db_->readAll(values)) {
    log_.line("Preference store " + file_ + " cannot take in its salvage file now (" + db_->lastError().message +
              "); it is kept for a later run");
    return;
  }
  committed_ = std::move(values);
  dataVersion_ = db_->dataVersion();
  RemoveFiles(salvageFile());
  foundDamaged_ = true;
  log_.line("Preference store " + file_ + " took in " + Values(taken) + " salvaged from its damaged copy");
}

}  // namespace eng
