#include "engine/prefs/prefs.h"

#include "engine/prefs/value_of.h"

namespace eng {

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

std::vector<std::string> MemoryPrefs::keys() {
  std::vector<std::string> all;
  for (const auto& entry : values_) all.push_back(entry.first);
  return all;
}

std::vector<int> MemoryPrefs::changeInts(const std::vector<IntChange>& changes) {
  std::vector<int> values;
  for (const IntChange& c : changes) {
    values.push_back(c.change(getInt(c.key)));
    setInt(c.key, values.back());
  }
  return values;
}

}  // namespace eng
