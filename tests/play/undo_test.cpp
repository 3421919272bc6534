// Undo with the real board and the real scenes: the tile that came into the
// tray last goes back onto its pile, a matched one is refused, three a level,
// and the allowance and the order of the takes survive a saved game.
#include <map>

#include "game_fixture.h"

namespace playtest {
namespace {

constexpr const char* kUndo = "UiPanel/MenuPanel/Canvas/ButtonUndo";
constexpr const char* kUndoCount = "UiPanel/MenuPanel/Canvas/ButtonUndo/Text/Text";
constexpr const char* kMessage = "UiPanel/MenuPanel/Canvas/TextMessage";

class Undo : public GameFixture {
 protected:
  // Taps tile `tile` where it shows, and lets it settle in the tray.
  void Take(int tile) {
    const eng::Camera* camera = play()._camPlayer;
    const eng::Vec3 s = camera->worldToScreenPoint(board().Cells[tile].Cobj->position());
    const auto hit = engine->physics().raycast(camera->screenPointToRay({s.x, s.y}), 2000.0f);
    ASSERT_TRUE(hit && hit->object() == board().Cells[tile].Cobj) << "tile " << tile << " is covered";
    const int before = TrayCount();
    Tap({s.x, s.y});
    ASSERT_EQ(TrayCount(), before + 1) << "tile " << tile << " was not taken";
    Settle();
  }
  void PressUndo() {
    TapUi(kUndo);
    Settle();
  }
  // Every move and shrink has ended and input is open again.
  void Settle() {
    Frames(30);
    ASSERT_TRUE(FramesUntil([&] { return InputOpen(); }, 300));
  }
  // Three takeable tiles of one face, and one of another face.
  struct Picks {
    std::vector<int> triple;
    int other = -1;
  };
  Picks ChoosePicks() {
    std::map<int, std::vector<int>> byFace;
    for (int tile : board().TakeableTiles()) byFace[board().Cells[tile].Type].push_back(tile);
    Picks picks;
    for (const auto& [face, tiles] : byFace)
      if (tiles.size() >= 3 && picks.triple.empty()) picks.triple.assign(tiles.begin(), tiles.begin() + 3);
    for (const auto& [face, tiles] : byFace)
      if (picks.other < 0 && (picks.triple.empty() || face != board().Cells[picks.triple[0]].Type))
        picks.other = tiles.front();
    return picks;
  }
  // The tile stands on its pile where the level puts it, under its own name, and takes a pick.
  void ExpectOnItsPile(int tile, int face) {
    const CCells& cell = board().Cells[tile];
    EXPECT_EQ(cell.Idx, tile);
    EXPECT_EQ(cell.Type, face);
    ASSERT_NE(cell.Cobj, nullptr);
    EXPECT_EQ(cell.Cobj->name(), "MJ:" + std::to_string(cell.Sid) + ":" + std::to_string(tile) + ":" + std::to_string(face));
    EXPECT_LT(glm::distance(cell.Cobj->position(), board().MjMastObj[cell.Sid]->transformPoint(cell.OrgPos)), 0.01f);
    // Grown back to the size of the tiles around it.
    for (int other = 0; other < MakeCube::CardDefAmount; ++other)
      if (other != tile && board().Cells[other].Idx >= 0) {
        EXPECT_NEAR(cell.Cobj->localScale().x, board().Cells[other].Cobj->localScale().x, 1e-3f);
        break;
      }
  }
};

TEST_F(Undo, TheLastTileGoesBackOntoItsPileAndCanBeTakenAgain) {
  OpenLevel();
  RunToPlay();
  const int cards = MakeCube::CardAmount;
  const int first = ChoosePicks().other, second = ChoosePicks().triple.at(0);
  const int face = board().Cells[second].Type;
  Take(first);
  Take(second);
  EXPECT_EQ(TextOf(kUndoCount), "3");
  PressUndo();
  EXPECT_EQ(TrayCount(), 1);
  EXPECT_EQ(TrayFaces(), std::vector<int>{board().Cells[first].Type});
  ExpectOnItsPile(second, face);
  EXPECT_EQ(MakeCube::CardAmount, cards);
  EXPECT_EQ(MakeCube::TakenAmount, 1);
  EXPECT_EQ(PlayScript::UndoCount, 2);
  EXPECT_EQ(TextOf(kUndoCount), "2");
  EXPECT_TRUE(engine->log().contains("UndoTake " + std::to_string(second)));
  // The one before it comes back too, and the first goes into the tray again at a tap.
  PressUndo();
  EXPECT_EQ(TrayCount(), 0);
  Take(first);
  EXPECT_EQ(TrayCount(), 1);
}

TEST_F(Undo, AMatchedTileIsRefusedWithAMessage) {
  OpenLevel();
  RunToPlay();
  const Picks picks = ChoosePicks();
  ASSERT_EQ(picks.triple.size(), 3u) << "no three takeable tiles of one face";
  for (int tile : picks.triple) Take(tile);
  Frames(90);  // the tray check and the match
  ASSERT_EQ(PlayScript::CurrentScore, 10);
  ASSERT_EQ(TrayCount(), 0);
  PressUndo();
  EXPECT_EQ(TrayCount(), 0);
  EXPECT_EQ(board().Cells[picks.triple[2]].Idx, -1);
  EXPECT_EQ(PlayScript::UndoCount, 3);
  EXPECT_EQ(TextOf(kMessage), "Nothing to undo:\nmatched tiles stay matched.");
}

TEST_F(Undo, ThreeALevelAndThenNoMore) {
  OpenLevel();
  RunToPlay();
  const int tile = ChoosePicks().other;
  for (int round = 0; round < 3; ++round) {
    Take(tile);
    PressUndo();
    EXPECT_EQ(PlayScript::UndoCount, 2 - round);
  }
  EXPECT_EQ(TextOf(kUndoCount), "0");
  Take(tile);
  PressUndo();
  EXPECT_EQ(TrayCount(), 1);
  EXPECT_EQ(board().Cells[tile].Idx, -1);
  EXPECT_EQ(TextOf(kMessage), "No undo left in this level.");
}

// Leaves the level through Exit and opens the newest saved game again in a new run of the program.
class UndoSaved : public Undo {
 protected:
  void LeaveAndResume(const std::function<void(eng::IPrefs&)>& betweenRuns = {}) {
    TapUi("UiPanel/MenuPanel/Canvas/ButtonExit");
    Frames(2);
    ASSERT_EQ(engine->sceneName(), "Menu");
    if (betweenRuns) betweenRuns(engine->prefs());
    engine.reset();
    ResetAllStatics();
    CreateEngine(file.open());
    engine->loadScene("Menu");
    Frames(2);
    TapUi("MenuGroup/Canvas/PbContinue");
    Frames(40);
    TapUi("MenuGroup/Canvas/Progress/PbProgress0");
    ASSERT_EQ(engine->sceneName(), "MainGame");
    RunToPlay();
    Settle();
  }
  PrefsFile file;
};

TEST_F(UndoSaved, TheAllowanceAndTheTakesComeBackWithTheGame) {
  CreateEngine(file.open());
  OpenLevel();
  RunToPlay();
  const Picks picks = ChoosePicks();
  const int a = picks.other, b = picks.triple.at(0), c = picks.triple.at(1);
  const int faceA = board().Cells[a].Type, faceC = board().Cells[c].Type;
  Take(a);
  Take(b);
  PressUndo();  // b back: two left
  Take(c);
  LeaveAndResume([&](eng::IPrefs& prefs) {
    const std::string slot = std::to_string(prefs.getInt("RecordLastCheck") - 90);
    EXPECT_EQ(prefs.getInt("RecordUndoCount" + slot), 2);
    EXPECT_EQ(prefs.getString("RecordTakenOrder" + slot), std::to_string(a) + "," + std::to_string(c));
    EXPECT_EQ(prefs.getString("RecordTrayTiles" + slot), std::to_string(a) + "," + std::to_string(c));
  });
  EXPECT_EQ(PlayScript::UndoCount, 2);
  EXPECT_EQ(TrayFaces(), (std::vector<int>{faceA, faceC}));
  PressUndo();
  ExpectOnItsPile(c, faceC);
  EXPECT_EQ(TrayFaces(), std::vector<int>{faceA});
  PressUndo();
  ExpectOnItsPile(a, faceA);
  EXPECT_EQ(TrayCount(), 0);
  EXPECT_EQ(PlayScript::UndoCount, 0);
}

TEST_F(UndoSaved, AGameSavedBeforeUndoStillLoadsWithTheWholeAllowance) {
  CreateEngine(file.open());
  OpenLevel();
  RunToPlay();
  const Picks picks = ChoosePicks();
  Take(picks.other);
  Take(picks.triple.at(0));
  const std::vector<int> tray = TrayFaces();
  LeaveAndResume([](eng::IPrefs& prefs) {
    const std::string slot = std::to_string(prefs.getInt("RecordLastCheck") - 90);
    for (const char* key : {"RecordUndoCount", "RecordTakenOrder", "RecordTrayTiles"}) prefs.deleteKey(key + slot);
    prefs.commit();
  });
  EXPECT_EQ(TrayFaces(), tray);
  EXPECT_EQ(PlayScript::UndoCount, 3);
  PressUndo();
  EXPECT_EQ(TrayFaces(), tray);
  EXPECT_EQ(TextOf(kMessage), "Nothing to undo:\nmatched tiles stay matched.");
}

}  // namespace
}  // namespace playtest
