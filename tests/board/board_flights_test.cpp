// The opening flights: the path component's answers, each tile's start delay,
// the flight itself and its end at the tile's place, and the flight-phase timer.
#include <algorithm>

#include "board/path_follower.h"
#include "board_fixture.h"
#include "engine/path/path_component.h"

using namespace board_test;

namespace {

class Flights : public BoardFixture {};

bool Visible(eng::GameObject* tile) { return tile->getComponent<eng::MeshRenderer>()->enabled(); }

}  // namespace

TEST(VertexPath, PointAtADistanceFollowsTheEndOfPathMode) {
  eng::VertexPath path({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
  EXPECT_FLOAT_EQ(path.length(), 10.0f);
  EXPECT_EQ(path.times(), (std::vector<float>{0.0f, 0.4f, 1.0f}));
  struct Case {
    float distance;
    eng::EndOfPathInstruction mode;
    float x;
  } cases[] = {
      {6, eng::EndOfPathInstruction::Stop, 6},    {12, eng::EndOfPathInstruction::Stop, 10},
      {-3, eng::EndOfPathInstruction::Stop, 0},   {12, eng::EndOfPathInstruction::Loop, 2},
      {-3, eng::EndOfPathInstruction::Loop, 7},   {12, eng::EndOfPathInstruction::Reverse, 8},
      {25, eng::EndOfPathInstruction::Reverse, 5},
  };
  for (const auto& c : cases) EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.mode).x, c.x, 1e-4f) << c.distance;
}

TEST(VertexPath, ClosestDistanceProjectsOntoTheNearestSegment) {
  eng::VertexPath path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 5, 0}), 3.0f, 1e-4f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({14, 6, 0}), 16.0f, 1e-4f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({-5, -5, 0}), 0.0f, 1e-4f);
}

TEST_F(Flights, TheOpeningPathSwoopsFromAboveAndEndsAtItsOrigin) {
  Boot();
  eng::GameObject* start = engine->scene().instantiate("Paths/PathStart");
  ASSERT_NE(start, nullptr);
  auto* path = start->getComponent<eng::PathComponent>();
  ASSERT_NE(path, nullptr);
  EXPECT_GE(path->length(), 30.0f);
  EXPECT_LE(path->length(), 60.0f);
  EXPECT_GT(path->GetPointAtDistance(0.0f, eng::EndOfPathInstruction::Stop).y, kTileSize);
  EXPECT_NEAR(glm::length(path->GetPointAtDistance(1e6f, eng::EndOfPathInstruction::Stop)), 0.0f, 1e-5f);
}

TEST_F(Flights, LaterShapesStartFirstEachTileALittleLaterAndAllWithinTheOpening) {
  // 0.1 s + 0.01 s per tile + 0.5 s per later shape, squeezed to start within 0.9 s.
  const float squeeze = 0.8f / 1.02f;
  struct Case {
    std::vector<int> shapes;
    int tile;
    float delay;
  } cases[] = {{{3, 5}, 0, 0.6f},  {{3, 5}, 5, 0.15f},  {{4}, 3, 0.13f},
               {{3, 3, 5}, 0, 0.1f + 1.0f * squeeze}, {{3, 3, 5}, 10, 0.1f + 0.1f * squeeze}};
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddShapes(c.shapes);
    Boot();
    Send("Start0", 0);
    PathFollower* f = board().PathScripts[c.tile];
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->DelayTime, c.delay, 1e-5f) << c.tile;
    EXPECT_NEAR(f->Speed, f->pathComponent->length() / 1.2f, 1e-3f);
    EXPECT_EQ(f->StartFlag, PathFollower::StartWaiting);
    EXPECT_EQ(f->PathObj->name(), "Path0" + std::to_string(c.tile));
    EXPECT_EQ(f->PathObj->parent()->name(), "PPathMast:" + std::to_string(board().Cells[c.tile].Sid));
  }
}

TEST_F(Flights, ABigLevelKeepsItsOrderSqueezedIntoTheOpening) {
  AddShapes({60, 60, 60, 60, 60, 60, 60, 80});
  Boot();
  Send("Start0", 0);
  ASSERT_EQ(MakeCube::CardDefAmount, 500);
  float latest = 0.0f;
  for (int j = 0; j < 500; ++j) {
    const float delay = board().PathScripts[j]->DelayTime;
    latest = std::max(latest, delay);
    if (j > 0 && board().Cells[j].Sid == board().Cells[j - 1].Sid) {
      EXPECT_GT(delay, board().PathScripts[j - 1]->DelayTime) << j;
    }
  }
  EXPECT_NEAR(latest, 0.9f, 1e-5f);
  // Every start offset shrinks by the same factor: tile 0 of shape 0 waits 3.5 s of shape
  // steps, tile 499 of shape 7 waits 4.99 s of tile steps.
  const float squeeze = 0.8f / 4.99f;
  EXPECT_NEAR(board().PathScripts[0]->DelayTime, 0.1f + 3.5f * squeeze, 1e-4f);
  EXPECT_NEAR(board().PathScripts[499]->DelayTime, 0.1f + 4.99f * squeeze, 1e-4f);
}

