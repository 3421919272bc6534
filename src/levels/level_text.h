#pragma once
// The level text and shape text formats: cleaning, number decoding and the
// parse into shape records and tile records. Pure functions with no engine
// state, so the board's loader and the level tools share one parser.
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace level_text {

// A level text or shape text file holding more than this is refused unread: the
// largest level the board can hold (50 shapes, 1000 tiles) takes some 50 KB.
inline constexpr std::size_t kMaxFileBytes = 1u << 20;

// Digits only, in order: "0270" -> 270, "-12" -> 12, "1a2" -> 12, "" -> 0.
int Str2Int(std::string_view s);
// Removes ' " space + CR LF tab = wherever they stand.
std::string MyTrimA(std::string_view s);
// Drops empty lines and lines holding '/', except lines that begin with 'z';
// every kept line is followed by a line feed.
std::string MyTrimMask(std::string_view s);
// Split at every `sep`, empty pieces included ("a,,b," -> "a", "", "b", "").
std::vector<std::string> Split(std::string_view s, char sep);
// What reading a text file line by line gives (lines end at LF, CR or CR LF):
// each line trimmed at both ends of " space + CR tab, kept when something is
// left, followed by CR LF.
std::string CleanFileLines(std::string_view raw);

// Three consecutive fields from `idx` as numbers × 0.01 (positions) or × 0.1 (angles).
eng::Vec3 StringToPosition(const std::vector<std::string>& fields, int idx);
eng::Vec3 StringToRotate(const std::vector<std::string>& fields, int idx);

// The shape list of a shape text: comments dropped, cleaned, split at 'z' with
// "z," read as "z"; then "z" appended to every piece (packaged texts) or only
// to pieces longer than 10 characters (the editor's working file).
std::vector<std::string> ShapeBuffers(std::string_view shapeText, bool editorFile);

struct ShapeRecord {
  int fields[12] = {};  // decoded fields 0..11 of the level record
  int layout() const { return fields[2]; }
};

struct TileRecord {
  int shape = 0;          // shape number (0 = first record of the level text)
  std::string record;     // the raw tile record
  int fieldCount = 0;
};

enum class LevelError { None, TooShort, Format, OutOfRange };

// How much of a level the parse keeps; the rest is only counted.
struct ParseLimits {
  long long maxShapes = LLONG_MAX;
  long long maxTiles = LLONG_MAX;
};

struct ParsedLevel {
  // Shape records read, in order, at most maxShapes of them; on OutOfRange
  // the failing shape is the last one (when it is within the limit).
  std::vector<ShapeRecord> shapes;
  // Tile records of pieces at least 6 characters long of the kept shapes, at
  // most maxTiles, numbered by their index here (by shape, then layout
  // order). Empty unless error is None.
  std::vector<TileRecord> tiles;
  // All shape records before the end, and the tile records of all of them.
  long long shapeRecords = 0;
  long long tileRecords = 0;
  bool tilesCut = false;  // the kept shapes hold more tile records than maxTiles
  LevelError error = LevelError::None;
  // "" , "Format error  level.txt " or "Out of range level.txt Line " + r.
  std::string errorText;
};

// Parses a cleaned level text (MyTrimA applied) against a shape list, in time
// linear in the texts' size and memory bounded by the limits.
ParsedLevel ParseLevel(std::string_view cleanedLevelText, const std::vector<std::string>& shapeBuffers,
                       const ParseLimits& limits = {});

// A shape text's comment naming the tip its level opens with (the first level of each kind has one).
inline constexpr std::string_view kTipComment = "// tip: ";
// The tip a shape text names, or "" (comments are no part of the game's parse).
std::string TipOf(std::string_view shapeText);

// The tile's position in its shape: (X × 0.01 − 100, Y × 0.01 − 10, Z × 0.01 − 100),
// and its Euler angles in degrees. False when the record has fewer than 7 fields.
bool DecodeTile(std::string_view record, eng::Vec3& position, eng::Vec3& eulerDegrees);

}  // namespace level_text
