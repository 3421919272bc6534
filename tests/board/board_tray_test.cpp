// Picks, the tray and matching: triples, compaction, the win and the loss
// with their timing, the match series bonus and shape switches.
#include "board/gui_move_to_script.h"
#include "board_fixture.h"

using namespace board_test;

namespace {

// Picks tiles by message and follows them from the board into the six tray slots, then steps time
// to the match check. From the third tile on, each arrival sets the check to 0.75 s later; the
// check removes triples, closes the gaps and decides between going on, a loss and a win half a
// second later. Many waits here are chosen to land just before or just after one of those moments,
// so changing a delay in the board means working them out again.
constexpr int A = 1, B = 17, C = 33, D = 49, E = 5, F = 21, G = 37;

class Tray : public BoardFixture {
 protected:
  // One shape of `faces.size()` tiles (a second one of three when asked), faces set in tile order.
  void Start(const std::vector<int>& faces, bool secondShape = false) {
    // The faces cover the first shape only; a second shape keeps the faces it was dealt. Flights
    // are not landed here, since picks work during the fly-in.
    std::vector<int> counts = {static_cast<int>(faces.size())};
    if (secondShape) counts.push_back(3);
    AddShapes(counts);
    Boot();
    Send("Start0", 0);
    SetFaces(faces);
  }
  void PickAll(const std::vector<int>& tiles) {
    for (int t : tiles) Pick(0, t);
  }
};

}  // namespace

TEST_F(Tray, OneCheckRemovesTriplesAndClosesTheGap) {
  struct Case {
    std::vector<int> faces;
    std::vector<int> left;
    int score;
  } cases[] = {
      {{A, B, A, C, A}, {B, C}, 10},
      {{A, A, B, B, A, B}, {}, 20},
      {{A, A, A, A}, {A}, 10},
      {{A, B, C, D, B}, {A, B, C, D, B}, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    Start(c.faces);
    for (int t = 0; t < static_cast<int>(c.faces.size()); ++t) Pick(0, t);
    // Past the check at 0.75 s but before a win could show at 1.25 s. The second case empties the
    // board, so a longer wait would break the FinalFlag test below.
    Seconds(1.0f);
    EXPECT_EQ(TrayFaces(), c.left);
    EXPECT_EQ(board().SpaceCellsIdx, static_cast<int>(c.left.size()));
    EXPECT_EQ(PlayScript::CurrentScore, c.score);
    EXPECT_EQ(MakeCube::FinalFlag, 0);
    // Each 10 points stand for three removed tiles: a score of 20 takes 6 from the count. Tiles
    // still in the tray remain counted.
    EXPECT_EQ(MakeCube::CardAmount, static_cast<int>(c.faces.size()) - c.score / 10 * 3);
  }
}

TEST_F(Tray, SurvivingTrayTilesGlideLeftIntoTheFreedSlots) {
  Start({A, B, A, C, A});
  PickAll({0, 1, 2, 3, 4});
  eng::GameObject* b = board().SpaceCells[1].Cobj;
  // Covers the 0.75 s to the check, the 0.1 s start delay and the 1.5 s glide, 2.35 s in all.
  Seconds(3.0f);
  EXPECT_EQ(board().SpaceCells[0].Cobj, b);
  EXPECT_NEAR(glm::distance(b->position(), board().SpaceOrgPos[0]), 0.0f, 1e-3f);
  EXPECT_EQ(board().SpaceCells[0].Script->Status, GuiMoveToScript::StatusRest);
}

TEST_F(Tray, EverySurvivorIsOrderedToItsSlotAndEmptiedSlotsLetGo) {
  struct Case {
    std::vector<int> faces;
    int survivorFrom;  // slot of the one tile left, which closes up to slot 0
  } cases[] = {{{B, A, A, A}, 0}, {{A, B, A, A}, 1}, {{A, A, A, B}, 3}};
  // The first case leaves the survivor in the slot it already has; it must be given a move order
  // all the same.
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    Start(c.faces);
    PickAll({0, 1, 2, 3});
    eng::GameObject* survivor = board().SpaceCells[c.survivorFrom].Cobj;
    Seconds(0.78f);  // just past the check, inside the 0.1 s start delay of the orders
    ASSERT_EQ(TrayFaces(), (std::vector<int>{B})) << c.survivorFrom;
    // A reference to the live slot, so the status read after the glide is the new one.
    const SpaceCell& slot = board().SpaceCells[0];
    EXPECT_EQ(slot.Cobj, survivor) << c.survivorFrom;
    ASSERT_NE(slot.Script, nullptr) << c.survivorFrom;
    EXPECT_EQ(slot.Script->Status, GuiMoveToScript::StatusMove) << c.survivorFrom;
    EXPECT_FLOAT_EQ(slot.Script->Speed, 900.0f) << c.survivorFrom;
    EXPECT_FLOAT_EQ(slot.Script->MoveTime, 1.5f) << c.survivorFrom;
    EXPECT_EQ(slot.Script->NewPosition, board().SpaceOrgPos[0]) << c.survivorFrom;
    // Slots behind the survivor must drop both pointers, or they would go on referring to tiles
    // that have moved or gone.
    for (int s = 1; s < MakeCube::SpaceMax; ++s) {
      EXPECT_EQ(board().SpaceCells[s].Cobj, nullptr) << c.survivorFrom << " slot " << s;
      EXPECT_EQ(board().SpaceCells[s].Script, nullptr) << c.survivorFrom << " slot " << s;
    }
    Seconds(2.0f);
    EXPECT_NEAR(glm::distance(survivor->position(), board().SpaceOrgPos[0]), 0.0f, 1e-3f) << c.survivorFrom;
    EXPECT_EQ(slot.Script->Status, GuiMoveToScript::StatusRest) << c.survivorFrom;
  }
}

