#pragma once
// Every key of the store that is the player's progress, what it holds and
// how a progress file from elsewhere merges into it: the one list that the
// export writes from and the import checks against. The consent answer, the
// window's place and the first-play guide belong to the device and stay out.
#include <optional>
#include <string>

class ProgressKeys {
 public:
  enum class Kind { Setting, Record, Unlock, SavedGame, DailyDay, Statistic };
  enum class Merge {
    TakeIfMissing,  // settings: this store's own choice stays
    Max,
    MinPositive,    // the fastest win
    BitOr,          // a day's won puzzles
    Slot,           // a saved game: into a free slot, whole
    Streak,         // the current streak, with the time of the last game: the later one holds
    Recent,         // the last results: both lists' games once each
    Never,          // this store's own (its statistics origin)
  };
  struct Rule {
    Kind kind = Kind::Setting;
    Merge merge = Merge::TakeIfMissing;
    bool text = false;
    int low = 0, high = 0;        // an integer's range
    std::size_t maxLength = 0;    // a text's length
    int slot = -1;                // a saved game's slot
    std::string slotName;         // the slot key without its number ("RecordSelLevel")
  };

  static constexpr int kSlots = 5;
  // The slot marker of the last saved game (90 + slot), which the resume checks.
  static constexpr const char* kLastSlotKey = "RecordLastCheck";

  // The rule of `key`; nullopt for a key that is not progress.
  static std::optional<Rule> Of(const std::string& key);
  // Whether a value fits its rule: an integer in range, or a text of the allowed length and characters.
  static bool IntFits(const Rule& rule, int value);
  static bool TextFits(const Rule& rule, const std::string& value);
  // The saved game keys of slot `slot`, ints then texts.
  static std::string SlotKey(const std::string& name, int slot) { return name + std::to_string(slot); }
  // Every slot key name ("RecordDateYY", ...).
  static const char* const* SlotNames(int& count);
  // A saved game is in use while its year is a real one.
  static bool SlotYearInUse(int year) { return year >= 2020 && year <= 2299; }
};
