// The saved game: the slot a save goes to, the encoding of its keys, pauses
// and exits, and a save followed by a resume through a real preference file.
#include "board_fixture.h"
#include "common/prefs_file.h"
#include "engine/prefs/sqlite_prefs.h"

using namespace board_test;

namespace {

// Saves a game through pause, exit, quit or a direct WriteProgress call, then inspects the
// preference keys or resumes from them. A save picks a slot and writes one character per tile and
// per tray place; a resume reads those characters from static MakeCube buffers, which must be
// filled before StartContinue is sent. Because the exit request, slot choice and tile count are
// statics that outlive a scene, several tests check that a stale value does no harm. The face
// codes here are stored as '0' plus the value, so B, 17, becomes 'A'.
constexpr int A = 1, B = 17, C = 33, D = 49;

// What the play controller does before it asks the board to resume slot `slot`.
void ReadSlotLikeThePlayController(eng::IPrefs& prefs, int slot) {
  const std::string s = std::to_string(slot);
  MenuScript::SelProgress = slot;
  PlayScript::CurrentScore = prefs.getInt("RecordLastScore" + s);
  PlayScript::HintCount = prefs.getInt("RecordHintCount" + s);
  PlayScript::ReshuffleCount = prefs.getInt("RecordReshuffleCount" + s);
  MenuScript::SelLevelB = prefs.getInt("RecordSelLevel" + s);
  MenuScript::SelDiff = prefs.getInt("RecordSelDiff" + s);
  // The board takes its tiles and tray from these static buffers, so both records must be copied
  // before StartContinue. The copy has no bounds check: each buffer must hold its whole record,
  // 2570 characters for the tiles.
  const std::string val = prefs.getString("RecordProgressVal" + s);
  std::copy(val.begin(), val.end(), MakeCube::RemarkCubeExistVal);
  const std::string tray = prefs.getString("RemarkSpaceTabBuf" + s);
  std::copy(tray.begin(), tray.end(), MakeCube::RemarkSpaceTabBuf);
}

class SavedGame : public BoardFixture {
 protected:
  // A resume from buffers filled by hand: `board` one character per tile, `tray` six characters.
  void Resume(const std::string& boardRecord, const std::string& tray) {
    // The last-save key holds 90 plus the slot number, so 90 goes with slot 0 below.
    engine->prefs().setInt("RecordLastCheck", 90);
    MenuScript::SelProgress = 0;
    // Only as many characters as the record has are written; whatever stood further on in the
    // buffer remains.
    std::copy(boardRecord.begin(), boardRecord.end(), MakeCube::RemarkCubeExistVal);
    std::copy(tray.begin(), tray.end(), MakeCube::RemarkSpaceTabBuf);
    Send("StartContinue", 0);
  }
  // Compares whole lines, so counting "WriteProgress" leaves out "WriteProgressStart " and other
  // lines that merely begin with it.
  int Lines(const std::string& text) {
    int n = 0;
    for (const std::string& line : engine->log().history()) n += line == text ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(SavedGame, ASaveAndAResumeRestoreTilesTrayScoreAndCounts) {
  PrefsFile file;
  AddShapes({6, 3});
  std::vector<int> faces;
  {
    Boot(file.open());
    MenuScript::MinProgressIdx = 2;
    Send("Start0", 0);
    SetFaces({A, A, A, B, C, C, D, D, D});
    // The three A match and score 10. The B and C picked next stay in the tray, leaving four of
    // nine tiles on the board.
    for (int t : {0, 1, 2}) Pick(0, t);
    Seconds(1.0f);
    for (int t : {3, 4}) Pick(0, t);
    PlayScript::HintCount = 4;
    PlayScript::ReshuffleCount = 2;
    for (int j = 0; j < 9; ++j) faces.push_back(board().Cells[j].Type);
    MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
    Frames(1);
    EXPECT_TRUE(engine->log().contains("WriteProgressStart "));
    EXPECT_TRUE(engine->log().contains("WriteProgressWriteProgress 2 2"));
    // The first engine must be gone before the file is opened again, so that the resume reads what
    // was really stored.
    engine.reset();
  }
  SetUp();
  std::unique_ptr<eng::IPrefs> prefs = file.open();
  EXPECT_EQ(prefs->getInt("RecordLastCheck"), 92);
  EXPECT_EQ(prefs->getInt("RecordDateYY2"), 2024);
  ReadSlotLikeThePlayController(*prefs, 2);
  Boot(std::move(prefs));
  Send("StartContinue", 0);
  EXPECT_TRUE(engine->log().contains("StartContinue  0"));
  EXPECT_EQ(PlayScript::CurrentScore, 10);
  EXPECT_EQ(PlayScript::HintCount, 4);
  EXPECT_EQ(PlayScript::ReshuffleCount, 2);
  EXPECT_EQ(MakeCube::CardDefAmount, 9);
  // Tray tiles still count: four on the board plus two in the tray.
  EXPECT_EQ(MakeCube::CardAmount, 6);
  EXPECT_EQ(TrayFaces(), (std::vector<int>{B, C}));
  for (int j = 0; j < 9; ++j) {
    const bool onBoard = j >= 5;
    EXPECT_EQ(board().Cells[j].Idx >= 0, onBoard) << j;
    if (onBoard) {
      EXPECT_EQ(board().Cells[j].Type, faces[j]) << j;
    }
  }
  EXPECT_EQ(MakeCube::TouchLocShape, 0);
  Seconds(1.0f);
  EXPECT_EQ(TrayFaces(), (std::vector<int>{B, C}));
  // Of shape 0 only tile 5 is left. The objects of the five taken tiles must have been removed,
  // not just marked as gone.
  EXPECT_EQ(engine->find("MjMastObj/PMjMast:0")->childCount(), 1);
}

TEST_F(SavedGame, ASaveGoesToTheGamesSlotOrTheOneTheListChose) {
  struct Case {
    // A slot already chosen wins, as 3 does over 0. Without one the save uses MinProgressIdx, and
    // when that is -1 as well it falls back to slot 4. The slot is written back to SelProgress, so
    // later saves stay with it.
    int selProgress, minProgress, slot;
  } cases[] = {{-1, 2, 2}, {-1, -1, 4}, {3, 0, 3}};
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddShapes({3});
    Boot();
    Send("Start0", 0);
    MenuScript::SelProgress = c.selProgress;
    MenuScript::MinProgressIdx = c.minProgress;
    board().WriteProgress();
    EXPECT_EQ(engine->prefs().getInt("RecordLastCheck"), 90 + c.slot);
    EXPECT_EQ(MenuScript::SelProgress, c.slot);
    EXPECT_EQ(engine->prefs().getInt("RecordTimeSS" + std::to_string(c.slot)), 12);
    EXPECT_TRUE(MakeCube::CheckedProgressFlag);
  }
}

TEST_F(SavedGame, EveryEntryIsOneCharacterOfZeroPlusTheValue) {
  // Ninety tiles in four shapes: 0 to 2, 3 to 5, 6 alone, and 7 to 89. Tile 7 therefore has shape
  // number 3.
  AddShapes({3, 3, 1, 83});
  Boot();
  Send("Start0", 0);
  SetFaces({5, 5, 18, 40});
  for (int t : {0, 1, 2}) Pick(0, t);
  // The first pick only switches to shape 1; the second takes the tile.
  Pick(1, 3);
  Pick(1, 3);
  board().Cells[7].Type = 17;
  MenuScript::SelProgress = 1;
  board().WriteProgress();
  eng::IPrefs& prefs = engine->prefs();
  // Faces 5, 5, 18 and 40 become '5', '5', 'B' and 'X', since '0' is 48 and 48 + 18 is 66. Empty
  // places are '0'.
  EXPECT_EQ(prefs.getString("RemarkSpaceTabBuf1"), "55BX00");
  const std::string val = prefs.getString("RecordProgressVal1");
  const std::string sid = prefs.getString("RecordProgressSid1");
  // The record has a fixed length whatever the board size; entries from 90 on are filled with '0'.
  ASSERT_EQ(val.size(), 2570u);
  EXPECT_EQ(val[7], 'A');
  EXPECT_EQ(sid[7], '3');
  EXPECT_EQ(val.substr(0, 4), "0000");  // taken into the tray: recorded only there
  EXPECT_EQ(val.find_first_not_of('0', 90), std::string::npos);
  EXPECT_EQ(prefs.getString("RecordProgressTab1").size(), 2570u);
}

TEST_F(SavedGame, OnlyTheFirstPauseSavesAndTheExitSavesAgain) {
  AddShapes({3});
  Boot();
  Send("Start0", 0);
  Pick(0, 0);
  engine->setPaused(true);
  engine->setPaused(false);
  EXPECT_EQ(Lines("WriteProgress"), 1);
  EXPECT_EQ(Lines("OnApplicationPause   ..................."), 1);
  MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
  Frames(1);
  EXPECT_EQ(Lines("WriteProgress"), 2);
}

TEST_F(SavedGame, APauseAfterALossClearsTheSlotAndSavesNothing) {
  AddShapes({3});
  Boot();
  Send("Start0", 0);
  MenuScript::SelProgress = 1;
  MenuScript::SelContinue = true;
  engine->prefs().setInt("RecordDateYY1", 2024);
  PlayScript::GameOverType = 9;
  engine->setPaused(true);
  // A year of 0 is how the cleared slot shows here.
  EXPECT_EQ(engine->prefs().getInt("RecordDateYY1"), 0);
  EXPECT_FALSE(MenuScript::SelContinue);
  EXPECT_EQ(Lines("WriteProgress"), 0);
}

TEST_F(SavedGame, AnExitAfterTheEndSavesNothingAndGoesToTheLevelSelection) {
  AddShapes({3});
  Boot();
  engine->registerScene("LevelChallenge", [](eng::Scene& s) { s.create("Levels"); });
  Send("Start0", 0);
  MenuScript::SelContinue = true;
  PlayScript::GameOverType = 1;
  MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
  Frames(1);
  EXPECT_FALSE(MenuScript::SelContinue);
  EXPECT_EQ(Lines("WriteProgress"), 0);
  // The exit request is still handled, and logged, but with the game over no save follows and the
  // level selection loads.
  EXPECT_TRUE(engine->log().contains("WriteProgressStart "));
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
}

TEST_F(SavedGame, APauseBeforeThisScenesBoardIsBuiltKeepsNothing) {
  AddShapes({6});
  Boot();
  MakeCube::CardAmount = 40;  // the last level's count, still standing
  engine->setPaused(true);
  engine->setPaused(false);
  EXPECT_EQ(Lines("WriteProgress"), 0);
  EXPECT_FALSE(engine->prefs().hasKey("RecordLastCheck"));
  Send("Start0", 0);
  Pick(0, 0);
  engine->setPaused(true);
  EXPECT_EQ(Lines("WriteProgress"), 1);
  const std::string saved = engine->prefs().getString("RecordProgressVal0");
  EXPECT_EQ(saved[0], '0') << "the tile taken";
  EXPECT_EQ(saved.find_first_of('0', 1), 6u) << "the six tiles of this board, not the last level's forty";
}

// A game no tile has left is the level as it opens: keeping it would only take a slot, or
// replace a real game in one.
TEST_F(SavedGame, AGameNoTileHasLeftIsNeverSaved) {
  AddShapes({6});
  Boot();
  engine->registerScene("Menu", [](eng::Scene& s) { s.create("MenuRoot"); });
  engine->prefs().setInt("RecordDateYY0", 2025);
  engine->prefs().setInt("RecordSelLevel0", 7);
  Send("Start0", 0);
  engine->setPaused(true);
  engine->setPaused(false);
  MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu") << "an unfinished level is left to the menu all the same";
  EXPECT_EQ(Lines("WriteProgress"), 0);
  engine->loadScene("BoardTest");
  Frames(1);
  Send("Start0", 0);
  Pick(0, 0);
  Send("UndoTake", 0);
  engine->shutdown();
  EXPECT_EQ(Lines("WriteProgress"), 0) << "every tile taken is back on the board";
  EXPECT_FALSE(engine->prefs().hasKey("RecordLastCheck"));
  EXPECT_EQ(engine->prefs().getInt("RecordSelLevel0"), 7);
}

TEST_F(SavedGame, QuittingMidLevelKeepsTheGameAsLeavingDoes) {
  struct Case {
    int gameOver;
    bool kept;
  } cases[] = {{0, true}, {1, false}, {9, false}};
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddShapes({6});
    Boot();
    Send("Start0", 0);
    Pick(0, 0);
    engine->setPaused(true);  // a focus loss first: the quit saves all the same
    PlayScript::GameOverType = c.gameOver;
    // Taken after the pause has saved, so the difference counts only what the quit writes.
    const int before = Lines("WriteProgress");
    engine->shutdown();
    EXPECT_TRUE(engine->log().contains("OnApplicationQuit   ..................."));
    EXPECT_EQ(Lines("WriteProgress") - before, c.kept ? 1 : 0) << c.gameOver;
    if (c.kept) {
      // A taken tile keeps its face in Type, so it can still be compared with the tray record.
      EXPECT_EQ(engine->prefs().getString("RemarkSpaceTabBuf0")[0], '0' + board().Cells[0].Type);
    }
  }
}

namespace {

// Leaves the level the way the play controller's exit does: the request and the scene load in one update.
class Exiter : public eng::Behaviour {
 public:
  bool fire = false;
  void Update() override {
    if (!fire) return;
    // Cleared first, so the exit is requested once and not in every later update.
    fire = false;
    MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
    engine().loadScene("Menu");
  }
};

}  // namespace

TEST_F(SavedGame, AnExitRequestedThisFrameIsSavedBeforeTheSceneGoes) {
  AddShapes({3});
  Boot();
  engine->registerScene("Menu", [](eng::Scene& s) { s.create("MenuRoot"); });
  Send("Start0", 0);
  Pick(0, 0);
  Exiter* exiter = engine->scene().create("Exit")->addComponent<Exiter>();
  exiter->fire = true;
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(Lines("WriteProgress"), 1);
  EXPECT_EQ(MakeCube::RunStatus, 0);
}

TEST_F(SavedGame, APendingExitRequestIsNotCarriedIntoTheNextPlayScene) {
  AddShapes({3});
  Boot();
  // RunStatus is static and survives the scene load. Left standing, it would make the new scene
  // leave at once, so it has to be back at 0 with no exit logged.
  MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
  engine->loadScene("BoardTest");
  Frames(1);
  EXPECT_EQ(MakeCube::RunStatus, 0);
  EXPECT_FALSE(engine->log().contains("WriteProgressStart "));
}

TEST_F(SavedGame, DamagedEntriesReadAsGoneTilesAndEmptySlots) {
  AddShapes({6});
  Boot();
  std::string record = "1#";
  // The zero character is appended by itself because a string literal would end there.
  record += '\0';
  record += "zA1";
  std::string tray = "A#";
  tray += '\0';
  tray += "h00";
  Resume(record, tray);
  // '#' decodes to 35 - 48 = -13, the zero character to -48 and 'z' to 74, none of them a face
  // code. '1' and 'A' give 1 and 17 and survive. In the tray 'h' gives 56 and is dropped too, so
  // the count is three tiles plus one.
  const bool onBoard[] = {true, false, false, false, true, true};
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(board().Cells[j].Idx >= 0, onBoard[j]) << j;
    if (onBoard[j]) {
      EXPECT_TRUE(MakeCube::IsFaceCode(board().Cells[j].Type)) << j;
    } else {
      EXPECT_EQ(board().Cells[j].Type, -1) << j;
      // Its object goes at the end of the frame, and the board keeps nothing of it.
      EXPECT_EQ(board().Cells[j].Cobj, nullptr) << j;
      EXPECT_EQ(board().Cells[j].StatusScipt, nullptr) << j;
      EXPECT_EQ(board().PathScripts[j], nullptr) << j;
    }
  }
  EXPECT_EQ(TrayFaces(), (std::vector<int>{B}));
  EXPECT_EQ(MakeCube::CardAmount, 4);
}

