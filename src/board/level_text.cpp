#include "board/level_text.h"

#include <climits>

namespace level_text {

namespace {

constexpr int kFieldsPerRecord = 12;
constexpr int kMinPieces = 24;

bool IsQuotingOrSpace(char c) {
  return c == '\'' || c == '"' || c == ' ' || c == '+' || c == '\r' || c == '\n' || c == '\t' || c == '=';
}

bool IsLineTrim(char c) { return c == '"' || c == ' ' || c == '+' || c == '\r' || c == '\t'; }

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && IsLineTrim(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsLineTrim(line.back())) line.remove_suffix(1);
  return line;
}

// Three consecutive fields scaled by `factor`; a missing field reads as 0.
eng::Vec3 ThreeFields(const std::vector<std::string>& fields, int idx, float factor) {
  eng::Vec3 v(0.0f);
  for (int k = 0; k < 3; ++k) {
    int at = idx + k;
    if (at >= 0 && at < static_cast<int>(fields.size()))
      v[k] = static_cast<float>(Str2Int(fields[at])) * factor;
  }
  return v;
}

// Lines as a text reader sees them: ended by LF, CR or CR LF.
std::vector<std::string_view> ReaderLines(std::string_view raw) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = raw.find_first_of("\r\n"); at != std::string_view::npos;
       at = raw.find_first_of("\r\n", start)) {
    lines.push_back(raw.substr(start, at - start));
    start = at + (raw[at] == '\r' && at + 1 < raw.size() && raw[at + 1] == '\n' ? 2 : 1);
  }
  lines.push_back(raw.substr(start));
  return lines;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

int Str2Int(std::string_view s) {
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') continue;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) value = INT_MAX;  // an absurd field saturates instead of wrapping
  }
  return static_cast<int>(value);
}

std::string MyTrimA(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (!IsQuotingOrSpace(c)) out.push_back(c);
  return out;
}

std::string MyTrimMask(std::string_view s) {
  std::string out;
  for (const std::string& line : Split(s, '\n')) {
    if (line.empty()) continue;
    if (line.front() != 'z' && line.find('/') != std::string::npos) continue;
    out += line;
    out.push_back('\n');
  }
  return out;
}

std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, start)) {
    pieces.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(s.substr(start));
  return pieces;
}

std::string CleanFileLines(std::string_view raw) {
  std::string out;
  for (std::string_view line : ReaderLines(raw)) {
    std::string_view kept = TrimLine(line);
    if (kept.empty()) continue;
    out.append(kept);
    out += "\r\n";
  }
  return out;
}

eng::Vec3 StringToPosition(const std::vector<std::string>& fields, int idx) { return ThreeFields(fields, idx, 0.01f); }

eng::Vec3 StringToRotate(const std::vector<std::string>& fields, int idx) { return ThreeFields(fields, idx, 0.1f); }

std::vector<std::string> ShapeBuffers(std::string_view shapeText, bool editorFile) {
  std::string text = ReplaceAll(MyTrimA(MyTrimMask(shapeText)), "z,", "z");
  std::vector<std::string> pieces = Split(text, 'z');
  for (std::string& piece : pieces)
    if (!editorFile || piece.size() > 10) piece.push_back('z');
  return pieces;
}

ParsedLevel ParseLevel(std::string_view cleanedLevelText, const std::vector<std::string>& shapeBuffers) {
  ParsedLevel level;
  const std::vector<std::string> pieces = Split(cleanedLevelText, ',');
  const int n = static_cast<int>(pieces.size());
  if (n < kMinPieces) {
    level.error = LevelError::TooShort;
    return level;
  }
  if (n % kFieldsPerRecord != 1) {
    level.error = LevelError::Format;
    level.errorText = "Format error  level.txt ";
    return level;
  }
  const int layouts = static_cast<int>(shapeBuffers.size());
  for (int r = 0; r < n / kFieldsPerRecord; ++r) {
    const int base = kFieldsPerRecord * r;
    if (!pieces[base].empty() && pieces[base].front() == '9') break;
    ShapeRecord record;
    for (int c = 0; c < kFieldsPerRecord; ++c) record.fields[c] = Str2Int(pieces[base + c]);
    level.shapes.push_back(record);
    if (record.layout() < 0 || record.layout() >= layouts) {
      level.error = LevelError::OutOfRange;
      level.errorText = "Out of range level.txt Line " + std::to_string(r);
      return level;
    }
  }
  for (int s = 0; s < static_cast<int>(level.shapes.size()); ++s) {
    for (std::string& piece : Split(shapeBuffers[level.shapes[s].layout()], '*')) {
      if (piece.size() < 6) continue;
      int fieldCount = static_cast<int>(Split(piece, ',').size());
      level.tiles.push_back(TileRecord{s, std::move(piece), fieldCount});
    }
  }
  return level;
}

bool DecodeTile(std::string_view record, eng::Vec3& position, eng::Vec3& eulerDegrees) {
  const std::vector<std::string> fields = Split(record, ',');
  if (fields.size() < 7) return false;
  const eng::Vec3 p = StringToPosition(fields, 3);
  position = eng::Vec3(p.x - 100.0f, p.y - 10.0f, p.z - 100.0f);
  eulerDegrees = StringToRotate(fields, 6);
  return true;
}

}  // namespace level_text
