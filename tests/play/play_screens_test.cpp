// The play screen in a real window under Xvfb: during play, at a win, at a
// loss, paused and asking before a restart or a save over the oldest game,
// played by the autoplayer and by keys and taps through scripted input. The
// pictures are kept in the working folder for a look, and checked for what each
// must show.
#include <chrono>
#include <utility>
#include <thread>

#include "board/takeable_shade.h"
#include "board/tile_sight.h"
#include "common/frame_stepping.h"
#include "common/screen_luma.h"
#include "common/working_folder.h"
#include "engine/platform/window.h"
#include "play/autoplayer.h"
#include "play/first_play_guide.h"
#include "play/level_editor.h"
#include "near_the_end.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {
namespace {

using screentest::ColourAround;
using screentest::LumaOf;

class PlayScreens : public testkit::FrameStepping {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override {
    engine.reset();  // before its store's folder goes
    ResetAllStatics();
  }

  // A window (540 × 960 unless told) with the GL renderer, fed by scripted input and a fixed clock.
  bool OpenWindow(const std::string& language = "English", eng::Vec2 size = {540.0f, 960.0f},
                  std::unique_ptr<eng::IPrefs> prefs = nullptr) {
    eng::EngineServices services;
    services.prefs = std::move(prefs);
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.language = language;
    services.assetDir = TRIPILE_ASSET_DIR;
    StartScript::LangZhFlag = StartScript::IsChineseLanguage(language);
    auto window = eng::SdlWindow::open("Tripile play screens", static_cast<int>(size.x), static_cast<int>(size.y),
                                       *services.log);
    if (!window) return false;
    auto renderer = eng::GlRenderer::create(*services.log, *window, {.keepsFrames = true});
    if (!renderer) return false;
    services.renderer = std::move(renderer);
    services.window = std::move(window);
    engine = std::make_unique<eng::Engine>(std::move(services));
    RegisterGame(*engine);
    RegisterTestLevel(*engine);
    // The first-play guide has a picture of its own; the others show the game beneath it.
    engine->prefs().setInt(FirstPlayGuide::kKey, guide ? 0 : 1);
    return true;
  }
  // The window and the test level played by the autoplayer with `policy`.
  bool Open(Autoplayer::Policy policy, const std::string& language = "English", eng::Vec2 size = {540.0f, 960.0f},
            std::unique_ptr<eng::IPrefs> prefs = nullptr) {
    if (!OpenWindow(language, size, std::move(prefs))) return false;
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    player = driver->addComponent<Autoplayer>(7, std::move(policy));
    engine->loadScene("MainGame");
    return true;
  }
  // As Open, on the test level saved (headless) just before `nearTheEnd` held: only the last
  // moves are drawn.
  bool OpenNearTheEnd(Autoplayer::Policy policy, const std::function<bool(const MakeCube&)>& nearTheEnd) {
    SaveNearTheEnd(saved, policy, true, nearTheEnd);
    ResumeTheSavedGame();
    return Open(std::move(policy), "English", {540.0f, 960.0f}, saved.open());
  }
  void PlayToTheEnd() {
    for (int frame = 0; frame < 60 * 60 * 5 && !engine->quitRequested(); ++frame) engine->step();
  }
  // Lets the autoplayer take a few tiles, then sends it away and lets the board settle.
  void PlayAWhile() {
    for (int frame = 0; frame < 60 * 60 && MakeCube::TakenAmount < 4; ++frame) engine->step();
    engine->scene().destroy(engine->find("Autoplayer"));
    for (int frame = 0; frame < 60; ++frame) engine->step();
  }
  void Key(eng::Key key) {
    Input().key(key);
    Frames(2);
  }
  void TapUi(const std::string& path) {
    eng::GameObject* object = engine->find(path);
    ASSERT_NE(object, nullptr) << path;
    const eng::Vec4 r = object->getComponent<eng::UiRect>()->screenRect();
    Input().tap({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    Frames(2);
  }
  // A dialog's title band carries text; the card's margin beside its buttons is plain.
  static void ExpectCard(const std::string& picture, float titleTop, float titleBottom) {
    EXPECT_GT(LumaOf(picture, 0.2f, titleTop, 0.8f, titleBottom).spread,
              LumaOf(picture, 0.12f, 0.45f, 0.21f, 0.62f).spread + 15.0f)
        << picture;
  }

  // E-1 in `style` until play is open, then a hint: the marked tiles must stand out in gold
  // among the others, from the opening view and after a third of a turn.
  void CheckHintMarks(int style, const std::string& name) {
    if (!OpenWindow()) GTEST_SKIP() << "no window";
    MenuScript::SelStyle = style;
    engine->loadScene(style == 0 ? "MainGame" : "MainGame1");
    engine->step();
    PlayScript* play = engine->scene().findAll<PlayScript>().front();
    for (int frame = 0; frame < 60 * 15 && play->RunStep != 2102; ++frame) engine->step();
    for (int frame = 0; frame < 30; ++frame) engine->step();
    ASSERT_EQ(play->RunStep, 2102);
    engine->scene().create("Press")->addComponent<FrameHook>([play] { play->OnButtonHint(); });
    for (int frame = 0; frame < 20; ++frame) engine->step();
    const MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
    ASSERT_GE(board.HintBack[0], 0) << "nothing was marked";
    CheckGoldStandsOut(board, *play->_camPlayer, "play_hint_" + name + ".png");
    FreeLookCam::RotXVal = 8.0f;  // 12 degrees a frame
    for (int frame = 0; frame < 10; ++frame) engine->step();
    FreeLookCam::RotXVal = 0.0f;
    for (int frame = 0; frame < 40; ++frame) engine->step();
    CheckGoldStandsOut(board, *play->_camPlayer, "play_hint_" + name + "_turned.png");
  }

  // Takes a screenshot; every marked tile the camera sees is far more golden than any plain one.
  void CheckGoldStandsOut(const MakeCube& board, const eng::Camera& camera, const std::string& file) {
    ASSERT_TRUE(engine->renderer().screenshot(file));
    float leastMarked = 1e9f, mostPlain = -1e9f;
    int marked = 0;
    for (int tile = 0; tile < MakeCube::CardDefAmount; ++tile) {
      const CCells& cell = board.Cells[tile];
      if (cell.Idx < 0 || cell.Sid != MakeCube::TouchLocShape || !Seen(camera, cell.Cobj)) continue;
      const eng::Vec3 at = camera.worldToScreenPoint(cell.Cobj->position());
      const float gold = ColourAround(file, static_cast<int>(at.x), static_cast<int>(960.0f - at.y), 4).goldness();
      const bool hinted = std::find(std::begin(board.HintBack), std::end(board.HintBack), tile) != std::end(board.HintBack);
      if (hinted) ++marked;
      (hinted ? leastMarked : mostPlain) = hinted ? std::min(leastMarked, gold) : std::max(mostPlain, gold);
    }
    ASSERT_GT(marked, 0) << file << ": no marked tile in sight";
    EXPECT_GT(leastMarked, mostPlain + 60.0f) << file;
  }

  // The first box on the line from the eye to the object's centre is the object.
  bool Seen(const eng::Camera& camera, const eng::GameObject* object) {
    const eng::Vec3 eye = camera.gameObject()->position();
    const eng::Vec3 to = object->position() - eye;
    const auto hit = engine->physics().raycast(eng::Ray{eye, glm::normalize(to)}, glm::length(to) + 1.0f);
    return hit && hit->object() == object;
  }

  Autoplayer* player = nullptr;
  bool guide = false;
  PrefsFile saved;  // the store of a game saved near its end
};

// Changing the tile style in play: the style left lets go of its pictures in the
// driver, so the game holds one style's array at a time, and the style taken up
// again is drawn from a new copy.
TEST_F(PlayScreens, ChangingTheStyleHoldsOneStylesPictures) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  engine->loadScene("MainGame");
  engine->step();
  PlayScript* play = engine->scene().findAll<PlayScript>().front();
  for (int frame = 0; frame < 60 * 15 && play->RunStep != 2102; ++frame) engine->step();
  ASSERT_EQ(play->RunStep, 2102);
  MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
  auto faces = [&] {
    for (int tile = 0; tile < MakeCube::CardDefAmount; ++tile)
      if (board.Cells[tile].Idx >= 0 && board.Cells[tile].Sid == MakeCube::TouchLocShape)
        return board.Cells[tile].Cobj->getComponent<eng::MeshRenderer>()->sharedMaterials[0]->texture;
    return std::shared_ptr<eng::Texture>();
  };
  const std::shared_ptr<eng::Texture> mahjong = faces();
  ASSERT_TRUE(mahjong && mahjong->gpuArrayHandle);
  board.ChangeMainStyle("");
  Frames(2);
  const std::shared_ptr<eng::Texture> fruit = faces();
  ASSERT_TRUE(fruit && fruit != mahjong);
  EXPECT_NE(fruit->gpuArrayHandle, 0u);
  EXPECT_EQ(mahjong->gpuArrayHandle, 0u);
  board.ChangeMainStyle("");
  Frames(2);
  board.ChangeMainStyle("");
  Frames(2);
  EXPECT_EQ(faces(), mahjong);
  EXPECT_NE(mahjong->gpuArrayHandle, 0u);
  EXPECT_EQ(fruit->gpuArrayHandle, 0u);
  ASSERT_TRUE(engine->renderer().screenshot("play_style_again.png"));
  // The faces are drawn again (ivory, with their marks), not left white.
  EXPECT_GT(LumaOf("play_style_again.png", 0.3f, 0.35f, 0.7f, 0.6f).spread, 40.0f);
}

// A style's pictures no tile has drawn with for a second are let go even though no
// other style came, and drawn again from a new copy when the tiles show once more.
TEST_F(PlayScreens, PicturesUnusedForASecondAreLetGo) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  engine->loadScene("MainGame");
  engine->step();
  PlayScript* play = engine->scene().findAll<PlayScript>().front();
  for (int frame = 0; frame < 60 * 15 && play->RunStep != 2102; ++frame) engine->step();
  ASSERT_EQ(play->RunStep, 2102);
  MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
  std::vector<eng::MeshRenderer*> faced;
  for (int tile = 0; tile < MakeCube::CardDefAmount; ++tile)
    if (board.Cells[tile].Idx >= 0 && board.Cells[tile].Sid == MakeCube::TouchLocShape)
      faced.push_back(board.Cells[tile].Cobj->getComponent<eng::MeshRenderer>());
  ASSERT_FALSE(faced.empty());
  const std::shared_ptr<eng::Texture> faces = faced.front()->sharedMaterials[0]->texture;
  ASSERT_TRUE(faces && faces->gpuArrayHandle);
  for (eng::MeshRenderer* r : faced) r->setEnabled(false);
  Frames(30);
  EXPECT_NE(faces->gpuArrayHandle, 0u) << "let go too soon";
  Frames(40);
  EXPECT_EQ(faces->gpuArrayHandle, 0u);
  for (eng::MeshRenderer* r : faced) r->setEnabled(true);
  Frames(2);
  EXPECT_NE(faces->gpuArrayHandle, 0u);
  ASSERT_TRUE(engine->renderer().screenshot("play_faces_back.png"));
  // The faces are drawn again (ivory, with their marks), not left white.
  EXPECT_GT(LumaOf("play_faces_back.png", 0.3f, 0.35f, 0.7f, 0.6f).spread, 40.0f);
}

// E-21 from its opening view, with covered tiles half behind its raised ones: drawn
// dimmer than with the shade off, where a tap would not take them, and the takeable
// ones just as they are.
TEST_F(PlayScreens, CoveredTilesShowDimmerThanTakeableOnes) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  MenuScript::SelDiff = 0;
  MenuScript::SelLevelB = 20;
  engine->loadScene("MainGame");
  engine->step();
  PlayScript* play = engine->scene().findAll<PlayScript>().front();
  for (int frame = 0; frame < 60 * 15 && play->RunStep != 2102; ++frame) engine->step();
  Frames(60);
  ASSERT_TRUE(engine->renderer().screenshot("play_covered_dimmed.png"));
  MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
  engine->find("Scripts")->getComponent<TakeableShade>()->setEnabled(false);
  std::vector<float> dimming(MakeCube::CardDefAmount, 0.0f);
  for (int tile = 0; tile < MakeCube::CardDefAmount; ++tile)
    if (eng::MeshRenderer* r = board.TileRenderer(tile)) dimming[tile] = std::exchange(r->dimming, 0.0f);
  Frames(1);
  ASSERT_TRUE(engine->renderer().screenshot("play_covered_plain.png"));
  const eng::Camera& camera = *play->_camPlayer;
  const eng::Vec3 eye = camera.gameObject()->position();
  int coveredSeen = 0, takeableSeen = 0;
  for (int tile = 0; tile < MakeCube::CardDefAmount; ++tile) {
    if (!board.TileOnBoard(tile) || board.Cells[tile].Sid != MakeCube::TouchLocShape) continue;
    const eng::GameObject& object = *board.Cells[tile].Cobj;
    const bool covered = dimming[tile] > 0.0f;
    // A point of the tile the eye sees: a face middle for a takeable tile, any part for a covered one.
    TileSight::ForEachFacePoint(object, *object.getComponent<eng::BoxCollider>(), eye, covered, [&](const eng::Vec3& p) {
      const auto hit = engine->physics().raycast({eye, glm::normalize(p - eye)}, 2000.0f);
      if (!hit || hit->object() != &object) return false;
      const eng::Vec3 at = camera.worldToScreenPoint(p);
      const int x = static_cast<int>(at.x), y = static_cast<int>(960.0f - at.y);
      const auto dim = ColourAround("play_covered_dimmed.png", x, y, 2), plain = ColourAround("play_covered_plain.png", x, y, 2);
      const float darker = (plain.r + plain.g + plain.b - dim.r - dim.g - dim.b) / 3.0f;
      if (covered) {
        EXPECT_GT(darker, 15.0f) << "covered tile " << tile << " at " << x << " " << y;
        ++coveredSeen;
      } else {
        EXPECT_LT(std::abs(darker), 3.0f) << "takeable tile " << tile << " at " << x << " " << y;
        ++takeableSeen;
      }
      return true;
    });
  }
  EXPECT_GT(coveredSeen, 0);
  EXPECT_GT(takeableSeen, coveredSeen);
}

