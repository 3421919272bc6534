// The level and shape text formats: cleaning, number decoding and the parse.
#include "levels/level_text.h"

#include <gtest/gtest.h>

using namespace level_text;

namespace {

const char* kTerminator = "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";

std::string Record(const char* tag, int layout, int x = 10000, int y = 1000, int z = 10000) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s,000,%03d,%05d,%05d,%05d,0000,0900,0000,000,000,000,", tag, layout, x, y, z);
  return buf;
}

std::string Tile(int x, int y, int z) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "0,0,0,%05d,%05d,%05d,0000,0000,0000", x, y, z);
  return buf;
}

}  // namespace

TEST(LevelTextNumbers, Str2IntReadsOnlyDigits) {
  struct Case { const char* in; int out; } cases[] = {
      {"0270", 270}, {"-12", 12}, {"1a2", 12}, {"", 0}, {"00100", 100}, {"-5", 5}, {"99999999999999", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(Str2Int(c.in), c.out) << c.in;
}

TEST(LevelTextNumbers, PositionsAndAnglesScaleAndTolerateMissingFields) {
  std::vector<std::string> f = {"x", "10000", "01000", "00150", "2700"};
  eng::Vec3 p = StringToPosition(f, 1);
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 10.0f);
  EXPECT_FLOAT_EQ(p.z, 1.5f);
  eng::Vec3 r = StringToRotate(f, 4);
  EXPECT_FLOAT_EQ(r.x, 270.0f);
  EXPECT_FLOAT_EQ(r.y, 0.0f);  // past the end: read as 0
}

TEST(LevelTextCleaning, TrimRemovesQuotingAndSpaceEverywhere) {
  EXPECT_EQ(MyTrimA("\"001, 0\t2\"+\r\n='x'"), "001,02x");
  EXPECT_EQ(MyTrimA(""), "");
}

TEST(LevelTextCleaning, MaskDropsCommentAndEmptyLinesButKeepsZLines) {
  EXPECT_EQ(MyTrimMask("a,b\n// note\n\nz//keep\nc/d\nz\n"), "a,b\nz//keep\nz\n");
}

TEST(LevelTextCleaning, FileLinesAreTrimmedAndEndedByCrLf) {
  EXPECT_EQ(CleanFileLines("  \"001,\" +\r\n\n\t\"+\r\nlast"), "001,\r\nlast\r\n");
}

TEST(LevelTextCleaning, AFileLineEndsAtLfCrOrCrLfAlike) {
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    const std::string raw = std::string("\"a*b\"+") + eol + "// note" + eol + eol + "z";
    const std::string cleaned = CleanFileLines(raw);
    EXPECT_EQ(cleaned, "a*b\r\n// note\r\nz\r\n") << int(eol[0]) << int(eol[1]);
    // The comment is a line of its own, so it alone is dropped.
    EXPECT_EQ(ShapeBuffers(cleaned, true).front(), "a*b") << int(eol[0]) << int(eol[1]);
  }
}

TEST(LevelTextShapes, LayoutsEndAtZWithOrWithoutComma) {
  auto packaged = ShapeBuffers("a*bz,\n// comment\nc*dz", false);
  ASSERT_EQ(packaged.size(), 3u);
  EXPECT_EQ(packaged[0], "a*bz");
  EXPECT_EQ(packaged[1], "c*dz");
  EXPECT_EQ(packaged[2], "z");  // the text ends with z: an empty last layout
}

TEST(LevelTextShapes, EditorFileAppendsZOnlyToLongPieces) {
  auto pieces = ShapeBuffers("0,0,0,10000,01000,10000,0,0,0z", true);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].back(), 'z');
  EXPECT_EQ(pieces[1], "");
}

TEST(LevelTextParse, ErrorsAndShapeCounts) {
  const std::vector<std::string> two = {Tile(10000, 1000, 10000) + "*" + Tile(10100, 1000, 10000) + "*z", "z"};
  struct Case {
    std::string text;
    LevelError error;
    const char* errorText;
    size_t shapes, tiles;
  } cases[] = {
      {kTerminator, LevelError::TooShort, "", 0, 0},
      {Record("001", 0) + kTerminator, LevelError::None, "", 1, 2},
      {Record("001", 0) + kTerminator + "1,", LevelError::Format, "Format error  level.txt ", 0, 0},
      {Record("001", 0) + Record("002", 0) + Record("003", 0), LevelError::None, "", 3, 6},  // no terminator
      {Record("001", 0) + Record("90", 0) + Record("003", 0), LevelError::None, "", 1, 2},
      {Record("001", 0) + Record("9", 0) + Record("003", 0), LevelError::None, "", 1, 2},
      {Record("001", 0) + Record("009", 0) + kTerminator, LevelError::None, "", 2, 4},  // 009 is a tag, not the end
      {Record("001", 0) + Record("001", 2) + kTerminator, LevelError::OutOfRange, "Out of range level.txt Line 1", 2, 0},
      {Record("001", 1) + kTerminator, LevelError::None, "", 1, 0},  // names the empty last entry
  };
  for (const auto& c : cases) {
    ParsedLevel level = ParseLevel(c.text, two);
    EXPECT_EQ(level.error, c.error) << c.text;
    EXPECT_EQ(level.errorText, c.errorText) << c.text;
    EXPECT_EQ(level.shapes.size(), c.shapes) << c.text;
    EXPECT_EQ(level.tiles.size(), c.tiles) << c.text;
  }
}

