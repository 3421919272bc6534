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
#include <fstream>
#include <sstream>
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

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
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
