#pragma once
// The persistent key-value store of integers and strings (settings, records,
// saved games). Writes are buffered and committed by commit(), which the
// engine calls at the end of every frame in which something changed, at
// application pause and at quit.
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// What the player should know about the store; None while everything is kept.
enum class PrefsTrouble {
  None,
  ReadOnly,     // the stored values are read, but nothing of this run can be kept
  Unavailable,  // the store cannot be read: this run starts afresh and keeps nothing
  DiskFull,     // the disk is full: the latest changes wait in memory and are tried again
  WriteFailed,  // a save failed otherwise (store busy, I/O error): tried again
  Damaged,      // found damaged at start, told by foundDamaged(): a fresh store keeps what could be read
};

// One integer changed from the value stored at the moment of the change.
struct IntChange {
  std::string key;
  std::function<int(int stored)> change;  // stored reads 0 when missing
};

class IPrefs {
 public:
  virtual ~IPrefs() = default;
  virtual int getInt(const std::string& key, int fallback = 0) = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) = 0;
  virtual void deleteKey(const std::string& key) = 0;
  // Every key that holds a value now, in order, written ones included.
  virtual std::vector<std::string> keys() = 0;
  // Applies the changes, and everything written before them, at once: each
  // change sees the value stored now, even when another running copy of the
  // game wrote it after this one last read. Returns the new values in order.
  virtual std::vector<int> changeInts(const std::vector<IntChange>& changes) = 0;
  // Makes every write so far durable. Cheap when nothing changed.
  virtual void commit() = 0;
  // Commits now, however lately a save failed, waiting up to `waitMs` for a
  // store that another running copy holds. True once nothing is left unsaved.
  virtual bool commitWaiting(int waitMs) {
    (void)waitMs;
    commit();
    return !dirty();
  }
  virtual bool dirty() const = 0;
  virtual PrefsTrouble trouble() const { return PrefsTrouble::None; }
  // True when this run found the stored progress damaged and started a fresh
  // store with what could still be read of it.
  virtual bool foundDamaged() const { return false; }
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
  std::vector<std::string> keys() override;
  std::vector<int> changeInts(const std::vector<IntChange>& changes) override;
  void commit() override { dirty_ = false; }
  bool dirty() const override { return dirty_; }

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
  bool dirty_ = false;
};

}  // namespace eng