TEST_F(PlayScreens, HintMarksMahjong) { CheckHintMarks(0, "mahjong"); }
TEST_F(PlayScreens, HintMarksFruit) { CheckHintMarks(1, "fruit"); }
TEST_F(PlayScreens, HintMarksPlant) { CheckHintMarks(2, "plant"); }

// The first-play guide's first step: its card over the top of the HUD, the ring on a tile.
TEST_F(PlayScreens, FirstPlayGuide) {
  guide = true;
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  engine->loadScene("MainGame");
  Frames(1);
  auto* guidance = engine->scene().findAll<FirstPlayGuide>().front();
  for (int frame = 0; frame < 60 * 15 && guidance->step() != 1; ++frame) engine->step();
  ASSERT_EQ(guidance->step(), 1);
  Frames(20);
  ASSERT_TRUE(engine->renderer().screenshot("play_guide.png"));
  // The dark card with its white words and two buttons where the top bar was.
  EXPECT_GT(LumaOf("play_guide.png", 0.15f, 0.03f, 0.85f, 0.15f).spread, 40.0f);
  const eng::Vec2 ring(engine->find("UiPanel/GuidePanel/Canvas/Ring")->position());
  EXPECT_GT(ring.y, 960.0f * 0.25f);
  EXPECT_LT(ring.y, 960.0f * 0.75f);
}