TEST(LevelTextParse, QuotedLiteralFormReadsLikeBareText) {
  std::string bare = Record("001", 0, 12345, 2000, 500) + kTerminator;
  std::string quoted = std::string("\"") + Record("001", 0, 12345, 2000, 500) + "\"+\n  \"" + kTerminator + "\"+\n";
  std::vector<std::string> shapes = {Tile(10000, 1000, 10000) + "*z"};
  ParsedLevel a = ParseLevel(MyTrimA(bare), shapes);
  ParsedLevel b = ParseLevel(MyTrimA(quoted), shapes);
  ASSERT_EQ(b.shapes.size(), 1u);
  for (int c = 0; c < 12; ++c) EXPECT_EQ(a.shapes[0].fields[c], b.shapes[0].fields[c]);
  EXPECT_EQ(b.shapes[0].fields[3], 12345);
  EXPECT_EQ(b.shapes[0].fields[7], 900);
}

TEST(LevelTextParse, TilesAreNumberedByShapeThenLayoutOrderAndSharedLayoutsRepeat) {
  std::vector<std::string> shapes = {Tile(10000, 1000, 10000) + "*" + Tile(10100, 1000, 10000) + "*z"};
  ParsedLevel level = ParseLevel(Record("001", 0) + Record("002", 0) + kTerminator, shapes);
  ASSERT_EQ(level.tiles.size(), 4u);
  int expectedShape[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(level.tiles[i].shape, expectedShape[i]);
  EXPECT_EQ(level.tiles[1].record, level.tiles[3].record);
  EXPECT_EQ(level.tiles[0].fieldCount, 9);
}

TEST(LevelTextParse, LimitsKeepTheFirstShapesAndTilesAndCountTheRest) {
  const std::vector<std::string> shapes = {Tile(10000, 1000, 10000) + "*" + Tile(10100, 1000, 10000) + "*" +
                                           Tile(10200, 1000, 10000) + "*z"};
  std::string text;
  for (int r = 0; r < 300; ++r) text += Record("001", 0);
  text += kTerminator;
  struct Case {
    ParseLimits limits;
    size_t shapes, tiles;
    bool cut;
  } cases[] = {{{}, 300, 900, false}, {{50, 100}, 50, 100, true}, {{50, 150}, 50, 150, false}};
  for (const auto& c : cases) {
    ParsedLevel level = ParseLevel(text, shapes, c.limits);
    EXPECT_EQ(level.error, LevelError::None);
    EXPECT_EQ(level.shapes.size(), c.shapes);
    EXPECT_EQ(level.tiles.size(), c.tiles);
    EXPECT_EQ(level.tilesCut, c.cut);
    EXPECT_EQ(level.shapeRecords, 300);
    EXPECT_EQ(level.tileRecords, 900);
  }
}

TEST(LevelTextParse, AnOutOfRangeLayoutPastTheShapeLimitIsStillFound) {
  const std::vector<std::string> shapes = {Tile(10000, 1000, 10000) + "*z"};
  std::string text;
  for (int r = 0; r < 60; ++r) text += Record("001", 0);
  ParsedLevel level = ParseLevel(text + Record("001", 7) + kTerminator, shapes, {.maxShapes = 50});
  EXPECT_EQ(level.error, LevelError::OutOfRange);
  EXPECT_EQ(level.errorText, "Out of range level.txt Line 60");
  EXPECT_EQ(level.shapes.size(), 50u);
}

// Four megabytes of "z," once took many minutes (each replacement moved the
// rest of the text); the cleaning is one pass now. Real time is measured in bench/.
TEST(LevelTextCleaning, AShapeTextOfManyMegabytesIsCleanedInOnePass) {
  std::string text;
  for (int i = 0; i < 2 << 20; ++i) text += "z,";
  text += Tile(10000, 1000, 10000) + "*z";
  const std::vector<std::string> pieces = ShapeBuffers(text, false);
  ASSERT_EQ(pieces.size(), (2u << 20) + 2u);
  EXPECT_EQ(pieces.front(), "z");
  EXPECT_EQ(pieces[pieces.size() - 2], Tile(10000, 1000, 10000) + "*z");
}

TEST(LevelTextTiles, DecodeOffsetsAndRejectsShortRecords) {
  eng::Vec3 p, r;
  ASSERT_TRUE(DecodeTile("0,0,0,10150,00999,09900,2700,0900,0000", p, r));
  EXPECT_NEAR(p.x, 1.5f, 1e-4f);
  EXPECT_NEAR(p.y, -0.01f, 1e-4f);  // below the shape's origin
  EXPECT_NEAR(p.z, -1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(r.x, 270.0f);
  EXPECT_FLOAT_EQ(r.y, 90.0f);
  EXPECT_FALSE(DecodeTile("0,0,0,10000,01000,10000", p, r));
}
