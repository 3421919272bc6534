#include "scenes/board_scene.h"

#include <string>

#include "board/board_resources.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "levels/play_layout.h"
#include "menus/game_settings.h"
#include "widgets/ui_layout.h"

namespace {

// The tray rail low on the screen, with six slot wells and a marker on each.
using play_layout::kSlotPitch;
const eng::Color kRailColor{0.42f, 0.17f, 0.10f, 1.0f};
const eng::Color kWellColor{0.25f, 0.09f, 0.05f, 1.0f};

float SlotX(int i) { return (i - 2.5f) * kSlotPitch; }

eng::GameObject* Panel(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 size,
                       eng::Color color, float corner) {
  eng::GameObject* o = scene.create(name, parent);
  o->addComponent<eng::UiRect>()->size = size;
  auto* image = o->addComponent<eng::UiImage>();
  image->color = color;
  image->cornerRadius = corner;
  return o;
}

void BuildTrayRail(eng::Scene& scene, eng::GameObject* canvas) {
  Panel(scene, "TrayRail", canvas, eng::Vec2(play_layout::kTrayRailWidth, play_layout::kTrayRailHeight), kRailColor,
        34.0f);
  // Direct children of the canvas, like the rail: the tall-screen shift moves each once.
  for (int i = 0; i < MakeCube::SpaceMax; ++i)
    Panel(scene, "TrayWell" + std::to_string(i), canvas, eng::Vec2(kTraySlotSize, kTraySlotSize * 1.12f + 8.0f),
          kWellColor, 20.0f);
  for (int i = 0; i < MakeCube::SpaceMax; ++i)
    scene.create("TopSpace" + std::to_string(i), canvas)->addComponent<eng::UiRect>()->size = eng::Vec2(kTraySlotSize);
}

}  // namespace

void PlaceTray(eng::GameObject& canvas, float centreX, float centreY, float scale) {
  layout::Place(canvas.findChild("TrayRail"), {centreX, centreY}, scale);
  for (int i = 0; i < MakeCube::SpaceMax; ++i) {
    const eng::Vec2 at{centreX + SlotX(i) * scale, centreY};
    layout::Place(canvas.findChild("TrayWell" + std::to_string(i)), at, scale);
    layout::Place(canvas.findChild("TopSpace" + std::to_string(i)), at, scale);
  }
}

void BuildBoardObjects(eng::Scene& scene) {
  auto* board = scene.create("Scripts")->addComponent<MakeCube>();
  eng::IPrefs& prefs = scene.engine().prefs();
  board->ColourBlindFaces = GameSettings::ColourBlindFaces(prefs);
  board->ReducedMotion = GameSettings::ReducedMotion(prefs);
  scene.create("MjMastObj");
  scene.create("PathMastObj");
  scene.create("MastTargetObj");
  eng::GameObject* bottom = scene.create("BottomPanel", scene.create("UiPanel"));
  eng::GameObject* canvas = scene.create("Canvas", bottom);
  auto* tray = canvas->addComponent<eng::Canvas>();
  tray->sortOrder = 1;
  tray->followFrame = true;
  BuildTrayRail(scene, canvas);
  const play_layout::Places places = play_layout::PlacesFor(eng::UiFrame::Of(scene.engine().screenSize()));
  PlaceTray(*canvas, places.tray.x, places.tray.y, places.trayScale);
}