// A landscape window: the HUD's buttons in columns beside the pile, the tray under it.
TEST_F(PlayScreens, Landscape) {
  if (!Open(autoplay::ChooseMove, "English", {900.0f, 600.0f})) GTEST_SKIP() << "no window";
  PlayAWhile();
  ASSERT_TRUE(engine->renderer().screenshot("play_landscape.png"));
  const float plain = LumaOf("play_landscape.png", 0.20f, 0.35f, 0.26f, 0.55f).spread;
  // Round buttons down both sides, the lit pile between them, tray tiles in the rail below.
  EXPECT_GT(LumaOf("play_landscape.png", 0.02f, 0.15f, 0.14f, 0.85f).spread, plain + 15.0f);
  EXPECT_GT(LumaOf("play_landscape.png", 0.86f, 0.05f, 0.98f, 0.95f).spread, plain + 15.0f);
  EXPECT_GT(LumaOf("play_landscape.png", 0.36f, 0.30f, 0.64f, 0.65f).spread, plain + 15.0f);
  EXPECT_GT(LumaOf("play_landscape.png", 0.22f, 0.82f, 0.78f, 0.95f).spread, plain + 10.0f);
}

// The undo's refusal over the tiles: its pale letters lie on a dark panel, not straight on the
// tiles, where they could not be read.
TEST_F(PlayScreens, UndoRefusalReadsOverTheTiles) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  engine->loadScene("MainGame");
  engine->step();
  PlayScript* play = engine->scene().findAll<PlayScript>().front();
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2102; }, 60 * 15));
  // Zoomed in as far as a player can: the pile's tiles fill the screen behind the message line.
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  distance = ShapeFramer::ZoomedIn(distance, 0.0f);
  Frames(60);
  const eng::Vec4 r = engine->find("UiPanel/MenuPanel/Canvas/TextMessage")->getComponent<eng::UiRect>()->screenRect();
  const eng::Vec2 screen = engine->screenSize();
  const auto line = [&](const std::string& picture) {
    return LumaOf(picture, r.x / screen.x, 1.0f - (r.y + r.w) / screen.y, (r.x + r.z) / screen.x, 1.0f - r.y / screen.y);
  };
  ASSERT_TRUE(engine->renderer().screenshot("play_undo_before.png"));
  const float behind = line("play_undo_before.png").mean;
  ASSERT_GT(behind, 120.0f) << "the tiles lie behind the message line";
  TapUi("UiPanel/MenuPanel/Canvas/ButtonUndo");
  ASSERT_EQ(engine->find("UiPanel/MenuPanel/Canvas/TextMessage")->getComponent<eng::UiText>()->text, "Nothing to undo:\nmatched tiles stay matched.");
  ASSERT_TRUE(engine->renderer().screenshot("play_undo_refused.png"));
  const screentest::Luma shown = line("play_undo_refused.png");
  EXPECT_LT(shown.mean, behind - 50.0f) << "a dark panel behind the letters";
  EXPECT_GT(shown.spread, 40.0f) << "and bright letters on it";
}

