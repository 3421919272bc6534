/*
 * Provides two minimal scenes with a title and buttons, enough to start a level and move on to the
 * next. The choice travels between scenes in the MenuScript statics: PlayLevel writes them before
 * loading a game scene, and NextLevel reads them when the level scene is built.
 */
#include "scenes/placeholder_scenes.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "menus/menu_script.h"
#include "scenes/hud_widgets.h"

namespace {

const eng::Color kTitle{1.0f, 0.85f, 0.45f, 1.0f};
const eng::Color kText{0.80f, 0.92f, 0.92f, 1.0f};

// Levels count from 0 inside and from 1 on screen: level 4 reads "E-5" on difficulty 0 and "H-5"
// on another.
std::string LevelLabel(int level) { return (MenuScript::SelDiff != 0 ? "H-" : "E-") + std::to_string(level + 1); }

void PlayLevel(eng::Engine& engine, int level) {
  // The statics are set before loadScene so that the new scene finds the choice in place.
  MenuScript::SelLevelB = level;
  MenuScript::SelContinue = false;
  engine.loadScene(MenuScript::SelStyle != 0 ? "MainGame1" : "MainGame");
}

// After a win the next level is open; otherwise the same level is offered again.
int NextLevel() {
  // The table holds the number of levels per difficulty, so the last index is one less. It must be
  // at least 1, as std::clamp needs an upper bound not below 0.
  const int last = MenuScript::DefMaxLevelB[MenuScript::SelDiff != 0 ? 1 : 0] - 1;
  // With SelLevelB at 4, a RunMaxSubLevelB of 5 offers level 5, while 4 offers level 4 again.
  const int next = MenuScript::SelLevelB < MenuScript::RunMaxSubLevelB ? MenuScript::SelLevelB + 1 : MenuScript::SelLevelB;
  return std::clamp(next, 0, last);
}

eng::GameObject* BuildBackdrop(eng::Scene& scene, const std::string& title, const std::string& subtitle) {
  scene.create("Camera")->addComponent<eng::Camera>();
  eng::GameObject* canvas = hud::MakeCanvas(scene, "Canvas", nullptr, 0);
  hud::MakeLabel(scene, "Title", canvas, {0.0f, 420.0f}, title, 110.0f, kTitle, true)->outlineColor = {0, 0, 0, 0.4f};
  hud::MakeLabel(scene, "Subtitle", canvas, {0.0f, 280.0f}, subtitle, 48.0f, kText);
  return canvas;
}

void BuildMenu(eng::Scene& scene) {
  eng::GameObject* canvas = BuildBackdrop(scene, "Tripile", "Match three equal faces");
  eng::Engine& engine = scene.engine();
  // Copied once, so the caption and the level started by the button agree even if the static
  // changes later.
  const int level = MenuScript::SelLevelB;
  hud::MakeWideButton(scene, "PbPlay", canvas, {0.0f, 0.0f}, {620.0f, 150.0f}, {0.30f, 0.74f, 0.50f, 1.0f},
                      "Play " + LevelLabel(level), [&engine, level] { PlayLevel(engine, level); });
}

void BuildLevelChallenge(eng::Scene& scene) {
  const int next = NextLevel();
  eng::GameObject* canvas = BuildBackdrop(scene, LevelLabel(next), "Ready for the next pile?");
  eng::Engine& engine = scene.engine();
  hud::MakeWideButton(scene, "PbPlay", canvas, {0.0f, 0.0f}, {620.0f, 150.0f}, {0.30f, 0.74f, 0.50f, 1.0f},
                      "Play " + LevelLabel(next), [&engine, next] { PlayLevel(engine, next); });
  hud::MakeWideButton(scene, "PbMenu", canvas, {0.0f, -200.0f}, {620.0f, 130.0f}, {0.26f, 0.50f, 0.72f, 1.0f}, "Menu",
                      [&engine] { engine.loadScene("Menu"); });
}

}  // namespace

void RegisterPlaceholderScenes(eng::Engine& engine) {
  engine.registerScene("Menu", BuildMenu);
  engine.registerScene("LevelChallenge", BuildLevelChallenge);
}
