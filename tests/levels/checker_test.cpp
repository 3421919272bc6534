// The checker finds every kind of broken level, and passes the packaged ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/level_checker.h"
#include "levels/level_writer.h"
#include "levels/table_name.h"

using levels::LevelChecker;
using levels::Problem;

namespace {

const char* kEnd = "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";

std::string Record(int layout, int x = 20000, int z = 20000, int y = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "001,000,%03d,%05d,%05d,%05d,0000,0000,0000,000,000,000,\n", layout, x, y, z);
  return buf;
}

std::string Tile(int x, int y, int z) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "\"000,000,000,%05d,%05d,%05d,0000,0000,0000*\" +\n", x, y, z);
  return buf;
}

// A row of `n` tiles side by side on the floor, then the end of the layout.
std::string Row(int n) {
  std::string text = "// a row\n";
  for (int i = 0; i < n; ++i) text += Tile(10000 + (i % 30) * 1890, 1000 + (i / 30) * 1890, 10000);
  return text + "\"z\" +\n";
}

// A closed box round the row of three that Row(3) lays, two tiles clear of it each way but
// below: walls two tiles high and a roof, so no camera above the floor sees the row.
std::string Shell() {
  std::string text = "// a shell\n";
  for (int j = 0; j < 3; ++j)
    for (int i = -2; i <= 4; ++i)
      for (int k = -2; k <= 2; ++k)
        if (j == 2 || i == -2 || i == 4 || k == -2 || k == 2) text += Tile(10000 + i * 1890, 1000 + j * 1890, 10000 + k * 1890);
  return text + "\"z\" +\n";
}

bool Has(const std::vector<levels::Finding>& found, Problem kind) {
  for (const auto& f : found)
    if (f.kind == kind) return true;
  return false;
}

}  // namespace

TEST(LevelChecker, FindsEachKindOfBrokenLevel) {
  struct Case {
    const char* what;
    std::string level, shape;
    Problem expected;
  } cases[] = {
      {"too short", kEnd, Row(3), Problem::TooShort},
      {"bad field count", "001,000,000,20000,00000,20000,0000,0000,0000,000,000,\n" + std::string(kEnd), Row(3),
       Problem::FieldCount},
      {"layout out of range", Record(2) + kEnd, Row(3), Problem::LayoutOutOfRange},
      {"overlapping tiles", Record(0) + kEnd, Tile(10000, 1000, 10000) + Tile(11000, 1000, 10000) + Tile(14000, 1000, 10000) + "z",
       Problem::Overlap},
      {"tile below anchor", Record(0) + kEnd, Tile(10000, 999, 10000) + Tile(12000, 1000, 10000) + Tile(14000, 1000, 10000) + "z",
       Problem::BelowAnchor},
      {"not a multiple of three", Record(0) + kEnd, Row(4), Problem::NotTriples},
      {"fewer than nine fields", Record(0) + kEnd,
       "000,000,000,10000,01000,10000,0000,0000*" + Tile(12000, 1000, 10000) + Tile(14000, 1000, 10000) + "z",
       Problem::FewFields},
      {"a sign in an anchor field", "001,000,000,-20000,00000,20000,0000,0000,0000,000,000,000,\n" + std::string(kEnd),
       Row(3), Problem::StrayCharacter},
      {"a shape without tiles", Record(0) + Record(1) + kEnd, Row(3), Problem::EmptyShape},
      {"more than 1000 tiles", Record(0) + kEnd, Row(1002), Problem::TooManyTiles},
      {"two shapes in one place", Record(0) + Record(0) + kEnd, Row(3), Problem::ShapesOverlap},
      // A wall too wide and too high for the play area from any side and at the farthest opening.
      {"a first pile larger than the opening view", Record(0) + kEnd, Row(600), Problem::OffFrame},
      {"a first pile shut inside another", Record(0) + Record(1) + kEnd, Row(3) + Shell(), Problem::Blocked},
      // Each pile's tiles stand in the other's: no line to either ever clears.
      {"two piles in one place, never reached", Record(0) + Record(0) + kEnd, Row(3), Problem::Unreachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Has(LevelChecker::CheckTexts(c.level, c.shape), c.expected));
  }
}

