#pragma once
// What the game asks of the system: language, local time, plain text files, folders.
#include <optional>
#include <string>

namespace eng {

struct LocalDateTime {
  int year, month, day, hour, minute, second;
};

// Language name from a locale string such as "zh_TW.UTF-8": "ChineseTraditional",
// "ChineseSimplified", "English", "Japanese", ... and "Unknown" when not known.
std::string LanguageFromLocale(const std::string& locale);
// The system language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order.
std::string SystemLanguage();

LocalDateTime LocalNow();

// The user's data folder: $XDG_DATA_HOME/tripile, else ~/.local/share/tripile; created.
std::string DefaultDataDir();
bool MakeDirs(const std::string& path);

std::optional<std::string> ReadTextFile(const std::string& path);
bool WriteTextFile(const std::string& path, const std::string& text);

// The processors this process may run on (its affinity, which a container or
// taskset narrows), at least 1.
unsigned UsableProcessors();

}  // namespace eng
