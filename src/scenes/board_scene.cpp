#include "scenes/board_scene.h"

#include <string>

#include "board/board_resources.h"
#include "board/make_cube.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "play/play_layout.h"

namespace {

// The tray rail in reference units of the 1080 × 1920 canvas, centre at 0:
// low on the screen, with room beneath for the play screen's buttons.
using play_layout::kTrayY;
constexpr float kSlotPitch = 160.0f;
const eng::Color kRailColor{0.42f, 0.17f, 0.10f, 1.0f};
const eng::Color kWellColor{0.25f, 0.09f, 0.05f, 1.0f};

float SlotX(int i) { return (i - 2.5f) * kSlotPitch; }

eng::GameObject* Panel(eng::Scene& scene, const char* name, eng::GameObject* parent, eng::Vec2 size,
                       eng::Color color, float corner) {
  eng::GameObject* o = scene.create(name, parent);
  o->addComponent<eng::UiRect>()->size = size;
  auto* image = o->addComponent<eng::UiImage>();
  image->color = color;
  image->cornerRadius = corner;
  return o;
}

void BuildTrayRail(eng::Scene& scene, eng::GameObject* canvas) {
  eng::GameObject* rail =
      Panel(scene, "TrayRail", canvas, eng::Vec2(6 * kSlotPitch + 40.0f, play_layout::kTrayRailHeight), kRailColor, 34.0f);
  rail->setLocalPosition(eng::Vec3(0.0f, kTrayY, 0.0f));
  for (int i = 0; i < MakeCube::SpaceMax; ++i) {
    const std::string name = "TrayWell" + std::to_string(i);
    // A direct child of the canvas, like the rail: the tall-screen shift moves each once.
    eng::GameObject* well = Panel(scene, name.c_str(), canvas,
                                  eng::Vec2(kTraySlotSize, kTraySlotSize * 1.12f + 8.0f), kWellColor, 20.0f);
    well->setLocalPosition(eng::Vec3(SlotX(i), kTrayY, 0.0f));
  }
  for (int i = 0; i < MakeCube::SpaceMax; ++i) {
    eng::GameObject* marker = scene.create("TopSpace" + std::to_string(i), canvas);
    marker->addComponent<eng::UiRect>()->size = eng::Vec2(kTraySlotSize);
    marker->setLocalPosition(eng::Vec3(SlotX(i), kTrayY, 0.0f));
  }
}

}  // namespace

void BuildBoardObjects(eng::Scene& scene) {
  scene.create("Scripts")->addComponent<MakeCube>();
  scene.create("MjMastObj");
  scene.create("PathMastObj");
  scene.create("MastTargetObj");
  eng::GameObject* bottom = scene.create("BottomPanel", scene.create("UiPanel"));
  eng::GameObject* canvas = scene.create("Canvas", bottom);
  canvas->addComponent<eng::Canvas>()->sortOrder = 1;
  BuildTrayRail(scene, canvas);
}
