#pragma once
// What the game asks of the system: language, local time, plain text files, folders.
#include <cstddef>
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

// The bytes of a file, read only while they fit in `maxBytes`: a file that
// cannot be read, or holds more (a damaged or endless file), gives nullopt and,
// when asked for, the reason in words ("it holds more than 1 MB").
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes, std::string* why = nullptr);
// True when `path` is a plain file of at most `maxBytes`, for files a library
// reads itself (fonts); else false and the reason in words.
bool FileWithin(const std::string& path, std::size_t maxBytes, std::string* why = nullptr);
// "1 MB", "16 KB", "300 bytes": a cap as the messages name it.
std::string ByteSize(std::size_t bytes);
bool WriteTextFile(const std::string& path, const std::string& text);

// The processors this process may run on (its affinity, which a container or
// taskset narrows), at least 1.
unsigned UsableProcessors();

}  // namespace eng
