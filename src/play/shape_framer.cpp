#include "play/shape_framer.h"

#include <cmath>

#include "board/make_cube.h"
#include "engine/core/engine.h"

void ShapeFramer::Start() {
  eng::GameObject* scripts = engine().find("Scripts");
  board_ = scripts ? scripts->getComponent<MakeCube>() : nullptr;
}

// The middle of the bounding box of the active shape's tiles still on the
// board, from their places in the anchor (flying tiles count where they land).
bool ShapeFramer::PileCentre(eng::Vec3& centre) const {
  if (!board_) return false;
  const int shape = MakeCube::TouchLocShape;
  if (shape < 0 || shape >= MakeCube::MjMastMax || !board_->MjMastObj[shape]) return false;
  const eng::GameObject& anchor = *board_->MjMastObj[shape];
  eng::Vec3 low(INFINITY), high(-INFINITY);
  const int count = std::min<int>(MakeCube::CardDefAmount, static_cast<int>(board_->Cells.size()));
  for (int i = 0; i < count; ++i) {
    const CCells& cell = board_->Cells[i];
    if (cell.Idx < 0 || cell.Sid != shape) continue;
    const eng::Vec3 p = anchor.transformPoint(cell.OrgPos);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  if (low.x > high.x) return false;
  centre = (low + high) * 0.5f;
  return true;
}

void ShapeFramer::Update() {
  eng::GameObject* target = gameObject()->parent();
  eng::Vec3 centre;
  if (!target || !PileCentre(centre)) return;
  const eng::Vec3 wanted = target->inverseTransformPoint(centre);
  const float blend = 1.0f - std::exp(-followRate * engine().time().deltaTime);
  gameObject()->setLocalPosition(glm::mix(gameObject()->localPosition(), wanted, blend));
}
