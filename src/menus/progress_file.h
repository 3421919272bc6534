#pragma once
// The progress file: every progress key of the store (ProgressKeys) as one
// text file that another machine's game can bring in. It reads
//   Tripile progress
//   version 1
//   int RecordBest0_3 120
//   text RecordProgressVal0 0123...      (text escaped as %XX where needed)
//   checksum 1f0c...                     (FNV-1a 64 of every byte above this line)
// A file that is damaged, not one of ours, of a newer version, too large or
// that holds anything but known keys with fitting values is refused whole.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

class ProgressFile {
 public:
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxBytes = 4 << 20;
  static constexpr std::size_t kMaxEntries = 50000;
  static constexpr const char* kFileName = "tripile-progress.txt";

  enum class Refusal { None, Damaged, Foreign, Newer, TooLarge };

  struct Entry {
    std::string key;
    bool text = false;
    int number = 0;
    std::string value;
  };
  std::vector<Entry> entries;  // in the order of the keys, each key once

  // Every progress key the store holds, as a file.
  static std::string Write(eng::IPrefs& prefs);
  // The file's entries; nullopt and `why` when it is refused.
  static std::optional<ProgressFile> Read(const std::string& text, Refusal& why);
};
