#include "scenes/level_select_scene.h"

#include <array>
#include <string>

#include "ads/house_banner_view.h"
#include "engine/core/engine.h"
#include "state/game_texts.h"
#include "menus/level_challenge_script.h"
#include "scenes/menu_look.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::GameObject;
using eng::Scene;
using eng::UiFrame;
using eng::Vec2;
using namespace menu_look;

constexpr int kCells = LevelChallengeScript::DefMaxX * LevelChallengeScript::DefMaxY;
constexpr float kCellPitchX = 245.0f, kCellPitchY = 255.0f;
// The grid's size in reference units, a cell's margin included.
constexpr Vec2 kGridSize{kCellPitchX * LevelChallengeScript::DefMaxX, kCellPitchY * LevelChallengeScript::DefMaxY};

// The objects the layout places.
struct LevelParts {
  GameObject *bar, *home, *random, *easy, *hard;
  std::array<GameObject*, kCells> cells;
  GameObject *fastLeft, *left, *right, *fastRight, *caption, *page;
};

GameObject* BuildLevelCell(Scene& scene, GameObject* canvas, LevelChallengeScript* levels, int i) {
  GameObject* cell = scene.create("LvCell" + std::to_string(i), canvas);
  cell->addComponent<eng::UiRect>()->size = {220.0f, 220.0f};
  // The plate shows under every cell, so a locked level is a dim tile with a small padlock.
  hud::MakePanel(scene, "Plate", cell, {0.0f, 0.0f}, {212.0f, 212.0f}, {0.04f, 0.10f, 0.16f, 0.78f}, 34.0f);
  GameObject* button = hud::MakePanel(scene, "Button", cell, {0.0f, 0.0f}, {220.0f, 220.0f}, {0.2f, 0.32f, 0.42f, 1.0f},
                                      36.0f, "UI/level_cell");
  if (hud::HasPicture(scene, "UI/level_cell")) button->getComponent<eng::UiImage>()->color = {0.80f, 0.55f, 0.22f, 1.0f};
  button->addComponent<eng::UiButton>()->onClick = [levels, i] { levels->OnButtonItem(i); };
  hud::MakePanel(scene, "ImageLock", cell, {0.0f, -62.0f}, {76.0f, 76.0f}, {0.3f, 0.3f, 0.34f, 1.0f}, 14.0f,
                 "UI/level_lock");
  hud::MakeLabel(scene, "StrName", cell, {0.0f, 20.0f}, "", 80.0f, kPale, true)->outlineColor = kOutline;
  hud::MakeLabel(scene, "StrVal", cell, {0.0f, -58.0f}, "", 36.0f, kGold, true)->outlineColor = kOutline;
  hud::MakeLabel(scene, "StrWins", cell, {52.0f, 78.0f}, "", 28.0f, {0.70f, 0.95f, 0.75f, 1.0f}, true)->outlineColor =
      kOutline;
  return cell;
}

void BuildLevelTopBar(Scene& scene, GameObject* canvas, LevelChallengeScript* levels, LevelParts& parts) {
  parts.bar = hud::MakePanel(scene, "TopBar", canvas, {0.0f, 0.0f}, {1040.0f, 200.0f}, {0.05f, 0.12f, 0.18f, 0.84f},
                             48.0f, "UI/top_bar");
  parts.home = RoundButton(scene, "PbHome", canvas, {0.0f, 0.0f}, 120.0f, "UI/btn_home", {0.2f, 0.6f, 0.55f, 1.0f}, "🏠",
                           "", [levels] { levels->OnButtonHome(); });
  parts.random = RoundButton(scene, "PbRandom", canvas, {0.0f, 0.0f}, 120.0f, "UI/btn_random",
                             {0.85f, 0.35f, 0.6f, 1.0f}, "🎲", "", [levels] { levels->OnButtonRandom(); });
  const Vec2 pill{500.0f, 144.0f};
  parts.easy = hud::MakePanel(scene, "ImageLevelA", canvas, {0.0f, 0.0f}, pill, {0.30f, 0.66f, 0.40f, 1.0f}, 72.0f,
                              hud::Pill("easy"));
  parts.hard = hud::MakePanel(scene, "ImageLevelB", canvas, {0.0f, 0.0f}, pill, {0.80f, 0.30f, 0.26f, 1.0f}, 72.0f,
                              hud::Pill("hard"));
}

