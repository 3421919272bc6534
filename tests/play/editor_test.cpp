// The level editor in the real play scene over the real board, headless, with
// the working files in a folder of the test's own: a tap chooses a pile, a drag
// and the keys move and turn it, Undo takes moves back, Save writes what Load
// shows again, and the panel shows the verdict of the level tools.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <regex>
#include <thread>

#include "common/working_folder.h"
#include "game_fixture.h"
#include "levels/sight_model.h"
#include "play/level_editor.h"

namespace playtest {
namespace {

using test::WorkingFolder;

constexpr const char* kPanel = "UiPanel/MenuPanel/Canvas/EditorMode/";
const std::string kTerminator = "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";

eng::InputEvent KeyDown(eng::Key key) { return {.type = eng::InputEvent::Type::KeyDown, .key = key}; }
eng::InputEvent KeyUp(eng::Key key) { return {.type = eng::InputEvent::Type::KeyUp, .key = key}; }

class Editor : public GameFixture {
 protected:
  // Two piles clear of each other as the working files, and the editor open on them.
  void OpenEditor(const std::string& shapeText = Pile(21) + Pile(12)) {
    OpenEditorFiles(shapeText);
    RunToPlay();
    Frames(120);  // the camera settles on the first pile
  }
  void OpenEditorFiles(const std::string& shapeText, int secondLayout = 1) {
    WorkingFolder::Write(MakeCube::EditorLevelFile,
                         ShapeRecord(0, 10000) + ShapeRecord(secondLayout, 18000) + kTerminator);
    WorkingFolder::Write(MakeCube::EditorShapeFile, shapeText);
    PlayScript::EDITOR_MODE = true;
    OpenLevel(0, MakeCube::EditorLevel);
  }
  LevelEditor& editor() { return *play().Editor; }
  eng::GameObject* Anchor(int shape) { return engine->find("MjMastObj/PMjMast:" + std::to_string(shape)); }
  std::string Line(const char* name) { return TextOf(std::string(kPanel) + name); }

