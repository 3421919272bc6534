// LevelEditor: choosing, outlining, moving, turning and undoing, by pointer and keys.
#include "play/level_editor.h"

#include <algorithm>
#include <cmath>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "play/play_script.h"
#include "play/shape_framer.h"

namespace {

constexpr eng::Key kStepKeys[] = {eng::Key::Left, eng::Key::Right,    eng::Key::Up, eng::Key::Down,
                                  eng::Key::PageUp, eng::Key::PageDown, eng::Key::X,  eng::Key::Y,
                                  eng::Key::Z,    eng::Key::Backspace};
// A held key steps again after a short pause, then steadily.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatEvery = 0.05f;
// A press that moves less than this share of the screen height is a tap.
constexpr float kTapSlop = 0.012f;
// The ground under a pointer farther than this along the view is too far to drag onto.
constexpr float kFarthestDrag = 3000.0f;
// A little larger than the tile, so the skin lies over its faces and rims it.
constexpr float kTintScale = 1.07f;
const eng::Color kTintColor{1.0f, 0.76f, 0.20f, 0.4f};

// Hundredths of a unit and tenths of a degree, as the level file keeps them.
float Snapped(float value, float step) { return std::round(value / step) * step; }

float WrappedDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

void LevelEditor::Start() {
  eng::GameObject* scripts = engine().find("Scripts");
  board_ = scripts ? scripts->getComponent<MakeCube>() : nullptr;
  if (eng::GameObject* look = engine().find("MastTargetObj/CameraLookPoint")) framer_ = look->getComponent<ShapeFramer>();
  if (framer_) framerRate_ = framer_->followRate;
  FindPanel();
}

void LevelEditor::Update() {
  if (grab_) FollowDrag();
  if (tintMaterial_) {
    glowTime_ += engine().time().deltaTime;
    tintMaterial_->color.a = kTintColor.a * (0.75f + 0.25f * std::sin(glowTime_ * 4.0f));
  }
  WatchLevel();
}

eng::GameObject* LevelEditor::Anchor(int shape) const {
  if (!board_ || shape < 0 || shape >= board_->MjMastObjAmount || shape >= MakeCube::MjMastMax) return nullptr;
  return board_->MjMastObj[shape];
}

const eng::GameObject* LevelEditor::AnyTile(int shape) const {
  for (int t = 0; t < MakeCube::CardDefAmount && t < static_cast<int>(board_->Cells.size()); ++t)
    if (board_->Cells[t].Sid == shape && board_->Cells[t].Idx >= 0 && board_->Cells[t].Cobj) return board_->Cells[t].Cobj;
  return nullptr;
}

// --- choosing ---

void LevelEditor::Choose(int shape) {
  if (!Anchor(shape)) shape = -1;
  if (shape == selected_) return;
  selected_ = shape;
  BuildTint();
}

void LevelEditor::Select(int shape) {
  Choose(shape);
  if (selected_ < 0 || selected_ == MakeCube::TouchLocShape) return;
  // The chosen pile becomes the one the camera orbits; a pick on another shape's tile takes nothing.
  if (const eng::GameObject* tile = AnyTile(selected_)) board_->gameObject()->sendMessage("SeledObject", tile->name());
}

// A glowing golden skin over each tile of the pile: children of the tiles, so they follow them.
void LevelEditor::BuildTint() {
  for (eng::GameObject* skin : tint_)
    if (engine().scene().contains(skin)) engine().scene().destroy(skin);
  tint_.clear();
  if (!Anchor(selected_)) return;
  if (!tintMaterial_) {
    tintMaterial_ = std::make_shared<eng::Material>();
    tintMaterial_->path = "Editor/Tint";
    tintMaterial_->color = kTintColor;
    tintMaterial_->unlit = true;
    tintMaterial_->transparent = true;
  }
  const std::shared_ptr<eng::Mesh> cube = engine().resources().mesh("Fbx/BoxStd");
  for (int t = 0; t < MakeCube::CardDefAmount && t < static_cast<int>(board_->Cells.size()); ++t) {
    const CCells& cell = board_->Cells[t];
    if (cell.Sid != selected_ || cell.Idx < 0 || !engine().scene().contains(cell.Cobj)) continue;
    eng::GameObject* skin = engine().scene().create("EditorTint", cell.Cobj);
    skin->setLocalScale(eng::Vec3(kTintScale));
    auto* renderer = skin->addComponent<eng::MeshRenderer>();
    renderer->mesh = cube;
    renderer->sharedMaterials = {tintMaterial_, tintMaterial_};
    tint_.push_back(skin);
  }
}

// --- the pointer ---

bool LevelEditor::GrabPile(const eng::RaycastHit& hit, eng::Vec2 pointer) {
  if (!Camera || engine().ui().pointerOverUi() || !hit.object()) return false;
  const int shape = PlayScript::GetShapeId(hit.object()->name());
  const eng::GameObject* anchor = Anchor(shape);
  if (!anchor) return false;
  grab_ = Grab{shape, pointer, hit.point, anchor->position(), false};
  return true;
}

void LevelEditor::FollowDrag() {
  const eng::Input& input = engine().input();
  if (!input.getMouseButton(0)) {
    const int tapped = grab_->dragging ? -1 : grab_->shape;
    EndGrab();
    if (tapped >= 0) Select(tapped);
    return;
  }
  const eng::Vec2 pointer = input.mousePosition();
  if (!grab_->dragging) {
    if (glm::distance(pointer, grab_->pixel) < kTapSlop * engine().screenSize().y) return;
    grab_->dragging = true;
    Choose(grab_->shape);
    Remember(grab_->shape);
    HoldCamera(true);
  }
  eng::GameObject* anchor = Anchor(grab_->shape);
  if (!anchor) {
    EndGrab();
    return;
  }
  // The grabbed point of the pile stays under the pointer on the level plane through it.
  const eng::Ray ray = Camera->screenPointToRay(pointer);
  if (std::abs(ray.direction.y) < 1e-3f) return;
  const float t = (grab_->point.y - ray.origin.y) / ray.direction.y;
  if (t <= 0.0f || t > kFarthestDrag) return;
  const eng::Vec3 delta = ray.at(t) - grab_->point;
  const eng::Vec3 world = grab_->anchorStart + eng::Vec3(delta.x, 0.0f, delta.z);
  Place(*anchor, anchor->parent() ? anchor->parent()->inverseTransformPoint(world) : world);
}

void LevelEditor::EndGrab() {
  if (grab_ && grab_->dragging) HoldCamera(false);
  grab_.reset();
}

void LevelEditor::DropGrab() { EndGrab(); }

// The camera's look point stands still while a pile is dragged, so the ground under the pointer does too.
void LevelEditor::HoldCamera(bool hold) {
  if (framer_) framer_->followRate = hold ? 0.0f : framerRate_;
}

// --- moves, turns, undo ---

void LevelEditor::Place(eng::GameObject& anchor, const eng::Vec3& localPosition) {
  eng::Vec3 p;
  for (int k = 0; k < 3; ++k) p[k] = Snapped(localPosition[k], kMoveStep);
  anchor.setLocalPosition(p);
  unsaved_ = true;
}

void LevelEditor::Move(int axis, int steps) {
  eng::GameObject* anchor = Anchor(selected_);
  if (!anchor) return;
  eng::Vec3 world(0.0f);
  world[axis] = static_cast<float>(steps) * kMoveStep;
  const eng::Vec3 local = anchor->parent() ? glm::inverse(anchor->parent()->rotation()) * world : world;
  Place(*anchor, anchor->localPosition() + local);
}

void LevelEditor::Turn(int axis, float degrees) {
  eng::GameObject* anchor = Anchor(selected_);
  if (!anchor) return;
  eng::Vec3 euler = anchor->localEulerAngles();
  euler[axis] += degrees;
  for (int k = 0; k < 3; ++k) euler[k] = WrappedDegrees(Snapped(euler[k], kTurnFineStep));
  anchor->setLocalEulerAngles(euler);
  unsaved_ = true;
}

void LevelEditor::Remember(int shape) {
  const eng::GameObject* anchor = Anchor(shape);
  if (!anchor) return;
  if (static_cast<int>(undo_.size()) >= kUndoDepth) undo_.erase(undo_.begin());
  undo_.push_back({shape, anchor->localPosition(), anchor->localRotation()});
}

void LevelEditor::OnButtonUndo() {
  if (undo_.empty() || (grab_ && grab_->dragging)) return;
  const Placement last = undo_.back();
  undo_.pop_back();
  eng::GameObject* anchor = Anchor(last.shape);
  if (!anchor) return;
  anchor->setLocalPosition(last.position);
  anchor->setLocalRotation(last.rotation);
  unsaved_ = true;
  Choose(last.shape);
}

// --- keys ---

// The world axis nearest the camera's right (or forward) along the ground: arrows move the way the view looks.
int LevelEditor::GroundAxis(bool forward, int& sign) const {
  const eng::Vec3 along = Camera ? (forward ? Camera->gameObject()->forward() : Camera->gameObject()->right())
                                 : eng::Vec3(forward ? 0.0f : 1.0f, 0.0f, forward ? 1.0f : 0.0f);
  const int axis = std::abs(along.x) >= std::abs(along.z) ? 0 : 2;
  sign = along[axis] >= 0.0f ? 1 : -1;
  return axis;
}

bool LevelEditor::StepKey(eng::Key key, bool first) {
  if (key == eng::Key::Backspace) {
    OnButtonUndo();
    return true;
  }
  if (!Anchor(selected_)) return false;
  const eng::Input& input = engine().input();
  if (first) Remember(selected_);
  const bool shift = input.getKey(eng::Key::Shift);
  const int steps = shift ? kShiftSteps : 1;
  int sign = 1;
  switch (key) {
    case eng::Key::Right:
    case eng::Key::Left: {
      const int axis = GroundAxis(false, sign);
      Move(axis, (key == eng::Key::Right ? sign : -sign) * steps);
      break;
    }
    case eng::Key::Up:
    case eng::Key::Down: {
      const int axis = GroundAxis(true, sign);
      Move(axis, (key == eng::Key::Up ? sign : -sign) * steps);
      break;
    }
    case eng::Key::PageUp: Move(1, steps); break;
    case eng::Key::PageDown: Move(1, -steps); break;
    default: {
      const int axis = key == eng::Key::X ? 0 : key == eng::Key::Y ? 1 : 2;
      const float step = input.getKey(eng::Key::Ctrl) ? kTurnFineStep : shift ? kTurnShiftStep : kTurnStep;
      Turn(axis, input.getKey(eng::Key::Alt) ? -step : step);
      break;
    }
  }
  return true;
}

bool LevelEditor::CheckKeys() {
  const eng::Input& input = engine().input();
  bool usedPage = false;
  for (eng::Key key : kStepKeys) {
    if (!input.getKeyDown(key)) continue;
    heldKey_ = key;
    repeatTime_ = kRepeatDelay;
    const bool used = StepKey(key, true);
    usedPage = usedPage || (used && (key == eng::Key::PageUp || key == eng::Key::PageDown));
  }
  if (heldKey_ == eng::Key::None) return usedPage;
  if (!input.getKey(heldKey_)) {
    heldKey_ = eng::Key::None;
  } else if (!input.getKeyDown(heldKey_) && (repeatTime_ -= engine().time().deltaTime) <= 0.0f) {
    repeatTime_ = kRepeatEvery;
    StepKey(heldKey_, false);
  }
  return usedPage;
}
