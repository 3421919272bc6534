#include "menus/progress_file.h"

#include <set>

#include "engine/core/hash.h"
#include "engine/input/replay_text.h"
#include "menus/progress_keys.h"

namespace {

constexpr const char* kTitle = "Tripile progress";

std::string Hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = digits[value & 15];
  return text;
}

// An integer from the whole of `text`, sign allowed.
std::optional<int> ReadInt(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const auto count = eng::ReplayText::ParseCount(negative ? text.substr(1) : text);
  if (!count || *count > 2147483647LL + (negative ? 1 : 0)) return std::nullopt;
  return static_cast<int>(negative ? -*count : *count);
}

// Lines cut at '\n' only; a '\r' or any other control byte makes the file damaged.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return lines;
}

// One "int KEY N" or "text KEY VALUE" line into `entry`, checked against the key's rule.
bool ReadEntry(std::string_view line, ProgressFile::Entry& entry) {
  const std::vector<std::string_view> words = eng::ReplayText::Words(line);
  if (words.size() < 2 || words.size() > 3) return false;
  entry.key = std::string(words[1]);
  const auto rule = ProgressKeys::Of(entry.key);
  if (!rule) return false;
  if (words[0] == "int") {
    const auto number = words.size() == 3 ? ReadInt(words[2]) : std::nullopt;
    if (!number || !ProgressKeys::IntFits(*rule, *number)) return false;
    entry.text = false;
    entry.number = *number;
    return true;
  }
  if (words[0] != "text") return false;
  const auto value = eng::ReplayText::Unescape(words.size() == 3 ? words[2] : std::string_view());
  if (!value || !ProgressKeys::TextFits(*rule, *value)) return false;
  entry.text = true;
  entry.value = *value;
  return true;
}

}  // namespace

std::string ProgressFile::Write(eng::IPrefs& prefs) {
  std::string text = std::string(kTitle) + "\nversion " + std::to_string(kVersion) + "\n";
  for (const std::string& key : prefs.keys()) {
    const auto rule = ProgressKeys::Of(key);
    if (!rule) continue;
    if (rule->text) text += "text " + key + " " + eng::ReplayText::Escape(prefs.getString(key)) + "\n";
    else text += "int " + key + " " + std::to_string(prefs.getInt(key)) + "\n";
  }
  return text + "checksum " + Hex(eng::Fnv1a64(text)) + "\n";
}

std::optional<ProgressFile> ProgressFile::Read(const std::string& text, Refusal& why) {
  why = Refusal::Damaged;
  if (text.size() > kMaxBytes) {
    why = Refusal::TooLarge;
    return std::nullopt;
  }
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty() || lines[0] != kTitle) {
    why = Refusal::Foreign;
    return std::nullopt;
  }
  if (lines.size() < 3 || lines.size() > kMaxEntries + 3) return std::nullopt;
  const std::string_view version = lines[1];
  if (version.substr(0, 8) != "version ") return std::nullopt;
  const auto number = eng::ReplayText::ParseCount(version.substr(8));
  if (!number) return std::nullopt;
  if (*number > kVersion) {
    why = Refusal::Newer;
    return std::nullopt;
  }
  if (*number < 1) return std::nullopt;
  // The checksum line is the last; it covers every byte before it.
  const std::string_view last = lines.back();
  const size_t covered = static_cast<size_t>(last.data() - text.data());
  if (last.substr(0, 9) != "checksum " || last.substr(9) != Hex(eng::Fnv1a64(std::string_view(text).substr(0, covered))))
    return std::nullopt;
  if (covered + last.size() + 1 != text.size() || text.back() != '\n') return std::nullopt;
  ProgressFile file;
  std::set<std::string> seen;
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    Entry entry;
    if (!ReadEntry(lines[i], entry) || !seen.insert(entry.key).second) return std::nullopt;
    file.entries.push_back(std::move(entry));
  }
  why = Refusal::None;
  return file;
}