  // A point above the editor card where a pick meets a tile of `shape` first.
  std::optional<eng::Vec2> PointOn(int shape) {
    const eng::Camera* camera = play()._camPlayer;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
      const CCells& cell = board().Cells[j];
      if (cell.Sid != shape || !cell.Cobj) continue;
      const eng::Vec3 s = camera->worldToScreenPoint(cell.Cobj->position());
      if (s.z <= 0.0f || s.x < 20.0f || s.x > 520.0f || s.y < 340.0f || s.y > play().PanelLimitPos.y - 20.0f) continue;
      const auto hit = engine->physics().raycast(camera->screenPointToRay({s.x, s.y}), 2000.0f);
      if (hit && hit->object() == cell.Cobj) return eng::Vec2(s.x, s.y);
    }
    return std::nullopt;
  }
  void Choose(int shape) {
    const std::optional<eng::Vec2> at = PointOn(shape);
    ASSERT_TRUE(at) << "no tile of shape " << shape << " in sight";
    Tap(*at);
    Frames(2);
  }
  // A key with a modifier held round it, as a hand gives them.
  void KeyWith(eng::Key modifier, eng::Key key) {
    Step({KeyDown(modifier)});
    Key(key);
    Step({KeyUp(modifier)});
  }
  // The worker runs in real time: frames go on until its verdict is in, however long a loaded
  // machine takes (the test's own time-out is the bound).
  void WaitForTheVerdict() {
    while (!editor().Verdict() || editor().Appraising()) {
      engine->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  WorkingFolder folder;
};

TEST_F(Editor, OpensOnTheWorkingFilesAsLevelMinusOne) {
  OpenEditor();
  EXPECT_EQ(board().BuiltLevel(), MakeCube::EditorLevel);
  EXPECT_EQ(MakeCube::CardDefAmount, 33);
  EXPECT_EQ(TextOf("UiPanel/MenuPanel/Canvas/TextLevel"), "EDIT");
  EXPECT_EQ(Line("TextShape"), "Tap a pile to choose it");
}

TEST_F(Editor, ATapChoosesAPileThatGlowsAndTheCameraTurnsToItWithNothingTaken) {
  OpenEditor();
  ASSERT_EQ(MakeCube::TouchLocShape, 0);
  Choose(1);
  EXPECT_EQ(editor().Selected(), 1);
  EXPECT_EQ(MakeCube::TouchLocShape, 1);
  EXPECT_EQ(MakeCube::CardAmount, 33);
  EXPECT_EQ(TrayCount(), 0);
  EXPECT_EQ(Line("TextShape"), "Shape 1  ·  layout 1  ·  12 tiles");
  EXPECT_EQ(Line("TextPlace"), "Place   X 18000   Y 01000   Z 10000");
  EXPECT_EQ(Line("TextTurn"), "Turn    X 0000   Y 0000   Z 0000");
  int glowing = 0;
  for (int j = 0; j < MakeCube::CardDefAmount; ++j)
    if (board().Cells[j].Cobj->findChild("EditorTint")) glowing += board().Cells[j].Sid == 1 ? 1 : -100;
  EXPECT_EQ(glowing, 12);
  // A tap on the chosen pile again takes nothing either.
  Choose(1);
  EXPECT_EQ(MakeCube::CardAmount, 33);
  EXPECT_EQ(TrayCount(), 0);
}

TEST_F(Editor, KeysMoveAndTurnByTheFilesStepsAndSaveThenLoadShowsTheNewPlacement) {
  OpenEditor();
  Choose(0);
  const float distance = ProtectCameraFromWallClip::closestDistance1;
  Key(eng::Key::PageUp);                       // up 0.01
  KeyWith(eng::Key::Shift, eng::Key::PageUp);  // up 0.1
  Key(eng::Key::Y);                            // 90 degrees
  KeyWith(eng::Key::Ctrl, eng::Key::Y);        // 0.1 degree
  KeyWith(eng::Key::Shift, eng::Key::X);       // 15 degrees
  KeyWith(eng::Key::Alt, eng::Key::X);         // back 90: 285
  const eng::Vec3 before = Anchor(0)->localPosition();
  Key(eng::Key::Right);
  const eng::Vec3 moved = Anchor(0)->localPosition() - before;
  EXPECT_NEAR(std::abs(moved.x) + std::abs(moved.z), 0.01f, 1e-4f);
  EXPECT_EQ(moved.y, 0.0f);
  EXPECT_EQ(ProtectCameraFromWallClip::closestDistance1, distance);  // PageUp lifted the pile, no zoom

  const std::string place = MakeCube::PositionToString(Anchor(0)->localPosition());
  EXPECT_EQ(place.substr(6, 6), "01011,");
  EXPECT_EQ(Line("TextTurn"), "Turn    X 2850   Y 0901   Z 0000");
  EXPECT_EQ(Line("TextTitle"), "LEVEL EDITOR  ·  mjdefs_level.txt  ·  moved, not saved");
  TapUi(std::string(kPanel) + "ButtonSave");
  const std::string saved = WorkingFolder::Read(MakeCube::EditorLevelFile);
  EXPECT_EQ(saved, "\"001,000,000," + place + "2850,0901,0000,000,000,000,\"+\n"
                   "\"001,000,001,18000,01000,10000,0000,0000,0000,000,000,000,\"+\n"
                   "\"" + kTerminator + "\"+\n");
  EXPECT_EQ(Line("TextSave"), "Saved 2 shapes to mjdefs_level.txt.");
  EXPECT_EQ(Line("TextTitle"), "LEVEL EDITOR  ·  mjdefs_level.txt");

  Frames(40);  // the buttons' debounce
  TapUi(std::string(kPanel) + "ButtonLoad");
  Frames(2);
  RunToPlay();
  EXPECT_EQ(MakeCube::PositionToString(Anchor(0)->localPosition()), place);
  EXPECT_EQ(MakeCube::RotateToString(Anchor(0)->localEulerAngles()), "2850,0901,0000,");
  EXPECT_EQ(editor().UndoDepth(), 0);
}

TEST_F(Editor, ADragOnAPileMovesItOnTheGroundUnderThePointerAndADragOnEmptySpaceTurnsTheCamera) {
  OpenEditor();
  const std::optional<eng::Vec2> start = PointOn(0);
  ASSERT_TRUE(start);
  const auto grabbed = engine->physics().raycast(play()._camPlayer->screenPointToRay(*start), 2000.0f);
  ASSERT_TRUE(grabbed);
  const eng::Vec3 anchorBefore = Anchor(0)->localPosition();
  Step({Down(*start)});
  float turning = 0.0f;
  eng::Vec2 at = *start;
  for (int i = 0; i < 12; ++i) {
    at += eng::Vec2(5.0f, 2.0f);
    Step({Move(at)});
    turning += std::abs(FreeLookCam::RotXVal) + std::abs(FreeLookCam::RotYVal);
  }
  Step({Up(at)});
  Frames(1);
  EXPECT_EQ(turning, 0.0f);  // the pile moved, not the camera
  const eng::Vec3 after = Anchor(0)->localPosition();
  EXPECT_EQ(after.y, anchorBefore.y);
  EXPECT_GT(glm::distance(after, anchorBefore), 1.0f);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(after[k] * 100.0f, std::round(after[k] * 100.0f), 0.02f) << k;
  EXPECT_EQ(editor().Selected(), 0);
  EXPECT_EQ(MakeCube::CardAmount, 33);
  // The grabbed tile is still under the pointer where the drag ended (the camera held still meanwhile).
  const auto under = engine->physics().raycast(play()._camPlayer->screenPointToRay(at), 2000.0f);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->object(), grabbed->object());

  // Empty space at the top of the play area: the usual orbit, and the choice stays.
  eng::Vec2 sky{30.0f, play().PanelLimitPos.y - 30.0f};
  ASSERT_FALSE(engine->physics().raycast(play()._camPlayer->screenPointToRay(sky), 2000.0f));
  Step({Down(sky)});
  turning = 0.0f;
  for (int i = 0; i < 8; ++i) {
    sky += eng::Vec2(6.0f, 0.0f);
    Step({Move(sky)});
    turning += std::abs(FreeLookCam::RotXVal);
  }
  Step({Up(sky)});
  EXPECT_GT(turning, 0.0f);
  EXPECT_EQ(Anchor(0)->localPosition(), after);
  EXPECT_EQ(editor().Selected(), 0);
}

TEST_F(Editor, UndoTakesTheMovesBackOneByOne) {
  OpenEditor();
  Choose(1);
  const eng::Vec3 place = Anchor(1)->localPosition();
  const eng::Quat turn = Anchor(1)->localRotation();
  Key(eng::Key::PageUp);
  const eng::Vec3 raised = Anchor(1)->localPosition();
  Key(eng::Key::Z);
  ASSERT_EQ(editor().UndoDepth(), 2);
  Key(eng::Key::Backspace);
  EXPECT_EQ(Anchor(1)->localPosition(), raised);
  EXPECT_EQ(Anchor(1)->localRotation(), turn);
  TapUi(std::string(kPanel) + "ButtonUndo");
  EXPECT_EQ(Anchor(1)->localPosition(), place);
  EXPECT_EQ(editor().UndoDepth(), 0);
  Key(eng::Key::Backspace);  // nothing left: nothing happens
  EXPECT_EQ(Anchor(1)->localPosition(), place);
}

// A held key steps again after a pause; the whole hold is one move to undo.
TEST_F(Editor, AHeldKeyRepeatsAsOneMove) {
  OpenEditor();
  Choose(0);
  const float y = Anchor(0)->localPosition().y;
  Step({KeyDown(eng::Key::PageUp)});
  Frames(60);  // 0.4 s, then every 0.05 s: 13 steps in all
  Step({KeyUp(eng::Key::PageUp)});
  EXPECT_NEAR(Anchor(0)->localPosition().y - y, 0.13f, 0.011f);
  EXPECT_EQ(editor().UndoDepth(), 1);
}

TEST_F(Editor, AfterASaveThePanelShowsTheCheckersVerdictAndTheWinRate) {
  OpenEditor();
  WaitForTheVerdict();
  EXPECT_EQ(Line("TextVerdict").rfind("Level as loaded: check passed", 0), 0u) << Line("TextVerdict");
  Choose(1);
  Key(eng::Key::PageUp);
  TapUi(std::string(kPanel) + "ButtonSave");
  WaitForTheVerdict();
  EXPECT_EQ(editor().Verdict()->deals, LevelAppraisal::kDeals);
  EXPECT_TRUE(std::regex_match(Line("TextVerdict"),
                               std::regex("Saved level: check passed  ·  won [0-9]+ of 40 deals \\([0-9]+%\\)")))
      << Line("TextVerdict");
  EXPECT_EQ(Line("TextProblem"), "");
}

TEST_F(Editor, TheCheckersFirstProblemIsShownOnItsOwnLine) {
  OpenEditor(Pile(20) + Pile(12));
  WaitForTheVerdict();
  EXPECT_EQ(Line("TextVerdict").rfind("Level as loaded: 1 problem  ·  won ", 0), 0u) << Line("TextVerdict");
  EXPECT_EQ(Line("TextProblem"), "shape 0 has 20 tiles, not a multiple of 3");
}

TEST_F(Editor, ThePanelShowsTheLoadersErrorAndTheCheckerFindsItToo) {
  OpenEditorFiles(Pile(21) + Pile(12), 5);  // shape 1 names a layout the shape file lacks
  WaitForTheVerdict();
  Frames(1);
  EXPECT_EQ(Line("TextError"), "Out of range level.txt Line 1");
  EXPECT_EQ(Line("TextProblem"), "layout out of range in record 1");
}

TEST_F(Editor, APlaceBelowZeroIsRefusedOnThePanelAndTheFileKept) {
  OpenEditor();
  const std::string before = WorkingFolder::Read(MakeCube::EditorLevelFile);
  Choose(1);
  Anchor(1)->setLocalPosition({-0.5f, 10.0f, 100.0f});
  Frames(1);
  const eng::Color warned = engine->find(std::string(kPanel) + "TextPlace")->getComponent<eng::UiText>()->color;
  EXPECT_GT(warned.r, warned.g + 0.3f);  // the place reads red before the save is tried
  TapUi(std::string(kPanel) + "ButtonSave");
  EXPECT_EQ(Line("TextSave"), "Not saved: shape 1 at X -0.50. Move the pile to a positive place first.");
  EXPECT_EQ(WorkingFolder::Read(MakeCube::EditorLevelFile), before);
}

TEST_F(Editor, NoRecordUnlockLevelChoiceOrSavedGameIsKeptForTheEditorLevel) {
  OpenEditor();
  Key(eng::Key::Escape);
  EXPECT_EQ(TextOf("UiPanel/PausePanel/Canvas/TextNote"),
            "Leaving keeps no game here: only the\neditor's Save writes the level file.");
  Key(eng::Key::Escape);
  play().WriteRecord(0, MakeCube::EditorLevel, 500);
  TapUi("UiPanel/MenuPanel/Canvas/ButtonExit");
  Frames(3);
  EXPECT_EQ(engine->sceneName(), "LevelChallenge");
  for (const char* key : {"RecordBest0_-1", "RecordCount0_-1", "RunMaxLevel", "RecordLastCheck", "CurrentLevel0",
                          "SelPage0", "RecordDateYY0", "RecordProgressVal4"})
    EXPECT_FALSE(engine->prefs().hasKey(key)) << key;
}

// The verdict comes from the level tools' own checker and solver, on a thread of its own.
TEST(LevelAppraisalTest, JudgesTheTextsAndHandsOnlyTheLastRunsVerdictOut) {
  const std::string level = ShapeRecord(0, 10000) + ShapeRecord(1, 18000) + kTerminator;
  const LevelAppraisal::Verdict now = LevelAppraisal::Appraise(level, Pile(21) + Pile(12));
  EXPECT_TRUE(now.problems.empty());
  EXPECT_EQ(now.tiles, 33);
  EXPECT_EQ(now.shapes, 2);
  EXPECT_EQ(now.deals, LevelAppraisal::kDeals);
  EXPECT_EQ(LevelAppraisal::Appraise(level, Pile(21) + Pile(12)).wins, now.wins);  // the same games every time

  LevelAppraisal appraisal;
  appraisal.Start(level, Pile(300) + Pile(300));
  appraisal.Start(level, Pile(6) + Pile(9));  // the first run is dropped
  while (appraisal.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::optional<LevelAppraisal::Verdict> verdict = appraisal.Take();
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->tiles, 15);
  EXPECT_FALSE(appraisal.Take());  // handed out once
}

// The work stops at the checkpoint that asks: the size check, the checker, the
// layout, each camera pose of the solver's sight model, each deal. Two piles of
// 21 and 12 tiles: 4 steps, the poses round each pile and at the far end, 40 deals.
TEST(LevelAppraisalTest, AStopEndsTheWorkAtTheCheckpointThatAsked) {
  const std::string level = ShapeRecord(0, 10000) + ShapeRecord(1, 18000) + kTerminator;
  const std::string shapes = Pile(21) + Pile(12);
  const int kFirstDeal = 4 + 2 * levels::SightModel::PosesPerPile() + levels::SightModel::kYawSteps + 1;
  for (int stopAt : {1, 2, 3, 4, 5, 20, kFirstDeal - 1, kFirstDeal, kFirstDeal + 22, kFirstDeal + 39}) {
    SCOPED_TRACE("stopped at checkpoint " + std::to_string(stopAt));
    int asked = 0;
    const LevelAppraisal::Verdict verdict = LevelAppraisal::Appraise(level, shapes, [&] { return ++asked >= stopAt; });
    EXPECT_EQ(asked, stopAt) << "work went on after the stop";
    EXPECT_TRUE(verdict.cutShort);
    EXPECT_EQ(verdict.deals, std::max(0, stopAt - kFirstDeal));
  }
  int asked = 0;
  const LevelAppraisal::Verdict whole = LevelAppraisal::Appraise(level, shapes, [&] { return ++asked < 0; });
  EXPECT_EQ(asked, kFirstDeal + LevelAppraisal::kDeals - 1);
  EXPECT_FALSE(whole.cutShort);
  EXPECT_EQ(whole.deals, LevelAppraisal::kDeals);
}

// Going away mid-run (here, while the solver builds its sight model) stops the
// work at the next checkpoint and waits for the thread; nothing runs after.
TEST(LevelAppraisalTest, GoingAwayMidRunStopsTheWork) {
  std::atomic<int> checkpoints{0};
  std::promise<void> held;
  auto appraisal = std::make_unique<LevelAppraisal>([&](const std::function<bool()>& stopped) {
    if (++checkpoints != 10) return;
    held.set_value();
    while (!stopped()) std::this_thread::yield();
  });
  appraisal->Start(ShapeRecord(0, 10000) + ShapeRecord(1, 18000) + kTerminator, Pile(150) + Pile(150));
  ASSERT_EQ(held.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_TRUE(appraisal->Running());
  appraisal.reset();
  EXPECT_EQ(checkpoints, 10) << "the work went on after it was stopped";
}

std::string Records(int shapes, int layout) {
  std::string level;
  for (int s = 0; s < shapes; ++s) level += ShapeRecord(layout, 10000 + (s % 5) * 3000);
  return level + kTerminator;
}

// A tile record at X, Y, Z in the shape text's hundredths.
std::string TileAt(int x, int y, int z) {
  char record[96];
  std::snprintf(record, sizeof record, "0,0,0,%05d,%05d,%05d,0000,0000,0000*", x, y, z);
  return record;
}

struct TooBig {
  const char* what;
  std::string level, shapes;
  const char* problem;
};

// Beyond what the board holds, the check refuses before it builds anything:
// such pairs of a few KB once took minutes and gigabytes.
TEST(LevelAppraisalTest, ALevelBeyondTheBoardIsRefusedBeforeAnythingIsBuilt) {
  std::string open = Pile(39);
  open.resize(open.size() - 2);  // its layout left open for one tile more
  std::string flat;  // 450 tiles in one layer: about 16 KB of shape text with the level
  for (int k = 0; k < 450; ++k) flat += TileAt(1000 + (k % 30) * 1890, 1000, 1000 + (k / 30) * 1890);
  const TooBig cases[] = {
      {"ManyCopiesOfABigPile", Records(40, 0), flat + "z", "too big to check: 18000 tiles, the board holds 1000"},
      {"MorePilesThanAnchors", Records(120, 0), Pile(3), "too big to check: 120 piles, the board holds 50"},
      {"ATileFarOut", Records(1, 0), open + TileAt(10000, 1000000000, 10000) + "z",
       "too big to check: a tile of shape 0 stands 9999990.00 from its pile's origin, more than 300.00"},
      {"APileFarOut", "001,000,000,99999999,01000,10000,0000,0000,0000,000,000,000," + kTerminator, Pile(3),
       "too big to check: shape 0 stands at 1000000.00, farther out than 999.99"},
  };
  for (const TooBig& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelAppraisal::Verdict verdict = LevelAppraisal::Appraise(c.level, c.shapes);
    ASSERT_EQ(verdict.problems.size(), 1u) << verdict.tiles << " tiles, " << verdict.shapes << " shapes";
    EXPECT_EQ(verdict.problems[0], c.problem);
    EXPECT_EQ(verdict.deals, 0);
  }
  EXPECT_GE(Records(40, 0).size() + flat.size(), 16000u);
}

}  // namespace
}  // namespace playtest