TEST_F(SavedGame, OneTrayTileAndFortyOneOnTheBoard) {
  AddShapes({42});
  Boot();
  Resume("0" + std::string(41, '1'), "A00000");
  EXPECT_EQ(MakeCube::CardAmount, 42);
  EXPECT_EQ(TrayFaces(), (std::vector<int>{B}));
  // A single restored tray tile must not start the wait for a match check.
  EXPECT_EQ(board().SpaceCellsProcTime, 0.0f);
}

TEST_F(SavedGame, AResumeOpensOnAShapeThatStillHasTilesEvenTheLast) {
  struct Case {
    std::string record;
    // The lowest shape with a tile left is opened, including the last one; an empty record falls
    // back to shape 0.
    int shape;
  } cases[] = {{"000000111", 2}, {"000111000", 1}, {"111000111", 0}, {"000000000", 0}};
  for (const auto& c : cases) {
    SetUp();
    texts.clear();
    AddShapes({3, 3, 3});
    Boot();
    Resume(c.record, "000000");
    EXPECT_EQ(MakeCube::TouchLocShape, c.shape) << c.record;
    EXPECT_EQ(board().TouchLocShapeo, c.shape) << c.record;
    if (c.record != "000000000") {
      // Tile 3 * shape + 2 is the last of its shape. Its record '1' is face 1, so it must be
      // painted face up.
      EXPECT_EQ(FaceMaterial(3 * c.shape + 2), "Cells/Material/Normal/Mahjong/mjpng_w1") << c.record;
    }
  }
}