void BuildLevelPager(Scene& scene, GameObject* canvas, LevelChallengeScript* levels, LevelParts& parts) {
  const eng::Color slate{0.35f, 0.45f, 0.6f, 1.0f};
  parts.fastLeft = RoundButton(scene, "PbFastLeft", canvas, {0.0f, 0.0f}, 120.0f, "UI/btn_fast_left", slate, "«", "",
                               [levels] { levels->OnButtonLeftFast(); });
  parts.left = RoundButton(scene, "PbLeft", canvas, {0.0f, 0.0f}, 136.0f, "UI/btn_page_left", slate, "‹", "",
                           [levels] { levels->OnButtonLeft(); });
  parts.right = RoundButton(scene, "PbRight", canvas, {0.0f, 0.0f}, 136.0f, "UI/btn_page_right", slate, "›", "",
                            [levels] { levels->OnButtonRight(); });
  parts.fastRight = RoundButton(scene, "PbFastRight", canvas, {0.0f, 0.0f}, 120.0f, "UI/btn_fast_right", slate, "»", "",
                                [levels] { levels->OnButtonRightFast(); });
  parts.caption = hud::MakeLabel(scene, "PageCaption", canvas, {0.0f, 0.0f}, Tr("PAGE"), 30.0f, kGold, true)
                      ->gameObject();
  eng::UiText* page = hud::MakeLabel(scene, "PageText", canvas, {0.0f, 0.0f}, "", 56.0f, kPale, true);
  page->outlineColor = kOutline;
  parts.page = page->gameObject();
}

// The cells row by row from the top left, `scale` times their designed pitch, about `centre`.
void PlaceGrid(const LevelParts& p, Vec2 centre, float scale) {
  for (int i = 0; i < kCells; ++i) {
    const int column = i % LevelChallengeScript::DefMaxX, row = i / LevelChallengeScript::DefMaxX;
    const Vec2 at{(column - (LevelChallengeScript::DefMaxX - 1) * 0.5f) * kCellPitchX,
                  ((LevelChallengeScript::DefMaxY - 1) * 0.5f - row) * kCellPitchY};
    layout::Place(p.cells[i], centre + at * scale, scale);
  }
}

// Portrait: the bar on top, the grid, the pager at the bottom.
void LayOutPortrait(const LevelParts& p, const UiFrame& f) {
  const float y = f.top() - 130.0f, small = f.touchScale(120.0f), big = f.touchScale(136.0f);
  p.bar->setActive(true);
  layout::Place(p.bar, {0.0f, y});
  layout::Place(p.home, {-420.0f, y + 10.0f}, small);
  layout::Place(p.random, {420.0f, y + 10.0f}, small);
  layout::Place(p.easy, {0.0f, y});
  layout::Place(p.hard, {0.0f, y});
  PlaceGrid(p, {0.0f, 20.0f}, 1.0f);
  const float py = f.bottom() + 250.0f;
  layout::Place(p.fastLeft, {-420.0f, py}, small);
  layout::Place(p.left, {-230.0f, py}, big);
  layout::Place(p.right, {230.0f, py}, big);
  layout::Place(p.fastRight, {420.0f, py}, small);
  layout::Place(p.caption, {0.0f, py + 34.0f});
  layout::Place(p.page, {0.0f, py - 22.0f});
}

// Landscape: the grid in the middle, the difficulty, home and random on its left, the pager on its right.
void LayOutLandscape(const LevelParts& p, const UiFrame& f) {
  // The grid stands clear of the banner's strip along the foot.
  const float foot = HouseBannerView::kHeight + 20.0f;
  const float grid = layout::Fit(kGridSize, {f.size.x - 600.0f, f.size.y - 50.0f - foot});
  const float gridHalf = kGridSize.x * grid * 0.5f;
  const float lx = (f.left() - gridHalf) * 0.5f, rx = (f.right() + gridHalf) * 0.5f;
  const float side = f.right() - gridHalf - 40.0f;
  const float small = f.touchScale(120.0f), big = f.touchScale(136.0f);
  p.bar->setActive(false);
  const float pill = layout::Fit({500.0f, 144.0f}, {side, 144.0f});
  layout::Place(p.easy, {lx, 300.0f}, pill);
  layout::Place(p.hard, {lx, 300.0f}, pill);
  layout::Place(p.home, {lx, 40.0f}, small * 1.15f);
  layout::Place(p.random, {lx, -220.0f}, small * 1.15f);
  PlaceGrid(p, {0.0f, foot * 0.5f}, grid);
  layout::Place(p.caption, {rx, 250.0f});
  layout::Place(p.page, {rx, 190.0f});
  const float half = 85.0f * big;
  layout::Place(p.left, {rx - half, 0.0f}, big);
  layout::Place(p.right, {rx + half, 0.0f}, big);
  layout::Place(p.fastLeft, {rx - half, -200.0f}, big * 136.0f / 120.0f);
  layout::Place(p.fastRight, {rx + half, -200.0f}, big * 136.0f / 120.0f);
}

}  // namespace

void BuildLevelChallengeScene(Scene& scene) {
  BuildBackdrop(scene);
  auto* levels = scene.create("LevelChallengeScript")->addComponent<LevelChallengeScript>();
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", scene.create("UiPanel"), 0);
  LevelParts parts{};
  BuildLevelTopBar(scene, canvas, levels, parts);
  for (int i = 0; i < kCells; ++i) parts.cells[i] = BuildLevelCell(scene, canvas, levels, i);
  BuildLevelPager(scene, canvas, levels, parts);
  layout::OnLayout(canvas, [parts](const UiFrame& f) {
    if (f.landscape) LayOutLandscape(parts, f);
    else LayOutPortrait(parts, f);
  });
}