TEST_F(PlayScreens, DuringPlayAndAtAWin) {
  if (!OpenNearTheEnd(autoplay::ChooseMove, TwoTriplesLeft)) GTEST_SKIP() << "no window";
  PlayScript* play = engine->scene().findAll<PlayScript>().front();
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2102; }, 60 * 15));
  ASSERT_TRUE(engine->log().contains("StartContinue"));
  ASSERT_TRUE(engine->renderer().screenshot("play_during.png"));
  PlayToTheEnd();
  ASSERT_TRUE(player->won());
  ASSERT_TRUE(engine->renderer().screenshot("play_win.png"));
  // The final dialog dims the board.
  EXPECT_LT(LumaOf("play_win.png", 0.0f, 0.8f, 1.0f, 1.0f).mean, LumaOf("play_during.png", 0.0f, 0.8f, 1.0f, 1.0f).mean);
  ExpectCard("play_win.png", 0.28f, 0.33f);
}

TEST_F(PlayScreens, AtALoss) {
  if (!OpenNearTheEnd(Spread, OneTakeFromALoss)) GTEST_SKIP() << "no window";
  PlayToTheEnd();
  ASSERT_TRUE(player->finished());
  ASSERT_FALSE(player->won());
  ASSERT_TRUE(engine->renderer().screenshot("play_loss.png"));
  ExpectCard("play_loss.png", 0.29f, 0.34f);
}