TEST_F(Tray, WithoutItsTemplateATrayTileStillCountsAndMatches) {
  AddShapes({3});
  Boot();
  engine->resources().addTemplate("Playing/TopSpaceObj", nullptr);
  Send("Start0", 0);
  SetFaces({A, A, A});
  PickAll({0, 1});
  EXPECT_EQ(TrayFaces(), (std::vector<int>{A, A}));
  // There is no object to show, yet the faces are in the tray, and matching works on those.
  EXPECT_EQ(board().SpaceCells[0].Cobj, nullptr);
  Pick(0, 2);
  Seconds(1.5f);
  EXPECT_EQ(PlayScript::CurrentScore, 10);
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_EQ(MakeCube::FinalFlag, MakeCube::FinalWon);
}

TEST_F(Tray, ATileWhoseObjectVanishedIsNeverTouched) {
  Start({A, A, A, B, B, B});
  engine->scene().destroy(board().Cells[1].Cobj);
  Frames(1);
  // The board entry remains but its object is gone, so the pick is ignored and the entry stays as
  // it was.
  Pick(0, 1);
  EXPECT_EQ(board().SpaceCellsIdx, 0);
  EXPECT_EQ(board().Cells[1].Idx, 1);
  // Repaints, a style switch, a hint and a reshuffle all pass it by.
  Send("ChangeMainStyle", std::string());
  Send("SetHint", 0);
  for (int t : board().HintBack) EXPECT_NE(t, 1);
  Send("SetReshuffle", 0);
  EXPECT_EQ(PlayScript::ReshuffleCount, 2);
  // The board has to go on working for the tiles that still have objects.
  Pick(0, 0);
  EXPECT_EQ(board().SpaceCellsIdx, 1);
}

TEST_F(Tray, ATrayTileStartsBelowItsSlotAndArrivesInAQuarterSecond) {
  Start({A, B, C});
  Frames(1);
  Pick(0, 0);
  eng::GameObject* tile = board().SpaceCells[0].Cobj;
  const eng::Vec3 slot = board().SpaceOrgPos[0];
  // The start lies 15 percent of the screen height under the slot. The glide takes 0.25 s, so the
  // tile is still on its way at 0.2 s and has arrived at 0.3 s.
  EXPECT_NEAR(slot.y - tile->position().y, 0.15f * engine->screenSize().y, 1e-3f);
  EXPECT_EQ(tile->name(), "Space0");
  Seconds(0.2f);
  EXPECT_GT(glm::distance(tile->position(), slot), 1.0f);
  Seconds(0.1f);
  EXPECT_NEAR(glm::distance(tile->position(), slot), 0.0f, 1e-3f);
}

