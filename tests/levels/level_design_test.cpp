// The generator's designs: the schedule deals the kinds evenly and keeps
// neighbours apart, every kind keeps the opening framing rule, and a kind's
// severity hides more of its hidden pile.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "levels/level_layout.h"
#include "levels/level_text.h"
#include "levels/level_planner.h"
#include "levels/level_writer.h"
#include "levels/sight_model.h"

using levels::LevelKind;
using levels::LevelKinds;
using levels::LevelPlan;
using levels::LevelPlanner;

namespace {

constexpr int kLevels = 180;

// The share of shape 1's tiles that a tap can reach at the start.
double ShapeOneInReach(const LevelPlan& plan) {
  const levels::LevelLayout layout = levels::LevelLayout::FromPlan(plan);
  const levels::SightModel sight(layout);
  const levels::SightModel::State start = sight.Fresh();
  int tiles = 0, reached = 0;
  for (int t = 0; t < sight.tileCount(); ++t)
    if (sight.shapeOf(t) == 1) ++tiles, reached += sight.InReach(start, t) ? 1 : 0;
  return tiles > 0 ? static_cast<double>(reached) / tiles : 0.0;
}

}  // namespace

TEST(LevelSchedule, DealsEveryHardKindEquallyAndNeverTwiceRunning) {
  const LevelPlanner planner(1);
  std::map<LevelKind, int> counts;
  for (int level = 0; level < kLevels; ++level) {
    ++counts[planner.schedule().Kind(1, level)];
    EXPECT_EQ(planner.schedule().Kind(0, level), LevelKind::Piles);
    if (level == 0) continue;
    EXPECT_NE(planner.schedule().Kind(1, level), planner.schedule().Kind(1, level - 1)) << level;
    for (int difficulty = 0; difficulty < 2; ++difficulty)
      EXPECT_NE(planner.schedule().Lead(difficulty, level), planner.schedule().Lead(difficulty, level - 1)) << level;
  }
  ASSERT_EQ(counts.size(), LevelKinds::Hard().size());
  for (const auto& [kind, n] : counts) EXPECT_EQ(n, kLevels / static_cast<int>(counts.size())) << LevelKinds::Name(kind);
}

TEST(LevelPlanner, EveryKindFramesItsFigureAndHidesMoreAsItGrowsSevere) {
  LevelPlanner planner(1);
  for (LevelKind kind : LevelKinds::Hard()) {
    int level = 90;
    while (planner.schedule().Kind(1, level) != kind) ++level;
    SCOPED_TRACE(LevelKinds::Name(kind));
    const LevelPlan gentle = planner.Plan(1, level, 0, 0.0), severe = planner.Plan(1, level, 0, 1.0);
    for (const LevelPlan* plan : {&gentle, &severe}) {
      EXPECT_EQ(plan->kind, kind);
      EXPECT_TRUE(LevelPlanner::OpensFramed(*plan));
      // The figure at the structure's foot is the schedule's lead.
      EXPECT_EQ(plan->shapes[0].shape.name(), levels::ShapeLibrary::Name({planner.schedule().Lead(1, level), 1, false, 0}));
    }
    EXPECT_LT(ShapeOneInReach(severe), ShapeOneInReach(gentle));
  }
}

TEST(LevelPlanner, EasyLevelsFrameTheirLeadPile) {
  LevelPlanner planner(1);
  for (int level : {0, 60, 179})
    for (double severity : {0.0, 1.0}) {
      const LevelPlan plan = planner.Plan(0, level, 1, severity);
      EXPECT_EQ(plan.kind, LevelKind::Piles);
      EXPECT_TRUE(LevelPlanner::OpensFramed(plan)) << level << " " << severity;
    }
}

TEST(LevelPlanner, TheSameSeedDesignsTheSameLevel) {
  LevelPlanner a(7), b(7);
  for (int difficulty = 0; difficulty < 2; ++difficulty) {
    const LevelPlan first = a.Plan(difficulty, 120, 3, 0.6), second = b.Plan(difficulty, 120, 3, 0.6);
    EXPECT_EQ(levels::LevelWriter::LevelText(first), levels::LevelWriter::LevelText(second));
    EXPECT_EQ(levels::LevelWriter::ShapeText(first), levels::LevelWriter::ShapeText(second));
  }
}

TEST(ShapeLibrary, NoTwoFiguresAreAlikeAndThereAreMoreThanSixty) {
  const std::vector<levels::ShapeKind>& figures = levels::ShapeLibrary::FigureKinds();
  EXPECT_GT(figures.size(), 60u);
  std::map<std::string, std::string> seen;  // tiles -> name
  for (levels::ShapeKind kind : figures) {
    const levels::VoxelShape shape = levels::ShapeLibrary::Build({kind, 1, false, 0});
    std::string tiles;
    for (const levels::HalfCell& t : shape.tiles())
      tiles += std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z) + ";";
    const auto [it, fresh] = seen.emplace(tiles, shape.name());
    EXPECT_TRUE(fresh) << shape.name() << " is drawn as " << it->second;
    EXPECT_GE(shape.count(), 9) << shape.name();
  }
}

TEST(LevelSchedule, TheHardLevelsLeadWithEveryFigureNoneAgainWithinTwenty) {
  const LevelPlanner planner(1);
  std::map<levels::ShapeKind, int> last;
  for (int level = 0; level < kLevels; ++level) {
    const levels::ShapeKind lead = planner.schedule().Lead(1, level);
    const auto it = last.find(lead);
    if (it != last.end()) EXPECT_GT(level - it->second, levels::LevelSchedule::kFigureGap) << level;
    last[lead] = level;
  }
  EXPECT_EQ(last.size(), levels::ShapeLibrary::FigureKinds().size());
}

TEST(LevelPlanner, TheFirstLevelOfEachKindCarriesItsTipIntoTheShapeText) {
  LevelPlanner planner(1);
  std::set<std::string> tipped;
  for (int level = 0; level < 40; ++level) {
    const LevelPlan plan = planner.Plan(1, level, 0, 0.0);
    const bool first = tipped.insert(levels::LevelKinds::Name(plan.kind)).second;
    EXPECT_EQ(plan.tip, first ? levels::LevelKinds::Name(plan.kind) : "") << level;
    EXPECT_EQ(level_text::TipOf(levels::LevelWriter::ShapeText(plan)), plan.tip) << level;
  }
  EXPECT_EQ(tipped.size(), 6u);
  EXPECT_EQ(planner.Plan(0, LevelPlanner::kFirstSeveralPiles, 0, 0.0).tip, "piles");
  EXPECT_EQ(planner.Plan(0, LevelPlanner::kFirstSeveralPiles + 1, 0, 0.0).tip, "");
}
