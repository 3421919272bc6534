// The report's targets on made-up tables: block means, kinds and neighbours.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/solve_report.h"

using levels::LevelRow;
using levels::SolveReport;

namespace {

const char* kKinds[] = {"courtyard", "nested shells", "tower cluster", "wells", "offset slabs", "bridge bores"};

LevelRow Row(int difficulty, int level, int wins, const std::string& kind, const std::string& lead) {
  LevelRow r;
  r.difficulty = difficulty;
  r.level = level;
  r.kind = kind;
  r.lead = lead;
  r.human.deals = 100;
  r.human.wins = wins;
  return r;
}

// 180 easy and 180 hard levels that meet every target; `hardWins` gives a hard level's wins.
std::vector<LevelRow> Table(int (*hardWins)(int level)) {
  std::vector<LevelRow> rows;
  for (int level = 0; level < 180; ++level)
    rows.push_back(Row(0, level, level < 20 ? 100 : (level < 160 ? 97 : 94), "piles", level % 2 ? "cube" : "cone"));
  for (int level = 0; level < 180; ++level)
    rows.push_back(Row(1, level, hardWins(level), kKinds[level % 6], level % 2 ? "bee" : "frog"));
  return rows;
}

int Falling(int level) { return 92 - level * 47 / 179; }

bool Mentions(const std::vector<std::string>& misses, const std::string& text) {
  return std::any_of(misses.begin(), misses.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

}  // namespace

TEST(SolveReport, AFallingTableMeetsEveryTarget) {
  const SolveReport report(Table(Falling));
  EXPECT_TRUE(report.Misses().empty()) << report.Misses().front();
  const std::vector<double> blocks = report.BlockMeans();
  ASSERT_EQ(blocks.size(), 10u);
  EXPECT_GE(blocks.front(), 0.85);
  EXPECT_LE(blocks.back(), 0.50);
  ASSERT_EQ(report.Kinds().size(), 6u);
  EXPECT_EQ(report.Kinds()[0].levels, 30);
}

TEST(SolveReport, ReportsEachTargetItMisses) {
  struct Case {
    const char* what;
    int (*hardWins)(int);
    void (*spoil)(std::vector<LevelRow>&);
    const char* miss;
  } cases[] = {
      {"a block that rises", [](int l) { return l / 18 == 4 ? 80 : Falling(l); }, [](std::vector<LevelRow>&) {},
       "hard block 5"},
      {"a hard level under 30%", Falling, [](std::vector<LevelRow>& r) { r[180 + 170].human.wins = 29; }, "H-171"},
      {"a block as high as the one before", [](int l) { return l / 18 == 4 ? 92 - 3 * 18 * 47 / 179 - 1 : Falling(l); },
       [](std::vector<LevelRow>&) {}, "hard block 5"},
      {"an early easy loss", Falling, [](std::vector<LevelRow>& r) { r[5].human.wins = 98; }, "first twenty"},
      {"an easy level under 92%", Falling, [](std::vector<LevelRow>& r) { r[100].human.wins = 91; }, "E-101"},
      {"a long easy level", Falling, [](std::vector<LevelRow>& r) { r[100].human.tiles = 243; }, "243 tiles"},
      {"easy levels too easy at the end", Falling,
       [](std::vector<LevelRow>& r) { for (int i = 160; i < 180; ++i) r[i].human.wins = 99; }, "last twenty"},
      {"neighbours of one kind", Falling, [](std::vector<LevelRow>& r) { r[181].kind = r[180].kind; }, "both courtyard"},
      {"neighbours with one lead", Falling, [](std::vector<LevelRow>& r) { r[1].lead = r[0].lead; }, "lead with a cone"},
      {"too few kinds", Falling, [](std::vector<LevelRow>& r) { for (int i = 180; i < 360; i += 6) r[i].kind = "wells"; },
       "fewer than six"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LevelRow> rows = Table(c.hardWins);
    c.spoil(rows);
    EXPECT_TRUE(Mentions(SolveReport(rows).Misses(), c.miss));
  }
}