TEST_F(Tray, SixTilesWithoutATripleLoseAtTheCheck) {
  Start({A, B, C, D, E, F});
  PickAll({0, 1, 2, 3, 4, 5});
  // At 60 frames a second the check comes at frame 45; 44 and 47 frames lie either side of it.
  Frames(44);
  EXPECT_EQ(MakeCube::FinalFlag, 0);
  Frames(3);
  EXPECT_EQ(MakeCube::FinalFlag, MakeCube::FinalLost);
}

TEST_F(Tray, ArrivalsPushTheCheckBackAndTwoTilesNeverCheck) {
  Start({A, B, A, C, A, D});
  PickAll({0, 1});
  // A time of 0 means no check is pending: two tiles cannot make a triple.
  EXPECT_EQ(board().SpaceCellsProcTime, 0.0f);
  Pick(0, 2);
  Seconds(0.5f);
  Pick(0, 4);  // the check waits another 0.75 s from here
  Seconds(0.5f);
  // A full second after the third tile, its own check would be long over. The four tiles are still
  // there because the fourth restarted the wait.
  EXPECT_EQ(board().SpaceCellsIdx, 4);
  Seconds(0.3f);
  EXPECT_EQ(TrayFaces(), (std::vector<int>{B}));
}

TEST_F(Tray, APickWhileTheTrayIsFullChangesNothing) {
  Start({A, B, C, D, E, F, G});
  PickAll({0, 1, 2, 3, 4, 5});
  // No time has passed since the sixth pick, so the check has not run and the tray is still full.
  // The refused tile must keep its index and its name, so that it can be picked later.
  Pick(0, 6);
  EXPECT_EQ(board().Cells[6].Idx, 6);
  EXPECT_EQ(board().Cells[6].Cobj->name(), TileName(0, 6));
  EXPECT_EQ(board().SpaceCellsIdx, 6);
}

TEST_F(Tray, TheLastTripleWinsHalfASecondLater) {
  Start({A, A, A});
  PickAll({0, 1, 2});
  Frames(44);
  while (MakeCube::CardAmount != 0) Frames(1);
  // Stepping by single frames stops at the very frame of the match, where the busy time still has
  // its full value and the half second to the win begins.
  EXPECT_FLOAT_EQ(MakeCube::BusyTime, 2.0f);
  EXPECT_EQ(MakeCube::FinalFlag, 0);
  Frames(29);
  EXPECT_EQ(MakeCube::FinalFlag, 0);
  Frames(2);
  EXPECT_EQ(MakeCube::FinalFlag, MakeCube::FinalWon);
}

TEST_F(Tray, AQuickSeriesFillsTheBonusMailbox) {
  Start({A, A, A, B, B, B, C, C, C, D, D, D, E, E, E});
  struct Step {
    float gapBefore;
    int repeatCount;
    int bonus0, bonus1;
  } steps[] = {
      {0.0f, 1, -1, -1}, {3.2f, 2, -1, -1}, {3.2f, 3, 0, -1}, {3.2f, 4, 0, 1}, {4.8f, 1, 0, 1},
  };
  int tile = 0;
  for (const auto& s : steps) {
    Seconds(s.gapBefore);
    PickAll({tile, tile + 1, tile + 2});
    tile += 3;
    Seconds(0.8f);
    EXPECT_EQ(board().RepeatCount, s.repeatCount) << tile;
    EXPECT_EQ(PlayScript::BonusIdx[0], s.bonus0) << tile;
    EXPECT_EQ(PlayScript::BonusIdx[1], s.bonus1) << tile;
  }
  // Five triples at 10 each; the bonus entries add nothing to the score by themselves.
  EXPECT_EQ(PlayScript::CurrentScore, 50);
}

TEST_F(Tray, APickOnAnotherShapeSwitchesThenTakes) {
  Start({A, B, C}, true);
  EXPECT_EQ(MakeCube::TouchLocShape, 0);
  Pick(1, 3);
  EXPECT_EQ(MakeCube::TouchLocShape, 1);
  EXPECT_EQ(board().TouchLocShapeo, 1);
  // The first pick on another shape only makes it active; nothing is taken. Its tiles are turned
  // face up and those of the old shape face down.
  EXPECT_EQ(board().SpaceCellsIdx, 0);
  EXPECT_EQ(engine->find("MastTargetObj")->position(), engine->find("MjMastObj/PMjMast:1")->position());
  EXPECT_NE(FaceMaterial(3), "Cells/Material/Normal/Mahjong/mjpng_xx");
  EXPECT_EQ(FaceMaterial(0), "Cells/Material/Normal/Mahjong/mjpng_xx");
  Pick(1, 3);
  EXPECT_EQ(board().SpaceCellsIdx, 1);
  EXPECT_EQ(board().Cells[3].Idx, -1);
  // The new name no longer reads as a tile name, so a further pick on the shrinking object finds
  // nothing.
  EXPECT_EQ(board().Cells[3].Cobj->name(), "Removed 3");
}

