#include "engine/platform/system.h"

#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>

namespace eng {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "zh-Hant_TW.UTF-8@euro" -> "zh_hant_tw": no encoding or modifier, one separator, lower case.
std::string NormalizeLocale(const std::string& locale) {
  std::string s = locale.substr(0, locale.find_first_of(".@"));
  std::replace(s.begin(), s.end(), '-', '_');
  return Lower(s);
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string ChineseVariant(const std::string& tag) {
  if (StartsWith(tag, "zh_hant")) return "ChineseTraditional";
  if (StartsWith(tag, "zh_hans")) return "ChineseSimplified";
  for (const char* region : {"zh_tw", "zh_hk", "zh_mo"})
    if (tag == region) return "ChineseTraditional";
  return "ChineseSimplified";
}

}  // namespace

std::string LanguageFromLocale(const std::string& locale) {
  const std::string tag = NormalizeLocale(locale);
  if (tag.empty() || tag == "c" || tag == "posix") return "English";
  const std::string language = tag.substr(0, tag.find('_'));
  if (language == "zh") return ChineseVariant(tag);
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"fr", "French"},
      {"de", "German"},  {"es", "Spanish"},  {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}};
  for (const auto& [code, name] : kNames)
    if (language == code) return name;
  return "Unknown";
}

std::string SystemLanguage() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    // LANGUAGE may list several ("zh_TW:zh:en"); the first is the preferred one.
    const std::string first = std::string(value).substr(0, std::string(value).find(':'));
    if (!first.empty()) return LanguageFromLocale(first);
  }
  return LanguageFromLocale("");
}

LocalDateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (xdg && *xdg == '/') base = xdg;  // relative values are invalid by the XDG rules
  else base = std::string(home && *home ? home : ".") + "/.local/share";
  const std::string dir = base + "/tripile";
  MakeDirs(dir);
  return dir;
}

bool MakeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

std::string ByteSize(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

// Read in blocks, never more than one past the cap: a size the system reports
// is not trusted (a device or a pipe reports none, a file may grow meanwhile).
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes, std::string* why) {
  const auto refuse = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return refuse("it is a folder");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return refuse("it cannot be opened");
  std::string text;
  char block[1 << 16];
  bool failed = false;
  while (text.size() <= maxBytes) {
    const std::size_t want = std::min(sizeof block, maxBytes + 1 - text.size());
    const std::size_t got = std::fread(block, 1, want, f);
    text.append(block, got);
    if (got < want) {
      failed = std::ferror(f) != 0;
      break;
    }
  }
  std::fclose(f);
  if (failed) return refuse("it cannot be read");
  if (text.size() > maxBytes) return refuse("it holds more than " + ByteSize(maxBytes));
  return text;
}

bool FileWithin(const std::string& path, std::size_t maxBytes, std::string* why) {
  std::error_code ec;
  std::string reason;
  if (!std::filesystem::is_regular_file(path, ec)) reason = "it is not a file";
  else if (std::filesystem::file_size(path, ec) > maxBytes || ec) reason = "it holds more than " + ByteSize(maxBytes);
  if (why) *why = reason;
  return reason.empty();
}

// Written beside the target and renamed over it: a kill leaves the old file or the new one.
bool WriteTextFile(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

unsigned UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace eng