TEST(LevelChecker, MoreThanSixteenShapesIsAProblemSixteenIsNot) {
  std::string sixteen, seventeen;
  // Rows of three side by side, a little apart.
  for (int r = 0; r < 16; ++r) sixteen += Record(0, 20000 + r * 6000);
  seventeen = sixteen + Record(0, 20000 + 16 * 6000);
  EXPECT_TRUE(LevelChecker::CheckTexts(sixteen + kEnd, Row(3)).empty());
  EXPECT_TRUE(Has(LevelChecker::CheckTexts(seventeen + kEnd, Row(3)), Problem::TooManyShapes));
}

TEST(LevelChecker, AGoodLevelInEitherFormHasNoProblems) {
  const std::string quoted = std::string("\"") + Record(0) + "\" +\n\"" + kEnd + "\"";
  EXPECT_TRUE(LevelChecker::CheckTexts(Record(0) + kEnd, Row(6)).empty());
  EXPECT_TRUE(LevelChecker::CheckTexts(quoted, Row(6)).empty());
  // Tiles touching side by side do not overlap.
  EXPECT_TRUE(LevelChecker::CheckTexts(Record(0) + kEnd, Tile(10000, 1000, 10000) + Tile(11800, 1000, 10000) +
                                                             Tile(13600, 1000, 10000) + "z").empty());
}

class CheckerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("levels_checker_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    for (int difficulty = 0; difficulty < 2; ++difficulty)
      for (int level = 0; level < 180; ++level) {
        const std::string& name = TableName::LevelName(difficulty, level);
        // Levels that repeat none of the others: their own place, rows of their own lengths, figures of their own.
        Write(levels::LevelWriter::LevelPath(root.string(), difficulty, name), Record(0, 20000 + level * 10, 20000 + difficulty * 1000) + kEnd);
        Write(levels::LevelWriter::ShapePath(root.string(), difficulty, name),
              "// layout 0: figure " + std::to_string(level) + ", solid\n" + Tile(10000, 1000, 10000) +
                  Tile(11890, 1000, 10000) + Tile(13780, 1000, 10000 + 100 * (level % 31)) + "\"z\" +\n");
      }
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
  std::filesystem::path root;
};

TEST_F(CheckerFolder, AMissingFileIsAnUnresolvedNameAndAStrayFileIsReported) {
  std::ostringstream out;
  EXPECT_EQ(LevelChecker::CheckFolder(root.string(), out).problems, 0) << out.str();
  std::filesystem::remove(levels::LevelWriter::ShapePath(root.string(), 1, TableName::LevelName(1, 41)));
  Write((root / "MjE_level" / "mj_999_L1_level.txt").string(), Record(0) + kEnd);
  std::ostringstream again;
  const levels::CheckSummary summary = LevelChecker::CheckFolder(root.string(), again);
  EXPECT_EQ(summary.files, 719);
  ASSERT_EQ(summary.problems, 2);
  EXPECT_EQ(summary.findings[0].kind, Problem::Unresolved);
  EXPECT_NE(summary.findings[0].text.find("H-42"), std::string::npos);
  EXPECT_EQ(summary.findings[1].kind, Problem::NotInCatalogue);
  EXPECT_NE(again.str().find("719 files"), std::string::npos);
}

TEST(PackagedLevels, All720FilesPassTheChecker) {
  std::ostringstream out;
  const levels::CheckSummary summary = LevelChecker::CheckFolder(TRIPILE_SOURCE_LEVELS, out);
  EXPECT_EQ(summary.files, 720);
  EXPECT_EQ(summary.levels, 360);
  EXPECT_EQ(summary.problems, 0) << out.str();
}