TEST_F(Tray, ATakenTileShrinksAwayInHalfASecond) {
  Start({A, B, C});
  Frames(1);
  Pick(0, 0);
  eng::GameObject* tile = board().Cells[0].Cobj;
  const float scale = tile->localScale().x;
  Frames(29);
  ASSERT_TRUE(engine->scene().contains(tile));
  // The scale falls by a tenth each frame. After 29 frames about 0.047 of it is left, and two
  // frames later the object is gone.
  EXPECT_NEAR(tile->localScale().x / scale, std::pow(0.9f, 29.0f), 1e-4f);
  Frames(2);
  EXPECT_FALSE(engine->scene().contains(tile));
}

TEST_F(Tray, ANameThatIsNotATileNameTakesNothing) {
  Start({A, B, C}, true);
  // Besides malformed names, the list has a tile number beyond the six on the board and one tile
  // claimed for the wrong shape. That last name must not even switch to shape 1.
  const char* names[] = {"", "Removed 0", "MJ", "MJ:0", "MX:0:1:18", "MJ:0:99:18", "MJ:1:0:18", "Space0", "M"};
  for (const char* name : names) {
    Send("SeledObject", std::string(name));
    EXPECT_EQ(board().SpaceCellsIdx, 0) << name;
    EXPECT_EQ(MakeCube::TouchLocShape, 0) << name;
  }
  for (int j = 0; j < 6; ++j) EXPECT_EQ(board().Cells[j].Idx, j);
}

TEST_F(Tray, EmptyingTheActiveShapeWhileTilesRemainElsewhereAsksForAnotherArea) {
  Start({A, A, A}, true);
  PickAll({0, 1});
  EXPECT_FALSE(PlayScript::UnablePairFlag);
  Pick(0, 2);
  // Raised by the pick that empties the shape, without waiting for the match check.
  EXPECT_TRUE(PlayScript::UnablePairFlag);
}

TEST_F(Tray, EmptyingTheWholeBoardIsNoCallForAnotherArea) {
  Start({A, A, A});
  PickAll({0, 1, 2});
  // The three tiles still count in CardAmount until the check, but none is left on the board to
  // switch to.
  EXPECT_FALSE(PlayScript::UnablePairFlag);
}

TEST_F(Tray, TheCameraTargetClampsToTheLastShape) {
  Start({A, B, C}, true);
  // Shape 9 does not exist; with two shapes the request ends at shape 1.
  Send("ViewTargetShape", 9);
  EXPECT_EQ(engine->find("MastTargetObj")->position(), engine->find("MjMastObj/PMjMast:1")->position());
  Send("ViewTargetShape", 0);
  EXPECT_EQ(engine->find("MastTargetObj")->position(), engine->find("MjMastObj/PMjMast:0")->position());
  EXPECT_EQ(board().TouchLocShapeo, 0);
}

TEST_F(Tray, AfterAWindowResizeTrayTilesStandOnTheMovedSlots) {
  Start({A, B, C, D, E, F});
  PickAll({0, 1});  // one tile resting, one still gliding up at the resize
  Seconds(1.0f);
  Pick(0, 2);
  Frames(3);
  engine->setScreenSize({1080.0f, 1920.0f});
  // The check falls within this second and finds three different faces, so all three tiles stay to
  // be measured.
  Seconds(1.0f);
  for (int slot = 0; slot < 3; ++slot) {
    const SpaceCell& cell = board().SpaceCells[slot];
    ASSERT_TRUE(cell.Exist);
    const eng::Vec3 marker = board().SpaceOrgObj[slot]->position();
    // The stored position must follow the marker too, not only the tile's object, or a later glide
    // would aim at the old place.
    EXPECT_EQ(cell.Pos, marker);
    EXPECT_LT(glm::distance(cell.Cobj->position(), marker), 0.01f) << "slot " << slot;
  }
}
