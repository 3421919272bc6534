// The daily puzzle's rule: fixed, literal levels and seeds for a table of
// dates, so a change of the rule (which would change every player's puzzle of
// every day) cannot pass unseen; and the dates it accepts.
#include <gtest/gtest.h>

#include "levels/daily_rule.h"

namespace {

struct DailyCase {
  const char* date;
  int easyLevel;
  std::uint64_t easySeed;
  int hardLevel;
  std::uint64_t hardSeed;
};

// Worked out once by the rule of docs/daily.md and checked by an independent
// implementation of it; never regenerate these from the code.
constexpr DailyCase kCases[] = {
    {"2000-01-01", 38, 252367793, 24, 785261316},   {"2024-02-29", 105, 238056142, 155, 81759557},
    {"2026-12-31", 38, 356671449, 20, 1503875567},  {"2027-01-01", 170, 430172911, 43, 1107461504},
    {"2027-01-02", 86, 1429464456, 169, 173973033}, {"2027-01-03", 65, 1176607447, 8, 1043075372},
    {"2027-03-28", 41, 1001906470, 51, 1526050260}, {"2031-07-15", 46, 1885311, 13, 241614705},
    {"2099-12-31", 68, 179083213, 14, 644149022},   {"9999-12-31", 178, 1748876783, 158, 1603116972},
};

TEST(DailyRule, GivesTheFixedLevelAndSeedOfEachDate) {
  for (const DailyCase& c : kCases) {
    SCOPED_TRACE(c.date);
    const auto date = levels::DailyDate::Parse(c.date);
    ASSERT_TRUE(date);
    const levels::DailyPuzzle easy = levels::DailyRule(*date, 0), hard = levels::DailyRule(*date, 1);
    EXPECT_EQ(easy.level, c.easyLevel);
    EXPECT_EQ(easy.seed, c.easySeed);
    EXPECT_EQ(hard.level, c.hardLevel);
    EXPECT_EQ(hard.seed, c.hardSeed);
  }
}

TEST(DailyRule, EveryDayOfAYearGivesALevelOfTheCatalogueAndASeedAboveZero) {
  const int first = levels::DailyDate{2027, 1, 1}.dayIndex();
  for (int i = first; i < first + 365; ++i)
    for (int diff = 0; diff < 2; ++diff) {
      const levels::DailyPuzzle p = levels::DailyRule(levels::DailyDate::FromDayIndex(i), diff);
      EXPECT_GE(p.level, 0);
      EXPECT_LT(p.level, levels::kDailyLevels);
      EXPECT_GE(p.seed, 1u);
      EXPECT_LE(p.seed, 1ull << 31);
    }
}

TEST(DailyDate, ReadsOnlyRealDatesWrittenInFull) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"2027-01-03", true},  {"2024-02-29", true},  {"2023-02-29", false}, {"2027-13-01", false},
               {"2027-00-10", false}, {"2027-04-31", false}, {"1999-12-31", false}, {"2027-1-03", false},
               {"2027/01/03", false}, {"2027-01-03 ", false}, {"", false},         {"+027-01-03", false}};
  for (const auto& c : cases) EXPECT_EQ(levels::DailyDate::Parse(c.text).has_value(), c.valid) << c.text;
}

TEST(DailyDate, CountsDaysAcrossMonthsAndYears) {
  const levels::DailyDate date{2027, 1, 3};
  EXPECT_EQ(date.text(), "2027-01-03");
  EXPECT_EQ(date.number(), 20270103);
  EXPECT_EQ(levels::DailyDate::FromNumber(20270103).text(), "2027-01-03");
  EXPECT_EQ(levels::DailyDate::FromDayIndex(date.dayIndex() - 3).text(), "2026-12-31");
  EXPECT_EQ(levels::DailyDate::FromDayIndex(levels::DailyDate{2024, 2, 28}.dayIndex() + 1).text(), "2024-02-29");
  EXPECT_EQ((levels::DailyDate{1970, 1, 1}.dayIndex()), 0);
}

}  // namespace
