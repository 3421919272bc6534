#include "scenes/test_report.h"

#include <cmath>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "play/play_script.h"

namespace {

std::string PathOf(const eng::GameObject& object) {
  std::string path = object.name();
  for (const eng::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool Live(const eng::UiButton& button) {
  return button.enabled() && button.interactable && button.gameObject()->activeInHierarchy() &&
         !button.gameObject()->destroyed();
}

}  // namespace

void TestReport::OnGUI() {
  eng::Engine& e = engine();
  const std::string buttons = ButtonsLine();
  if (buttons != lastButtons_) e.log().line(lastButtons_ = buttons);
  const auto plays = e.scene().findAll<PlayScript>();
  eng::GameObject* scripts = e.find("Scripts");
  MakeCube* board = scripts ? scripts->getComponent<MakeCube>() : nullptr;
  if (plays.empty() || !board || !plays.front()->_camPlayer) return;
  const std::string tiles = TilesLine(*plays.front(), *board);
  if (tiles != lastTiles_) e.log().line(lastTiles_ = tiles);
}

std::string TestReport::WindowPoint(float x, float y) const {
  const eng::Vec2 screen = engine().screenSize();
  return std::to_string(static_cast<int>(std::lround(x))) + "," +
         std::to_string(static_cast<int>(std::lround(screen.y - y)));
}

bool TestReport::OnAButton(float x, float y) const {
  for (const eng::UiButton* button : engine().scene().findAll<eng::UiButton>()) {
    const auto* rect = button->gameObject()->getComponent<eng::UiRect>();
    if (Live(*button) && rect && rect->contains({x, y})) return true;
  }
  return false;
}

// Tiles whose tap at their centre takes them (or, on another pile, lights it): what the pick would hit first.
std::string TestReport::TilesLine(PlayScript& play, MakeCube& board) {
  const bool ready = play.StartRunFlag && PlayScript::GameOverType == 0 && play.BusyTime <= 0.0f &&
                     play.KeyBusyTime <= 0.0f && play.CheckRayTime <= 0.0f && !play.DialogOpen();
  std::string line = "test-taps ready=" + std::string(ready ? "1" : "0") +
                     " over=" + std::to_string(PlayScript::GameOverType) + " tray=";
  std::string tray;
  for (int s = 0; s < MakeCube::SpaceMax && s < static_cast<int>(board.SpaceCells.size()); ++s)
    if (board.SpaceCells[s].Exist) {
      if (!tray.empty()) tray += ',';
      tray += std::to_string(board.SpaceCells[s].Type);
    }
  line += tray.empty() ? "-" : tray;
  const eng::Camera& camera = *play._camPlayer;
  const eng::Vec2 screen = engine().screenSize();
  const int count = std::min(MakeCube::CardDefAmount, static_cast<int>(board.Cells.size()));
  for (int j = 0; j < count; ++j) {
    const CCells& cell = board.Cells[j];
    if (cell.Idx < 0 || !cell.Cobj || cell.Cobj->name().rfind("MJ:", 0) != 0 || !board.Landed(j)) continue;
    const eng::Vec3 at = camera.worldToScreenPoint(cell.Cobj->position());
    if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= screen.x || at.y >= screen.y) continue;
    if (at.y > play.PanelLimitPos.y || OnAButton(at.x, at.y)) continue;
    const auto hit = engine().physics().raycast(camera.screenPointToRay({at.x, at.y}), play._fDistance);
    if (!hit || hit->object() != cell.Cobj) continue;
    const bool lit = cell.Sid == MakeCube::TouchLocShape;
    line += " tile=" + std::to_string(j) + "," + std::to_string(cell.Sid) + "," + std::to_string(lit ? cell.Type : 0) +
            "," + WindowPoint(at.x, at.y);
  }
  return line;
}

std::string TestReport::ButtonsLine() {
  std::string line = "test-buttons";
  for (const eng::UiButton* button : engine().scene().findAll<eng::UiButton>()) {
    const auto* rect = button->gameObject()->getComponent<eng::UiRect>();
    if (!Live(*button) || !rect) continue;
    const eng::Vec4 r = rect->screenRect();
    line += " " + PathOf(*button->gameObject()) + "=" + WindowPoint(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  }
  return line;
}
