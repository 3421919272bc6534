#include <algorithm>
#include <map>
#include <string>

#include "board/auto_cells_status_proc.h"
#include "board/game_events.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "state/play_state.h"

namespace {

constexpr float kHintShowTime = 3.0f;
constexpr float kReshuffleBlockTime = 3.0f;
constexpr float kReshuffleBusyTime = 1.2f;

// The camera the player looks through: the first one drawing to the screen.
const eng::Camera* ScreenCamera(const eng::Scene& scene) {
  for (const eng::Camera* camera : scene.findAll<eng::Camera>())
    if (camera->enabled() && !camera->targetTexture && camera->gameObject()->activeInHierarchy()) return camera;
  return nullptr;
}

}  // namespace

std::vector<int> MakeCube::TilesInPlay(int shape) const {
  std::vector<int> tiles;
  for (int j = 0; j < CardDefAmount && j < static_cast<int>(Cells.size()); ++j)
    if (TileOnBoard(j) && Cells[j].Sid == shape && Landed(j)) tiles.push_back(j);
  return tiles;
}

std::vector<int> MakeCube::TakeableTiles() const {
  std::vector<int> tiles;
  const eng::Camera* camera = ScreenCamera(gameObject()->scene());
  for (int j : TilesInPlay(TouchLocShape)) {
    if (camera) {
      // Takeable means seen: the first box on the line from the eye is the tile itself.
      const eng::Vec3 eye = camera->gameObject()->position();
      const eng::Vec3 toTile = Cells[j].Cobj->position() - eye;
      const float distance = glm::length(toTile);
      if (distance <= 0.0f) continue;
      auto hit = engine().physics().raycast(eng::Ray{eye, toTile / distance}, distance + 1.0f);
      if (!hit || hit->object() != Cells[j].Cobj) continue;
    }
    tiles.push_back(j);
  }
  return tiles;
}

// Needs a non-empty list, because the first entry is the starting choice; SetHint checks this
// before calling.
int MakeCube::ChooseHintFace(const std::vector<int>& takeable) const {
  std::map<int, int> inTray;
  for (int s = 0; s < SpaceMax; ++s)
    if (SpaceCells[s].Exist) ++inTray[SpaceCells[s].Type];
  std::map<int, int> free;
  for (int j : takeable) ++free[Cells[j].Type];
  // A face already in the tray first (the more there, the better), then the most takeable.
  int best = Cells[takeable.front()].Type;
  // Pairs compare by their first number, then their second: a face with 2 in the tray and 1
  // takeable ranks (2,1) and beats (0,5). On a tie the face met first stays.
  auto rank = [&](int face) { return std::make_pair(inTray[face], free[face]); };
  for (int j : takeable)
    if (rank(Cells[j].Type) > rank(best)) best = Cells[j].Type;
  return best;
}

void MakeCube::SetHint(int req) {
  if (ShowHintTime > 0.0f || PlayState::HintCount <= 0) return;
  const std::vector<int> takeable = TakeableTiles();
  if (takeable.empty()) {
    PlayState::UnablePairFlag = true;
    return;
  }
  const int face = ChooseHintFace(takeable);
  int marked = 0;
  std::string tiles;
  for (int j : takeable) {
    if (marked >= 3) break;
    if (Cells[j].Type != face) continue;
    HintBack[marked++] = j;
    if (!tiles.empty()) tiles += ',';
    tiles += std::to_string(j);
    ChangeCubeMaterial(j, KindHint);
    if (Cells[j].StatusScipt) Cells[j].StatusScipt->StartHint();
  }
  ShowHintTime = kHintShowTime;
  PlayState::HintCount -= 1;
  GameEvents::Log(engine(), "hint face=" + std::to_string(face) + " tiles=" + tiles +
                                " left=" + std::to_string(PlayState::HintCount));
  PlayState::PlayAudioIndex = PlayState::AudioIdHint;
}

void MakeCube::HideHintCube() {
  ShowHintTime = 0.0f;
  // Entries of -1 are unused. Each one is reset after its tile is restored, so a second call finds
  // nothing to do.
  for (int& tile : HintBack) {
    if (tile < 0) continue;
    if (Cells[tile].Sid == TouchLocShapeo) ChangeCubeMaterial(tile, KindNormal);
    if (TileLive(tile) && Cells[tile].StatusScipt) Cells[tile].StatusScipt->EndHint();
    tile = -1;
  }
}

void MakeCube::SetReshuffle(int req) {
  if (ShowReshuffleTime > 0.0f || BusyTime > 0.0f) return;
  if (PlayState::ReshuffleCount <= 0) return;
  ShowReshuffleTime = kReshuffleBlockTime;
  PlayState::ReshuffleCount -= 1;
  BusyTime = kReshuffleBusyTime;
  HideMaskCube();
  HideHintCube();
  RepeatCount = 0;
  RepeatTime = 0.0f;
  DealShapeAnew(TouchLocShape);
  GameEvents::Log(engine(), "reshuffle shape=" + std::to_string(TouchLocShape) +
                                " left=" + std::to_string(PlayState::ReshuffleCount));
  PlayState::PlayAudioIndex = PlayState::AudioIdReshuffle;
}

// Walks back from the last tile, swapping each face with one drawn from the part not yet settled.
// Faces 2, 2, 5 may become 5, 2, 2, while the tiles keep their places and shape.
void MakeCube::DealShapeAnew(int sid) {
  std::vector<int> tiles;
  for (int j = 0; j < CardDefAmount && j < static_cast<int>(Cells.size()); ++j)
    if (TileOnBoard(j) && Cells[j].Sid == sid) tiles.push_back(j);
  // A permutation of the faces already there: every face keeps its count.
  for (int k = static_cast<int>(tiles.size()) - 1; k > 0; --k)
    std::swap(Cells[tiles[k]].Type, Cells[tiles[engine().random().range(0, k + 1)]].Type);
  // The swaps change only Type, so the shape has to be painted again to match.
  PaintActiveShape();
}