TEST_F(PlayScreens, PausedAndAskingBeforeARestart) {
  if (!Open(autoplay::ChooseMove)) GTEST_SKIP() << "no window";
  PlayAWhile();
  Key(eng::Key::Escape);
  ASSERT_NE(engine->find("UiPanel/PausePanel"), nullptr);
  ASSERT_TRUE(engine->renderer().screenshot("play_paused.png"));
  ExpectCard("play_paused.png", 0.30f, 0.35f);
  TapUi("UiPanel/PausePanel/Canvas/ButtonRestart");
  ASSERT_NE(engine->find("UiPanel/ConfirmPanel"), nullptr);
  ASSERT_TRUE(engine->renderer().screenshot("play_restart_question.png"));
  ExpectCard("play_restart_question.png", 0.33f, 0.37f);
}

// Chinese texts, and the note when a save would go over the oldest of five saved games.
TEST_F(PlayScreens, PausedAndAskingBeforeASaveOverTheOldestInChinese) {
  if (!Open(autoplay::ChooseMove, "ChineseTraditional")) GTEST_SKIP() << "no window";
  for (int slot = 0; slot < 5; ++slot) {
    const std::string s = std::to_string(slot);
    engine->prefs().setInt("RecordDateYY" + s, 2025);
    engine->prefs().setInt("RecordDateDD" + s, 10 + slot);
    engine->prefs().setInt("RecordSelLevel" + s, 24);
  }
  PlayAWhile();
  Key(eng::Key::Escape);
  ASSERT_TRUE(engine->renderer().screenshot("play_paused_zh.png"));
  ExpectCard("play_paused_zh.png", 0.30f, 0.35f);
  Key(eng::Key::Escape);
  TapUi("UiPanel/MenuPanel/Canvas/ButtonExit");
  ASSERT_NE(engine->find("UiPanel/ConfirmPanel"), nullptr);
  ASSERT_TRUE(engine->renderer().screenshot("play_leave_question_zh.png"));
  ExpectCard("play_leave_question_zh.png", 0.33f, 0.37f);
}

