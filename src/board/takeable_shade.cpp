#include "board/takeable_shade.h"

#include <algorithm>
#include <cmath>

#include "board/make_cube.h"
#include "board/tile_sight.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"

namespace {

// The camera turns and moves a little between frames without changing what is covered.
constexpr float kEyeStep = 1e-3f;
// As far as a tap's pick reaches.
constexpr float kReach = 2000.0f;

bool Near(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b) < kEyeStep; }

}  // namespace

TakeableShade::View TakeableShade::Current() const {
  View v;
  v.board = Board->BoardRevision();
  v.lit = MakeCube::TouchLocShape;
  v.eye = Camera->gameObject()->position();
  v.forward = Camera->gameObject()->forward();
  return v;
}

void TakeableShade::LateUpdate() {
  if (!On || !Board || !Camera) return;
  const View now = Current();
  const bool boardChanged = now.board != view_.board || now.lit != view_.lit;
  const bool viewChanged = !Near(now.eye, view_.eye) || !Near(now.forward, view_.forward);
  const float dt = engine().time().deltaTime;
  if (boardChanged) Gather();
  if (boardChanged || viewChanged) {
    view_ = now;
    quiet_ = 0.0f;
  } else {
    quiet_ += dt;
  }
  if (quiet_ < kSettleTime) untested_ = std::max(untested_, static_cast<int>(pile_.size()));
  Test(std::min(untested_, kTestsPerFrame));
  Fade(dt);
}

void TakeableShade::Gather() {
  const int tiles = std::min(MakeCube::CardDefAmount, static_cast<int>(Board->Cells.size()));
  target_.resize(static_cast<size_t>(tiles), 0.0f);
  level_.resize(static_cast<size_t>(tiles), 0.0f);
  // A level built anew may have fewer tiles: what fades is found again below.
  fading_.clear();
  pile_.clear();
  for (int j = 0; j < tiles; ++j) {
    const bool lit = Board->Cells[j].Sid == MakeCube::TouchLocShape && Board->TileOnBoard(j);
    if (lit) pile_.push_back(j);
    // Off the lit pile nothing is dimmed.
    else target_[j] = 0.0f;
    // What the renderer shows now: a tile made anew (an undo) starts lit.
    if (eng::MeshRenderer* r = Board->TileRenderer(j)) level_[j] = r->dimming;
    if (level_[j] != target_[j]) fading_.push_back(j);
  }
  next_ = 0;
}

void TakeableShade::Test(int tiles) {
  for (int i = 0; i < tiles && !pile_.empty(); ++i, --untested_) {
    if (next_ >= pile_.size()) next_ = 0;
    const int tile = pile_[next_++];
    ++tests_;
    // A tile still flying in is not covered, only not in play yet: look again once it lands.
    if (Board->TileOnBoard(tile) && !Board->Landed(tile)) quiet_ = 0.0f;
    const eng::GameObject* object = Board->Cells[tile].Cobj;
    const bool covered = Board->TileOnBoard(tile) && Board->Landed(tile) &&
                         !TileSight::Reached(engine().physics(), *object, view_.eye, kReach);
    const float target = covered ? kCoveredDimming : 0.0f;
    if (target_[tile] == target) continue;
    target_[tile] = target;
    fading_.push_back(tile);
  }
}

void TakeableShade::Fade(float dt) {
  const float step = kCoveredDimming * dt / kFadeTime;
  std::sort(fading_.begin(), fading_.end());
  fading_.erase(std::unique(fading_.begin(), fading_.end()), fading_.end());
  std::erase_if(fading_, [&](int tile) {
    float& level = level_[tile];
    const float target = target_[tile];
    level = std::abs(target - level) <= step ? target : level + (target > level ? step : -step);
    if (eng::MeshRenderer* r = Board->TileRenderer(tile)) r->dimming = level;
    return level == target;
  });
}
