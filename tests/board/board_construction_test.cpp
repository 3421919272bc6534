// Building a level: shapes and their anchors, tiles and their names, the error
// texts of bad level data, and the dealing of faces in threes and sixes.
#include <algorithm>

#include "board_fixture.h"

using namespace board_test;

namespace {

// The tests add their level texts first, then boot, and read the board only after sending Start0,
// which builds the level.
class Construction : public BoardFixture {};

// How many tiles of shape `sid` carry each face.
std::map<int, int> FaceCounts(MakeCube& b, int sid) {
  // Only faces that occur get an entry, so the size of the map is the number of different faces in
  // the shape.
  std::map<int, int> counts;
  for (int j = 0; j < MakeCube::CardDefAmount; ++j)
    if (b.Cells[j].Sid == sid) ++counts[b.Cells[j].Type];
  return counts;
}

// Drops the face codes and keeps how often each occurs, largest first, because which faces are
// drawn depends on the seed. Sorting through reverse iterators gives the descending order: counts
// 3, 6, 3 become 6, 3, 3.
std::vector<int> SortedCounts(const std::map<int, int>& counts) {
  std::vector<int> out;
  for (auto& [face, n] : counts) out.push_back(n);
  std::sort(out.rbegin(), out.rend());
  return out;
}

}  // namespace

TEST_F(Construction, TilesAreNumberedNamedAndCountedByShape) {
  AddShapes({3, 6, 3});
  Boot();
  Send("Start0", 0);
  EXPECT_TRUE(engine->log().contains("Start0  0"));
  EXPECT_EQ(MakeCube::CardDefAmount, 12);
  EXPECT_EQ(MakeCube::CardAmount, 12);
  EXPECT_EQ(board().MjMastObjAmount, 3);
  // Tile numbers run on across shapes: 0 to 2 belong to shape 0, 3 to 8 to shape 1 and 9 to 11 to
  // shape 2.
  int expectedShape[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2};
  for (int j = 0; j < 12; ++j) {
    EXPECT_EQ(board().Cells[j].Sid, expectedShape[j]);
    EXPECT_EQ(board().Cells[j].Idx, j);
    EXPECT_EQ(board().Cells[j].Cobj->name(), TileName(expectedShape[j], j));
  }
  EXPECT_NE(engine->find("MjMastObj/PMjMast:2"), nullptr);
  EXPECT_NE(engine->find("PathMastObj/PPathMast:2"), nullptr);
  EXPECT_EQ(board().Cells[4].Cobj->parent(), engine->find("MjMastObj/PMjMast:1"));
}

TEST_F(Construction, BadLevelDataReportsItsErrorText) {
  // A bare terminator is an empty level and no error. Text after the terminator rejects the whole
  // level, so even its valid record makes no anchor. A record naming layout 3 when only layout 0
  // exists still leaves both anchors, but no tiles.
  struct Case {
    std::string level;
    const char* error;
    int shapes;
  } cases[] = {
      {kTerminator, "", 0},
      {ShapeRecord(0) + kTerminator + "1,", "Format error  level.txt ", 0},
      {ShapeRecord(0) + ShapeRecord(3) + kTerminator, "Out of range level.txt Line 1", 2},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh engine, so the fixture is set up again by hand. The level texts
    // outlive that and have to be cleared separately, or the previous case's data would remain.
    SetUp();
    texts.clear();
    AddLevel(0, c.level, GridLayout(3));
    Boot();
    Send("Start0", 0);
    EXPECT_EQ(PlayScript::ErrorMessage, c.error) << c.level;
    EXPECT_EQ(MakeCube::CardAmount, 0) << c.level;
    EXPECT_EQ(board().MjMastObjAmount, c.shapes) << c.level;
  }
}

TEST_F(Construction, ALevelBeyondTheBoardsLimitsKeepsTheFirstShapesAndTilesAndSaysSo) {
  // The first case is cut by shapes: 50 anchors of 3 tiles make 150. The second is cut by tiles:
  // 20 times 60 is 1200, of which 1000 are kept while all 20 anchors stay.
  struct Case {
    int shapes, tilesEach;
    const char* line;
    int anchors, tiles;
  } cases[] = {
      {60, 3, "Too many shapes 60", 50, 150},
      {20, 60, "Too many tiles 1200", 20, 1000},
  };
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddLevel(0, LevelText(std::vector<int>(c.shapes, 0)), GridLayout(c.tilesEach));
    Boot();
    Send("Start0", 0);
    EXPECT_TRUE(engine->log().contains(c.line)) << c.line;
    EXPECT_EQ(board().MjMastObjAmount, c.anchors) << c.line;
    EXPECT_EQ(MakeCube::CardDefAmount, c.tiles) << c.line;
  }
}

