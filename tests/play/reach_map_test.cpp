// The reach map: what it asks the prober, what it remembers, and what a tile
// leaving the board makes it ask again.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "play/reach_map.h"

namespace {

// A board on a line seen from two poses: from pose 0 every tile hides the next one;
// from pose 1 only tile 0 shows. Every question is counted.
class Line {
 public:
  ReachMap::Probe operator()(int tile, const ReachMap::Pose& pose) {
    ++asked[tile];
    ReachMap::Probe probe;
    int front = -1;
    for (int t = 0; t < tile; ++t)
      if (!gone.count(t)) front = t;
    if (pose.look == 0.0f) {
      probe.reachable = front < 0;
      if (front >= 0) probe.blockers.push_back(front);
    } else {
      probe.reachable = tile == 0;
    }
    return probe;
  }
  std::map<int, int> asked;
  std::set<int> gone;
};

class ReachMapTest : public ::testing::Test {
 protected:
  void SetUp() override { map.reset({{0.0f, 30.0f, 200.0f}, {90.0f, 30.0f, 200.0f}}, 4); }
  int Reach(int tile) {
    return map.reachPose(tile, [this](int t, const ReachMap::Pose& p) { return line(t, p); });
  }
  void Leave(int tile) {
    line.gone.insert(tile);
    map.left(tile);
  }
  ReachMap map;
  Line line;
};

TEST_F(ReachMapTest, AnswersFromTheFirstPoseThatReachesAndRemembers) {
  EXPECT_EQ(Reach(0), 0);
  EXPECT_EQ(Reach(1), -1);
  EXPECT_EQ(Reach(0), 0);
  EXPECT_EQ(Reach(1), -1);
  EXPECT_EQ(line.asked[0], 1);
  EXPECT_EQ(line.asked[1], 2);  // both poses, once
}

TEST_F(ReachMapTest, AHiddenTileIsAskedAgainOnlyWhenItsBlockerLeaves) {
  for (int t = 0; t < 4; ++t) Reach(t);
  Leave(2);  // hid tile 3 only
  EXPECT_EQ(Reach(1), -1);
  EXPECT_EQ(line.asked[1], 2);
  EXPECT_EQ(Reach(3), -1);  // now behind tile 1
  EXPECT_EQ(line.asked[3], 4);
  Leave(0);
  EXPECT_EQ(Reach(1), 0);
  EXPECT_EQ(Reach(3), -1);
  EXPECT_EQ(line.asked[3], 4) << "tile 1 still stands in front";
  Leave(1);
  EXPECT_EQ(Reach(3), 0);
}

TEST_F(ReachMapTest, ATileBehindOneAlreadyTakenIsAskedAgainNextTime) {
  Leave(0);  // taken, still shrinking where it stood
  line.gone.erase(0);
  EXPECT_EQ(Reach(1), -1);
  EXPECT_EQ(Reach(1), -1);
  EXPECT_EQ(line.asked[1], 4);
}

TEST_F(ReachMapTest, ForgettingAndNewPosesStartAfresh) {
  EXPECT_EQ(Reach(0), 0);
  map.forget(0);
  EXPECT_EQ(Reach(0), 0);
  EXPECT_EQ(line.asked[0], 2);
  map.reset({{90.0f, 30.0f, 200.0f}}, 4);
  EXPECT_EQ(Reach(0), 0);
  EXPECT_EQ(Reach(1), -1);
  EXPECT_EQ(line.asked[0], 3);
}

}  // namespace
