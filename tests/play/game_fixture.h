#pragma once
// The real play scene over the real board, headless: E-1 as the two small piles
// of test_level.h (other levels as packaged), the whole game registered, a
// fixed clock and date, input through the scripted source as a player gives
// it, and, where saving matters, a preference file of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/prefs_file.h"
#include "common/take_a_tile.h"
#include "levels/opening_view.h"
#include "play/autoplayer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {

class GameFixture : public testkit::FrameStepping {
 public:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override {
    engine.reset();
    ResetAllStatics();
  }

  // A fresh engine (a fresh run of the program) over `prefs`, or over memory.
  void CreateEngine(std::unique_ptr<eng::IPrefs> prefs = nullptr, const std::string& language = "English",
                    eng::Vec2 screen = {540.0f, 960.0f}) {
    engine.reset();
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(std::getenv("PLAY_TEST_LOG") != nullptr);
    services.prefs = std::move(prefs);
    services.language = language;
    services.assetDir = TRIPILE_ASSET_DIR;
    services.screenSize = screen;
    services.seed = 5;
    engine = std::make_unique<eng::Engine>(std::move(services));
    engine->setNow([] { return eng::LocalDateTime{2026, 4, 9, 18, 20, 45}; });
    RegisterGame(*engine);
    RegisterTestLevel(*engine);
    StartScript::LangZhFlag = StartScript::IsChineseLanguage(language);
  }
  // Opens "MainGame" on a level as the level selection does (the engine first, if none).
  void OpenLevel(int diff = 0, int level = 0) {
    if (!engine) CreateEngine();
    MenuScript::SelDiff = diff;
    MenuScript::SelLevelB = level;
    engine->loadScene("MainGame");
  }

  PlayScript& play() { return *engine->scene().findAll<PlayScript>().front(); }
  MakeCube& board() { return *engine->find("Scripts")->getComponent<MakeCube>(); }
  FreeLookCam& rig() { return *engine->scene().findAll<FreeLookCam>().front(); }

  // The board takes input and nothing holds a press back.
  bool InputOpen() {
    PlayScript& p = play();
    return p.StartRunFlag && p.GameOverType == 0 && p.BusyTime <= 0.0f && p.KeyBusyTime <= 0.0f &&
           p.CheckRayTime <= 0.0f;
  }
  void RunToPlay() { ASSERT_TRUE(FramesUntil([&] { return InputOpen(); }, 600)); }
  // A tile of the lit pile taken by a tap: the game is now one worth saving.
  void TakeATile() { ASSERT_TRUE(testkit::TakeATile(*engine)); }

  void Tap(eng::Vec2 at) {
    Step({Down(at)});
    Step({Up(at)});
  }
  void Key(eng::Key key) {
    Step({{.type = eng::InputEvent::Type::KeyDown, .key = key}});
    Step({{.type = eng::InputEvent::Type::KeyUp, .key = key}});
  }
  // A tap on the middle of the UI object at `path`, as a finger gives it.
  // True when `at` lies outside every button under `path`.
  bool ClearOfButtons(const std::string& path, eng::Vec2 at) {
    bool clear = true;
    engine->find(path)->visit([&](eng::GameObject& o) {
      if (!o.getComponent<eng::UiButton>()) return;
      const eng::Vec4 r = o.getComponent<eng::UiRect>()->screenRect();
      if (at.x >= r.x && at.x <= r.x + r.z && at.y >= r.y && at.y <= r.y + r.w) clear = false;
    });
    return clear;
  }
  void TapUi(const std::string& path) {
    eng::GameObject* object = engine->find(path);
    ASSERT_NE(object, nullptr) << path;
    const eng::Vec4 r = object->getComponent<eng::UiRect>()->screenRect();
    Tap({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
  }
  bool Shown(const std::string& path) { return engine->find(path) != nullptr; }
  std::string TextOf(const std::string& path) {
    eng::GameObject* object = engine->find(path);
    auto* text = object ? object->getComponent<eng::UiText>() : nullptr;
    return text ? text->text : "<none>";
  }

  // A tile of the active pile and a point of the play area whose pick meets it first.
  struct Target {
    int tile = -1;
    eng::Vec2 at{0.0f};
  };
  std::optional<Target> TileUnderAPoint(const std::function<bool(eng::Vec2)>& allowed = {}) {
    const eng::Camera* camera = play()._camPlayer;
    // Inside the play area the HUD leaves, a little in from its edges.
    const OpeningView::Rect area = OpeningView::PlayArea(engine->screenSize());
    for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
      const CCells& cell = board().Cells[j];
      if (cell.Idx < 0 || cell.Sid != MakeCube::TouchLocShape || !cell.Cobj) continue;
      const eng::Vec3 s = camera->worldToScreenPoint(cell.Cobj->position());
      if (s.z <= 0.0f || s.x < area.left + 20.0f || s.x > area.right - 20.0f || s.y < area.bottom + 25.0f ||
          s.y > play().PanelLimitPos.y - 20.0f)
        continue;
      if (allowed && !allowed({s.x, s.y})) continue;
      const auto hit = engine->physics().raycast(camera->screenPointToRay({s.x, s.y}), 2000.0f);
      if (hit && hit->object() == cell.Cobj) return Target{j, {s.x, s.y}};
    }
    return std::nullopt;
  }
  int TrayCount() { return board().SpaceCellsIdx; }
  std::vector<int> TrayFaces() {
    std::vector<int> out;
    for (int s = 0; s < MakeCube::SpaceMax; ++s)
      if (board().SpaceCells[s].Exist) out.push_back(board().SpaceCells[s].Type);
    return out;
  }
  // Face by tile number of every tile on the board, -1 where it has gone.
  std::vector<int> BoardFaces() {
    std::vector<int> out;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j)
      out.push_back(board().Cells[j].Idx >= 0 ? board().Cells[j].Type : -1);
    return out;
  }
  // Writes a saved-game slot's date and level as the board does.
  void StoreSlot(int slot, int day, int diff, int level) {
    eng::IPrefs& prefs = engine->prefs();
    const std::string s = std::to_string(slot);
    for (const char* key : {"RecordDateMM", "RecordTimeHH", "RecordTimeMM", "RecordTimeSS"}) prefs.setInt(key + s, 1);
    prefs.setInt("RecordDateYY" + s, 2025);
    prefs.setInt("RecordDateDD" + s, day);
    prefs.setInt("RecordSelDiff" + s, diff);
    prefs.setInt("RecordSelLevel" + s, level);
  }
};

// The autoplayer plays the open level through the real input path until its end dialog shows.
inline void PlayToTheEnd(eng::Engine& engine, Autoplayer::Policy policy, const std::function<bool()>& ended) {
  eng::GameObject* driver = engine.scene().create("Autoplayer");
  driver->addComponent<Autoplayer>(7, std::move(policy));
  for (int frame = 0; frame < 60 * 60 * 5 && !ended(); ++frame) engine.step();
  ASSERT_TRUE(ended());
  engine.scene().destroy(driver);
}

}  // namespace playtest
