#include "scenes/test_report.h"

#include <cmath>
#include <cstdio>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "play/free_look_cam.h"
#include "play/play_script.h"

namespace {

// How long the camera must stand still to count as settled, and what counts as a move.
constexpr float kSettledAfter = 0.25f;
constexpr float kStillWithin = 1e-3f;

std::string PathOf(const eng::GameObject& object) {
  std::string path = object.name();
  for (const eng::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

PlayScript* PlayOf(eng::Engine& engine) {
  const auto plays = engine.scene().findAll<PlayScript>();
  return plays.empty() || !plays.front()->_camPlayer ? nullptr : plays.front();
}

MakeCube* BoardOf(eng::Engine& engine) {
  eng::GameObject* scripts = engine.find("Scripts");
  return scripts ? scripts->getComponent<MakeCube>() : nullptr;
}

bool OnAButton(eng::Engine& engine, eng::Vec2 at) {
  for (const eng::UiButton* button : TestReport::LiveButtons(engine))
    if (const auto* rect = button->gameObject()->getComponent<eng::UiRect>(); rect && rect->contains(at)) return true;
  return false;
}

}  // namespace

std::vector<const eng::UiButton*> TestReport::LiveButtons(eng::Engine& engine) {
  std::vector<const eng::UiButton*> live;
  for (const eng::UiButton* button : engine.scene().findAll<eng::UiButton>()) {
    const eng::GameObject* o = button->gameObject();
    if (button->enabled() && button->interactable && o->activeInHierarchy() && !o->destroyed() &&
        o->getComponent<eng::UiRect>())
      live.push_back(button);
  }
  return live;
}

bool TestReport::ScreenBusy(eng::Engine& engine) {
  for (const MenuScript* menu : engine.scene().findAll<MenuScript>())
    if (menu->KeyBusyTime > 0.0f) return true;
  for (const LevelChallengeScript* levels : engine.scene().findAll<LevelChallengeScript>())
    if (levels->KeyBusyTime > 0.0f || levels->RunStep != 1002) return true;
  for (const PlayScript* play : engine.scene().findAll<PlayScript>())
    if (play->KeyBusyTime > 0.0f) return true;
  return false;
}

bool TestReport::BoardReady(eng::Engine& engine) {
  const PlayScript* play = PlayOf(engine);
  return play && play->StartRunFlag && PlayScript::GameOverType == 0 && play->BusyTime <= 0.0f &&
         play->KeyBusyTime <= 0.0f && play->CheckRayTime <= 0.0f && !play->DialogOpen();
}

std::vector<TestReport::TileTarget> TestReport::TileTargets(eng::Engine& engine) {
  std::vector<TileTarget> targets;
  PlayScript* play = PlayOf(engine);
  MakeCube* board = BoardOf(engine);
  if (!play || !board) return targets;
  const eng::Camera& camera = *play->_camPlayer;
  const eng::Vec2 screen = engine.screenSize();
  const int count = std::min(MakeCube::CardDefAmount, static_cast<int>(board->Cells.size()));
  for (int j = 0; j < count; ++j) {
    const CCells& cell = board->Cells[j];
    if (cell.Idx < 0 || !cell.Cobj || cell.Cobj->name().rfind("MJ:", 0) != 0 || !board->Landed(j)) continue;
    const eng::Vec3 s = camera.worldToScreenPoint(cell.Cobj->position());
    const eng::Vec2 at(s.x, s.y);
    if (s.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= screen.x || at.y >= screen.y) continue;
    if (at.y > play->PanelLimitPos.y || OnAButton(engine, at)) continue;
    const auto hit = engine.physics().raycast(camera.screenPointToRay(at), play->_fDistance);
    if (!hit || hit->object() != cell.Cobj) continue;
    const bool lit = cell.Sid == MakeCube::TouchLocShape;
    targets.push_back({j, cell.Sid, lit ? cell.Type : 0, at});
  }
  return targets;
}

void TestReport::OnGUI() {
  if (engine().input().getMouseButtonUp(0)) ++releases_;
  LogChange(ButtonsLine(), "test-buttons", lastButtons_);
  if (!PlayOf(engine()) || !BoardOf(engine())) return;
  WatchCamera();
  LogChange(TilesLine(), "test-taps", lastTiles_);
}

void TestReport::LogChange(std::string line, const char* kind, std::string& last) {
  if (line == last) return;
  engine().log().line(std::string(kind) + " frame=" + std::to_string(engine().time().frameCount) + line);
  last = std::move(line);
}

void TestReport::WatchCamera() {
  const eng::GameObject& camera = *PlayOf(engine())->_camPlayer->gameObject();
  const eng::Vec3 at = camera.position();
  const eng::Quat turn = camera.rotation();
  const bool moved = glm::distance(at, cameraAt_) > kStillWithin * std::max(1.0f, glm::length(at)) ||
                     std::fabs(glm::dot(turn, cameraTurn_)) < 1.0f - kStillWithin * kStillWithin;
  stillFor_ = moved ? 0.0f : stillFor_ + engine().time().deltaTime;
  cameraAt_ = at;
  cameraTurn_ = turn;
}

std::string TestReport::WindowPoint(eng::Vec2 at) const {
  const eng::Vec2 screen = engine().screenSize();
  return std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(screen.y - at.y));
}

std::string TestReport::TilesLine() {
  const MakeCube& board = *BoardOf(engine());
  std::string tray;
  for (int s = 0; s < MakeCube::SpaceMax && s < static_cast<int>(board.SpaceCells.size()); ++s) {
    if (!board.SpaceCells[s].Exist) continue;
    if (!tray.empty()) tray += ',';
    tray += std::to_string(board.SpaceCells[s].Type);
  }
  const PlayScript& play = *PlayOf(engine());
  const auto rigs = engine().scene().findAll<FreeLookCam>();
  char camera[64];
  std::snprintf(camera, sizeof camera, " look=%.1f tilt=%.1f", rigs.empty() ? 0.0f : rigs.front()->m_LookAngle,
                rigs.empty() ? 0.0f : rigs.front()->m_TiltAngle);
  const bool settled = !play.MouseDownFlag && stillFor_ >= kSettledAfter;
  std::string line = " ready=" + std::string(BoardReady(engine()) ? "1" : "0") +
                     " over=" + std::to_string(PlayScript::GameOverType) + " settled=" + (settled ? "1" : "0") +
                     camera + " tray=" + (tray.empty() ? "-" : tray);
  for (const TileTarget& t : TileTargets(engine()))
    line += " tile=" + std::to_string(t.tile) + "," + std::to_string(t.shape) + "," + std::to_string(t.face) + "," +
            WindowPoint(t.at);
  return line;
}

std::string TestReport::ButtonsLine() {
  std::string line = std::string(" busy=") + (ScreenBusy(engine()) ? "1" : "0") + " releases=" + std::to_string(releases_);
  for (const eng::UiButton* button : LiveButtons(engine())) {
    const eng::Vec4 r = button->gameObject()->getComponent<eng::UiRect>()->screenRect();
    line += ' ';
    line += PathOf(*button->gameObject());
    line += '=';
    line += WindowPoint({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
  }
  return line;
}