TEST_F(Construction, ATileBelowItsAnchorIsReportedAndStillBuilt) {
  AddLevel(0, ShapeRecord(0) + ShapeRecord(1) + kTerminator, GridLayout(3) + GridLayout(3, 999));
  Boot();
  Send("Start0", 0);
  EXPECT_EQ(PlayScript::ErrorMessage, "Position Y too low 1");
  EXPECT_EQ(MakeCube::CardDefAmount, 6);
  // Tile 3 is the first of the second shape. Its height of 999 lies one step below the anchor's
  // level, and a step is a hundredth, hence -0.01.
  EXPECT_NEAR(board().Cells[3].Cobj->localPosition().y, -0.01f, 1e-4f);
}

TEST_F(Construction, ATurnedAnchorTurnsTilePositionsButNotTheirOrientation) {
  AddLevel(0, ShapeRecord(0, 10000, 1000, 10000, 0, 900, 0) + kTerminator,
           "0,0,0,11800,01000,10000,0000,0000,0000*0,0,0,10000,01000,10000,0000,0000,0000*"
           "0,0,0,10000,01000,11800,0000,0000,0000*z");
  Boot();
  Send("Start0", 0);
  eng::GameObject* anchor = engine->find("MjMastObj/PMjMast:0");
  // OrgPos is relative to the anchor, so the anchor's transform has to turn it into the world
  // position that the tile object must share.
  const eng::Vec3 world = anchor->transformPoint(board().Cells[0].OrgPos);
  EXPECT_NEAR(world.x, 100.0f, 1e-3f);
  EXPECT_NEAR(world.z, 100.0f - kTileSize, 1e-3f);  // +X turned by 90° about Y points to -Z
  EXPECT_NEAR(glm::distance(board().Cells[0].Cobj->position(), world), 0.0f, 1e-3f);
  const eng::Vec3 euler = board().Cells[0].Cobj->eulerAngles();
  // An angle just below zero may be reported as nearly 360, so the distance to the nearer end of
  // the circle is tested.
  EXPECT_NEAR(std::min(euler.y, 360.0f - euler.y), 0.0f, 1e-2f);
}

TEST_F(Construction, FacesAreDealtInThreesUpToTwelveTilesAndInSixesFromThirteen) {
  struct Case {
    int tiles;
    std::vector<int> counts;  // tiles per face, largest first
  } cases[] = {
      {9, {3, 3, 3}},
      {12, {3, 3, 3, 3}},
      {18, {6, 6, 6}},
      {15, {6, 6, 3}},
  };
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddShapes({c.tiles});
    Boot();
    Send("Start0", 0);
    // Fifteen tiles show the remainder rule: two faces take six each and the last three tiles get
    // a third face. Twelve tiles are still dealt as four threes, not two sixes.
    auto counts = FaceCounts(board(), 0);
    for (auto& [face, n] : counts) EXPECT_TRUE(MakeCube::IsFaceCode(face)) << face;
    EXPECT_EQ(SortedCounts(counts), c.counts) << c.tiles << " tiles";
  }
}

TEST_F(Construction, ALargeShapeStartsThePoolAgainAfterThirtyFourFaces) {
  struct Case {
    int tiles, firstFace;
  } cases[] = {{207, 9}, {210, 12}};
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddShapes({c.tiles});
    Boot();
    Send("Start0", 0);
    // One pass over 34 faces in sixes covers 204 tiles. The remaining 3 of 207 go to a face
    // already used, making 9 of it, and the remaining 6 of 210 make 12.
    std::vector<int> expected(34, 6);
    expected[0] = c.firstFace;
    EXPECT_EQ(SortedCounts(FaceCounts(board(), 0)), expected) << c.tiles << " tiles";
  }
}

TEST_F(Construction, ShapesFromSixteenOnKeepThePlaceholderFace) {
  std::vector<int> counts(18, 3);
  AddShapes(counts);
  Boot();
  Send("Start0", 0);
  EXPECT_EQ(MakeCube::CardDefAmount, 54);
  // With three tiles to a shape, shapes 16 and 17 hold tiles 48 to 53, and these six must show the
  // placeholder.
  for (int j = 0; j < MakeCube::CardDefAmount; ++j)
    if (board().Cells[j].Sid >= 16) {
      EXPECT_EQ(board().Cells[j].Type, MakeCube::PlaceholderType) << j;
    }
  EXPECT_EQ(SortedCounts(FaceCounts(board(), 15)), (std::vector<int>{3}));
}

TEST_F(Construction, TheSameSeedDealsTheSameFaces) {
  AddShapes({12, 9});
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    // SetUp replaces the engine but keeps the level texts added before the loop, so both runs
    // build the same level from seed 99.
    SetUp();
    Boot(nullptr, 99);
    Send("Start0", 0);
    std::vector<int> faces;
    // Faces are collected in tile order, so the second run must match tile by tile and not just in
    // how many of each face it deals.
    for (int j = 0; j < MakeCube::CardDefAmount; ++j) faces.push_back(board().Cells[j].Type);
    if (run == 0) first = faces;
    else EXPECT_EQ(faces, first);
  }
}
