#include "play/tile_focus.h"

#include <algorithm>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "levels/opening_view.h"
#include "play/play_script.h"
#include "play/shape_framer.h"
#include "play/tile_reach.h"

namespace {

// The ring stands round the middle of what the camera sees of the tile, a little inside its outline.
constexpr float kRingShare = 0.8f;

}  // namespace

void TileFocus::Start() { engine().ui().addFocusSource(*gameObject(), *this); }

std::optional<TileReach> TileFocus::Reach() const {
  if (!Play || !Board || !Play->_camPlayer || !Play->TakesTiles()) return std::nullopt;
  return TileReach(*Play->_camPlayer, engine().physics(), Play->_fDistance, engine().screenSize(),
                   Play->PanelLimitPos.y);
}

std::optional<eng::FocusTarget> TileFocus::TargetOf(const eng::GameObject& tile, const TileReach& reach) {
  const std::optional<eng::Vec2> tap = reach.TapPoint(tile);
  const auto* box = tile.getComponent<eng::BoxCollider>();
  if (!tap || !box) return std::nullopt;
  eng::Vec2 low(1e30f), high(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const eng::Vec3 local = box->center() + box->size() * 0.5f *
                                                eng::Vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                          corner & 4 ? 1.0f : -1.0f);
    const eng::Vec2 screen(Play->_camPlayer->worldToScreenPoint(tile.transformPoint(local)));
    low = glm::min(low, screen), high = glm::max(high, screen);
  }
  const eng::Vec2 middle = (low + high) * 0.5f;
  const float side = std::max(high.x - low.x, high.y - low.y) * kRingShare;
  return eng::FocusTarget{tile.id(), this, {middle.x - side * 0.5f, middle.y - side * 0.5f, side, side}, *tap,
                          side * 0.5f, kPriority};
}

std::optional<eng::FocusTarget> TileFocus::LandingPile() {
  if (!Play || !Play->OpeningRuns() || Play->Editor) return std::nullopt;
  const OpeningView::Rect area = OpeningView::PlayArea(engine().screenSize());
  const eng::Vec2 middle((area.left + area.right) * 0.5f, (area.bottom + area.top) * 0.5f);
  const float side = std::min(area.right - area.left, area.top - area.bottom) * 0.5f;
  return eng::FocusTarget{kLandingPile, this, {middle.x - side * 0.5f, middle.y - side * 0.5f, side, side}, middle,
                          side * 0.5f, kPriority};
}

void TileFocus::focusTargets(std::vector<eng::FocusTarget>& out) {
  if (const auto pile = LandingPile()) out.push_back(*pile);
  const std::optional<TileReach> reach = Reach();
  if (!reach) return;
  for (int tile : Board->TilesInPlay(MakeCube::TouchLocShape))
    if (const auto target = TargetOf(*Board->Cells[tile].Cobj, *reach)) out.push_back(*target);
}

std::optional<eng::FocusTarget> TileFocus::focusTarget(std::uint64_t key) {
  if (key == kLandingPile) return LandingPile();
  const std::optional<TileReach> reach = Reach();
  eng::GameObject* tile = reach ? engine().scene().findById(key) : nullptr;
  // Taken ("Removed ..."), or of a pile no longer lit: no target.
  if (!tile || tile->destroyed() || PlayScript::GetShapeId(tile->name()) != MakeCube::TouchLocShape) return std::nullopt;
  return TargetOf(*tile, *reach);
}

void TileFocus::activate(std::uint64_t key) {
  if (key == kLandingPile && Play) {
    // A press during the establishing view settles it, as a tap does; later it must wait.
    if (ShapeFramer::EstablishingTime > 0.0f) ShapeFramer::SkipEstablishingFlag = true;
    else Play->SignIgnoredInput();
    return;
  }
  eng::GameObject* tile = engine().scene().findById(key);
  if (!tile || !Play || !Play->PickReady() || tile->name().empty() || tile->name()[0] != 'M') return;
  Play->PickTile(tile->name());
}

// Another pile lights as a tap on one of its blank tiles lights it (the lock refuses it the same way).
bool TileFocus::cycle(int step) {
  if (!Play || !Board || !Play->TakesTiles()) return false;  // a dialog over the board: Tab is the dialog's
  if (!Play->PickReady()) return true;
  const int shapes = Board->MjMastObjAmount;
  for (int k = 1; k < shapes; ++k) {
    const int shape = ((MakeCube::TouchLocShape + step * k) % shapes + shapes) % shapes;
    const std::vector<int> tiles = Board->TilesInPlay(shape);
    if (tiles.empty()) continue;
    Play->PickTile(Board->Cells[tiles.front()].Cobj->name());
    return true;
  }
  return true;  // one pile: Tab stays on the board
}
