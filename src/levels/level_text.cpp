#include "levels/level_text.h"

#include <algorithm>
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

// Three decoded numbers scaled by `factor`, as ThreeFields reads them.
eng::Vec3 Scaled(const int* numbers, float factor) {
  eng::Vec3 v;
  for (int k = 0; k < 3; ++k) v[k] = static_cast<float>(numbers[k]) * factor;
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

// Calls fn with each piece between separators, empty pieces included, without
// copying; stops early when fn returns false.
template <class Fn>
void ForEachPiece(std::string_view s, char sep, Fn&& fn) {
  std::size_t start = 0;
  for (std::size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, start)) {
    if (!fn(s.substr(start, at - start))) return;
    start = at + 1;
  }
  fn(s.substr(start));
}

// A piece of a layout long enough to be a tile record.
bool IsTileRecord(std::string_view piece) { return piece.size() >= 6; }

// Tile records of a layout, counted once per layout however many shapes name it.
class LayoutTileCounts {
 public:
  explicit LayoutTileCounts(const std::vector<std::string>& layouts)
      : layouts_(layouts), counts_(layouts.size(), -1) {}
  long long of(int layout) {
    long long& count = counts_[layout];
    if (count < 0) {
      count = 0;
      ForEachPiece(layouts_[layout], '*', [&](std::string_view piece) {
        count += IsTileRecord(piece);
        return true;
      });
    }
    return count;
  }

 private:
  const std::vector<std::string>& layouts_;
  std::vector<long long> counts_;
};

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
  ForEachPiece(s, '\n', [&](std::string_view line) {
    if (!line.empty() && (line.front() == 'z' || line.find('/') == std::string_view::npos)) {
      out.append(line);
      out.push_back('\n');
    }
    return true;
  });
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

// The comment mask, then cleaning and "z," read as "z" in one pass, then the split at 'z'.
std::vector<std::string> ShapeBuffers(std::string_view shapeText, bool editorFile) {
  const std::string masked = MyTrimMask(shapeText);
  // Written by index into room for the whole text: the cleaning never lengthens it.
  std::string cleaned(masked.size(), '\0');
  std::size_t length = 0;
  bool afterZ = false;  // a comma right after a 'z' of the cleaned text is dropped
  for (char c : masked) {
    if (IsQuotingOrSpace(c)) continue;
    if (c == ',' && afterZ) {
      afterZ = false;
      continue;
    }
    afterZ = c == 'z';
    cleaned[length++] = c;
  }
  cleaned.resize(length);
  std::vector<std::string> pieces = Split(cleaned, 'z');
  for (std::string& piece : pieces)
    if (!editorFile || piece.size() > 10) piece.push_back('z');
  return pieces;
}

// One pass over the level text, piece by piece: only the shapes and tiles
// within the limits are kept, the rest are only counted, so a huge text costs
// time in proportion to its size and memory in proportion to the limits.
ParsedLevel ParseLevel(std::string_view cleanedLevelText, const std::vector<std::string>& shapeBuffers,
                       const ParseLimits& limits) {
  ParsedLevel level;
  const long long n = std::count(cleanedLevelText.begin(), cleanedLevelText.end(), ',') + 1;
  if (n < kMinPieces) {
    level.error = LevelError::TooShort;
    return level;
  }
  if (n % kFieldsPerRecord != 1) {
    level.error = LevelError::Format;
    level.errorText = "Format error  level.txt ";
    return level;
  }
  const long long records = n / kFieldsPerRecord;
  const int layouts = static_cast<int>(shapeBuffers.size());
  LayoutTileCounts tileCounts(shapeBuffers);
  ShapeRecord record;
  int field = 0;
  ForEachPiece(cleanedLevelText, ',', [&](std::string_view piece) {
    if (field == 0 && !piece.empty() && piece.front() == '9') return false;
    record.fields[field] = Str2Int(piece);
    if (++field < kFieldsPerRecord) return true;
    field = 0;
    const long long r = level.shapeRecords++;
    if (static_cast<long long>(level.shapes.size()) < limits.maxShapes) level.shapes.push_back(record);
    if (record.layout() < 0 || record.layout() >= layouts) {
      level.error = LevelError::OutOfRange;
      level.errorText = "Out of range level.txt Line " + std::to_string(r);
      return false;
    }
    level.tileRecords += tileCounts.of(record.layout());
    return level.shapeRecords < records;
  });
  if (level.error != LevelError::None) return level;
  long long keptTiles = 0;
  for (const ShapeRecord& shape : level.shapes) keptTiles += tileCounts.of(shape.layout());
  level.tiles.reserve(static_cast<std::size_t>(std::min(keptTiles, limits.maxTiles)));
  for (int s = 0; s < static_cast<int>(level.shapes.size()) && !level.tilesCut; ++s) {
    ForEachPiece(shapeBuffers[level.shapes[s].layout()], '*', [&](std::string_view piece) {
      if (!IsTileRecord(piece)) return true;
      level.tilesCut = static_cast<long long>(level.tiles.size()) >= limits.maxTiles;
      if (level.tilesCut) return false;
      const int fieldCount = static_cast<int>(std::count(piece.begin(), piece.end(), ',')) + 1;
      level.tiles.push_back(TileRecord{s, std::string(piece), fieldCount});
      return true;
    });
  }
  return level;
}

std::string TipOf(std::string_view shapeText) {
  const std::size_t at = shapeText.find(kTipComment);
  if (at == std::string_view::npos || (at > 0 && shapeText[at - 1] != '\n')) return "";
  const std::size_t from = at + kTipComment.size();
  const std::size_t end = shapeText.find_first_of("\r\n", from);
  return std::string(shapeText.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

bool DecodeTile(std::string_view record, eng::Vec3& position, eng::Vec3& eulerDegrees) {
  // Read in place, a board builds hundreds of tiles: fields 3 to 5 are the
  // position, 6 to 8 the angles (missing ones read as 0), the rest is not needed.
  constexpr int kTileFields = 9;
  int numbers[kTileFields] = {};
  int count = 0;
  ForEachPiece(record, ',', [&](std::string_view piece) {
    numbers[count++] = Str2Int(piece);
    return count < kTileFields;
  });
  if (count < 7) return false;
  const eng::Vec3 p = Scaled(numbers + 3, 0.01f);
  position = eng::Vec3(p.x - 100.0f, p.y - 10.0f, p.z - 100.0f);
  eulerDegrees = Scaled(numbers + 6, 0.1f);
  return true;
}

}  // namespace level_text
