#pragma once
// The persistent key-value store of integers and strings (settings, records,
// saved games). Writes are buffered and committed by commit(), which the
// engine calls at the end of every frame in which something changed, at
// application pause and at quit.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace eng {

class Log;

class IPrefs {
 public:
  virtual ~IPrefs() = default;
  virtual int getInt(const std::string& key, int fallback = 0) = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) = 0;
  virtual void deleteKey(const std::string& key) = 0;
  // Makes every write so far durable. Cheap when nothing changed.
  virtual void commit() = 0;
  virtual bool dirty() const = 0;
};

// In memory only: tests and tools.
class MemoryPrefs : public IPrefs {
 public:
  int getInt(const std::string& key, int fallback = 0) override;
  std::string getString(const std::string& key, const std::string& fallback = "") override;
  void setInt(const std::string& key, int value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  void deleteKey(const std::string& key) override;
  void commit() override { dirty_ = false; }
  bool dirty() const override { return dirty_; }

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
  bool dirty_ = false;
};

// One SQLite file. A damaged or unreadable file is moved aside (".damaged-" +
// time) with a log line and a fresh store starts; a kill at any instant loses
// nothing committed.
class SqlitePrefs : public IPrefs {
 public:
  static std::unique_ptr<SqlitePrefs> open(const std::string& file, Log& log);
  ~SqlitePrefs() override;

  int getInt(const std::string& key, int fallback = 0) override;
  std::string getString(const std::string& key, const std::string& fallback = "") override;
  void setInt(const std::string& key, int value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  void deleteKey(const std::string& key) override;
  void commit() override;
  bool dirty() const override { return !pending_.empty(); }

 private:
  struct Impl;
  explicit SqlitePrefs(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  // Writes not yet committed, newest value per key (monostate = deleted).
  std::map<std::string, std::variant<std::monostate, int, std::string>> pending_;
};

}  // namespace eng
