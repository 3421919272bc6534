#include "scenes/floor_under_board.h"

#include <algorithm>
#include <cmath>

#include "board/board_resources.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"

namespace {

// The box of the level's dealt tiles where they rest on their piles (flying and taken ones included).
bool TileBox(const MakeCube& board, eng::Vec3& low, eng::Vec3& high) {
  low = eng::Vec3(INFINITY);
  high = eng::Vec3(-INFINITY);
  const int count = std::min<int>(MakeCube::CardDefAmount, static_cast<int>(board.Cells.size()));
  for (int i = 0; i < count; ++i) {
    const CCells& cell = board.Cells[i];
    if (cell.Sid < 0 || cell.Sid >= MakeCube::MjMastMax || !board.MjMastObj[cell.Sid]) continue;
    const eng::Vec3 p = board.MjMastObj[cell.Sid]->transformPoint(cell.OrgPos);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return low.x <= high.x;
}

}  // namespace

void FloorUnderBoard::Start() {
  eng::GameObject* scripts = engine().find("Scripts");
  board_ = scripts ? scripts->getComponent<MakeCube>() : nullptr;
  renderer_ = gameObject()->getComponent<eng::MeshRenderer>();
  if (renderer_) renderer_->setEnabled(false);
}

void FloorUnderBoard::LateUpdate() {
  eng::Vec3 low, high;
  if (!board_ || !renderer_ || !TileBox(*board_, low, high)) return;
  const float footprint = std::max(high.x - low.x, high.z - low.z) + kTileSize;
  gameObject()->setPosition({(low.x + high.x) * 0.5f, low.y - kTileSize * 0.5f - gap, (low.z + high.z) * 0.5f});
  gameObject()->setLocalScale(eng::Vec3(footprint * widthFactor, 1.0f, footprint * widthFactor));
  renderer_->setEnabled(true);
}