TEST_F(Flights, ATileWaitsHiddenThenFliesAndLandsOnItsPlace) {
  AddShapes({3});
  Boot();
  Send("Start0", 0);
  eng::GameObject* tile = board().Cells[2].Cobj;
  const eng::Vec3 place = tile->position();
  PathFollower* f = board().PathScripts[2];
  const float flight = f->PathObj->getComponent<eng::PathComponent>()->length() / f->Speed;
  EXPECT_NEAR(flight, 1.2f, 1e-3f);
  auto pickable = [&] { return tile->getComponent<eng::BoxCollider>()->enabled(); };
  EXPECT_FALSE(Visible(tile)) << "hidden from the frame it is made in";
  EXPECT_FALSE(pickable());
  Frames(1);
  EXPECT_FALSE(Visible(tile));
  EXPECT_GT(glm::distance(tile->position(), place), kTileSize);
  Seconds(0.12f);  // the start delay of tile 2 is 0.12 s
  EXPECT_TRUE(Visible(tile));
  EXPECT_FALSE(pickable()) << "a flying tile is no target";
  EXPECT_FALSE(board().Landed(2));
  EXPECT_EQ(f->StartFlag, PathFollower::StartFlying);
  eng::GameObject* copy = f->PathObj;
  while (f->StartFlag != PathFollower::StartIdle && engine->time().time < 10.0f) Frames(1);
  EXPECT_NEAR(engine->time().time, 0.12f + flight, 0.05f);
  EXPECT_NEAR(glm::distance(tile->position(), place), 0.0f, 1e-3f);
  EXPECT_TRUE(pickable());
  EXPECT_TRUE(board().Landed(2));
  EXPECT_FALSE(engine->scene().contains(copy)) << "the flight's copy of the path goes when it lands";
  EXPECT_EQ(MakeCube::FinalPathCount, 3);  // tiles 0 and 1 landed before it
}

TEST_F(Flights, FlightsEndAtTheTilesPlaceUnderATurnedAnchor) {
  AddLevel(0, ShapeRecord(0, 10000, 1000, 10000, 0, 900, 0) + ShapeRecord(0, 20000, 1000, 10000, 300, 450, 0) + kTerminator,
           GridLayout(9));
  Boot();
  Send("Start0", 0);
  std::vector<eng::Vec3> places;
  for (int j = 0; j < 18; ++j) places.push_back(board().Cells[j].Cobj->position());
  Seconds(6.0f);
  for (int j = 0; j < 18; ++j) {
    EXPECT_EQ(board().PathScripts[j]->StartFlag, PathFollower::StartIdle) << j;
    EXPECT_NEAR(glm::distance(board().Cells[j].Cobj->position(), places[j]), 0.0f, 1e-3f) << j;
    EXPECT_NEAR(board().Cells[j].Cobj->eulerAngles().y, 0.0f, 1e-2f) << j;
  }
}

TEST_F(Flights, TheFlightPhaseEndsWhenTheLastTileLandsWithinTheOpeningTime) {
  for (const std::vector<int>& shapes : {std::vector<int>{120}, std::vector<int>{3}, std::vector<int>(8, 62)}) {
    SetUp();
    texts.clear();
    AddShapes(shapes);
    Boot();
    Send("Start0", 0);
    const float start = engine->time().time;
    bool flying = false;
    while (!MakeCube::FinalPathFlag && engine->time().time < 10.0f) {
      for (int j = 0; j < MakeCube::CardDefAmount && !flying; ++j) flying = !board().Landed(j);
      Frames(1);
    }
    EXPECT_TRUE(flying) << shapes.size();
    ASSERT_TRUE(MakeCube::FinalPathFlag);
    for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
      EXPECT_TRUE(board().Landed(j)) << j;
    }
    EXPECT_LE(engine->time().time - start, 2.1f + 0.05f) << MakeCube::CardDefAmount;
  }
}

TEST_F(Flights, AFlightPhaseWithoutTilesToFlyEndsAtOnce) {
  AddShapes({3});
  Boot();
  engine->resources().addTemplate("Paths/PathStart", [](eng::Scene& s) { return s.create("NoPath"); });
  Send("Start0", 0);
  Frames(1);
  EXPECT_TRUE(MakeCube::FinalPathFlag);
}

TEST_F(Flights, WithoutAPathTheTileStaysVisibleWhereItWasMade) {
  AddShapes({3});
  Boot();
  engine->resources().addTemplate("Paths/PathStart", [](eng::Scene& s) { return s.create("NoPath"); });
  Send("Start0", 0);
  const eng::Vec3 place = board().Cells[0].Cobj->position();
  Seconds(1.0f);
  EXPECT_TRUE(Visible(board().Cells[0].Cobj));
  EXPECT_EQ(board().Cells[0].Cobj->position(), place);
}

TEST_F(Flights, AReshapedPathContinuesFromTheNearestPoint) {
  AddShapes({3});
  Boot();
  Send("Start0", 0);
  Seconds(1.0f);
  PathFollower* f = board().PathScripts[0];
  auto* path = f->PathObj->getComponent<eng::PathComponent>();
  path->setBezierPath(eng::BezierPath({{0, 0, 50}, {0, 0, 40}, {0, 0, 10}, {0, 0, 0}}));
  const eng::Vec3 local = f->PathObj->inverseTransformPoint(board().Cells[0].Cobj->position());
  EXPECT_NEAR(f->distanceTravelled, std::clamp(50.0f - local.z, 0.0f, 50.0f), 1e-2f);
}