// The editor on the test level's two piles: one chosen and glowing, lifted and
// saved, and the panel with its place, the save and the verdict of the level tools.
TEST_F(PlayScreens, EditorPanel) {
  // Kept where the other pictures are; the editor's working files go to a folder of their own.
  const std::string picture = (std::filesystem::current_path() / "play_editor.png").string();
  test::WorkingFolder folder;
  test::WorkingFolder::Write(MakeCube::EditorLevelFile, ShapeRecord(0, 10000) + ShapeRecord(1, 17000) +
                                                            "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,");
  test::WorkingFolder::Write(MakeCube::EditorShapeFile, Pile(21) + Pile(12));
  PlayScript::EDITOR_MODE = true;
  MenuScript::SelLevelB = MakeCube::EditorLevel;
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  engine->loadScene("MainGame");
  PlayScript* play = nullptr;
  for (int frame = 0; frame < 600 && !(play && play->StartRunFlag); ++frame) {
    engine->step();
    const auto found = engine->scene().findAll<PlayScript>();
    play = found.empty() ? nullptr : found.front();
  }
  ASSERT_TRUE(play && play->StartRunFlag);
  Frames(90);
  // A tile of the first pile that a tap above the panel meets first.
  const MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
  std::optional<eng::Vec2> at;
  for (int j = 0; j < MakeCube::CardDefAmount && !at; ++j) {
    const eng::Vec3 s = play->_camPlayer->worldToScreenPoint(board.Cells[j].Cobj->position());
    const auto hit = engine->physics().raycast(play->_camPlayer->screenPointToRay({s.x, s.y}), 2000.0f);
    if (board.Cells[j].Sid == 0 && s.y > 340.0f && s.y < 640.0f && hit && hit->object() == board.Cells[j].Cobj)
      at = eng::Vec2(s.x, s.y);
  }
  ASSERT_TRUE(at);
  Input().tap(*at);
  Frames(30);
  ASSERT_EQ(play->Editor->Selected(), 0);
  Key(eng::Key::PageUp);
  TapUi("UiPanel/MenuPanel/Canvas/EditorMode/ButtonSave");
  // The appraisal runs on a worker in real time: frames go on until its verdict is in, however
  // long a loaded machine takes (the test's own time-out is the bound).
  while (!play->Editor->Verdict() || play->Editor->Appraising()) {
    engine->step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Frames(30);
  ASSERT_TRUE(engine->renderer().screenshot(picture));
  // The panel's lines carry text; the card's margin below the keys is plain.
  EXPECT_GT(LumaOf(picture, 0.15f, 0.73f, 0.85f, 0.86f).spread, LumaOf(picture, 0.05f, 0.985f, 0.95f, 0.995f).spread + 15.0f);
}

}  // namespace
}  // namespace playtest
