#include <algorithm>
#include <string>

#include "board/auto_cells_status_proc.h"
#include "board/game_events.h"
#include "board/gui_move_to_script.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "levels/level_text.h"
#include "state/play_state.h"

namespace {

const char* kTrayCanvas = "UiPanel/BottomPanel/Canvas";
const char* kTrayTileTemplate = "Playing/TopSpaceObj";
const char* kPairEffectTemplate = "Particles/MyParticleB_PairedUiB_ring1";
const char* kPairEffectParent = "BottomPanel/Canvas";
constexpr float kTrayCheckDelay = 0.75f;

}  // namespace

// --- reading a pick ---

int MakeCube::GetTouchedIndexXY(const std::string& name, bool store) {
  const std::vector<std::string> parts = level_text::Split(name, ':');
  if (parts.size() < 2) return 0;
  const int shape = Str2Int(parts[1]);
  const int tile = parts.size() > 2 ? Str2Int(parts[2]) : 0;
  if (store) {
    TouchLocIdxR = tile;
    TouchLocShape = shape;
  }
  return tile;
}

// Idx turns negative once the tile is taken, even while its object is still vanishing, so such a
// tile no longer counts as live.
bool MakeCube::TileLive(int tile) const {
  if (tile < 0 || tile >= static_cast<int>(Cells.size())) return false;
  const CCells& cell = Cells[tile];
  // By id, never by address: a vanished tile's address may already hold a new object.
  return cell.Idx >= 0 && cell.Cobj && gameObject()->scene().findById(CellObjectIds[tile]) == cell.Cobj;
}

// Cells may be longer than the current level needs; entries from CardDefAmount on do not belong to
// it.
bool MakeCube::TileOnBoard(int tile) const { return tile < CardDefAmount && TileLive(tile); }

eng::MeshRenderer* MakeCube::TileRenderer(int tile) const { return TileOnBoard(tile) ? CellRenderers[tile] : nullptr; }

bool MakeCube::IsTileName(const std::string& name, int& shape, int& tile) const {
  const std::vector<std::string> parts = level_text::Split(name, ':');
  if (parts.size() < 3 || parts[0] != "MJ") return false;
  shape = Str2Int(parts[1]);
  tile = Str2Int(parts[2]);
  // The shape in the name must agree with the tile's own record, so a name that no longer fits the
  // board is refused. The two outputs may be set even when the result is false.
  return TileOnBoard(tile) && Cells[tile].Sid == shape && shape < MjMastObjAmount;
}

void MakeCube::SeledObject(const std::string& name) {
  int shape = 0, tile = 0;
  if (!IsTileName(name, shape, tile)) return;
  // Runs before the pick changes TouchLocShape or takes a tile, so the hinted tiles are restored
  // while they still belong to the active shape.
  HideHintCube();
  TouchLocIdxR = GetTouchedIndexXY(name, true);
  // TouchLocShapeo is the shape made active last. The first pick in another shape therefore only
  // switches to it, and a second pick takes the tile.
  if (TouchLocShape == TouchLocShapeo) TakeTile(TouchLocIdxR);
  else SwitchShape();
}

void MakeCube::TakeTile(int tile) {
  if (SpaceCellsIdx > 5) return;
  CCells& cell = Cells[tile];
  const int slot = FreeSlot();
  AddGuiSpace(cell.Type);
  eng::GameObject* trayTile = slot >= 0 ? SpaceCells[slot].Cobj : nullptr;
  taken_.push_back({tile, trayTile ? trayTile->id() : 0});
  GameEvents::Log(engine(), "take tile=" + std::to_string(tile) + " shape=" + std::to_string(cell.Sid) +
                                " face=" + std::to_string(cell.Type) + " tray=" + std::to_string(SpaceCellsIdx));
  cell.Cobj->setName("Removed " + std::to_string(tile));
  if (cell.StatusScipt) cell.StatusScipt->Status = AutoCellsStatusProc::StatusRemove;
  LeaveBoard(tile);
  // The player must look elsewhere: this area is empty but the level is not.
  if (!ShapeHasTiles(cell.Sid) && TilesOutsideShape(cell.Sid)) PlayState::UnablePairFlag = true;
}

void MakeCube::SwitchShape() {
  HideMaskCube();
  ChangeShapeProc();
  for (int& m : MaskBack) m = -1;
  HideMaskCube();
  GameEvents::Log(engine(), "switch shape=" + std::to_string(TouchLocShape));
}

// --- shapes ---

bool MakeCube::ShapeHasTiles(int sid) const { return sid >= 0 && sid < MjMastMax && ShapeTilesLeft[sid] > 0; }

bool MakeCube::TilesOutsideShape(int sid) const {
  for (int s = 0; s < MjMastObjAmount; ++s)
    if (s != sid && ShapeTilesLeft[s] > 0) return true;
  return false;
}

void MakeCube::LeaveBoard(int tile) {
  CCells& cell = Cells[tile];
  ++boardRevision_;
  if (cell.Idx >= 0) ++TakenAmount;
  if (cell.Idx >= 0 && cell.Sid >= 0 && cell.Sid < MjMastMax) --ShapeTilesLeft[cell.Sid];
  cell.Idx = -1;
}

void MakeCube::ChangeShapeProc() {
  if (TouchLocShape >= 0 && TouchLocShape < MjMastMax && MjMastObj[TouchLocShape] && MastTargetObj)
    MastTargetObj->setPosition(MjMastObj[TouchLocShape]->position());
  PaintActiveShape();
  // From here on a pick in this shape takes a tile instead of switching.
  TouchLocShapeo = TouchLocShape;
  CardSelAmount = TouchLocShape >= 0 && TouchLocShape < MjMastMax ? ShapeTilesLeft[TouchLocShape] : 0;
}

// Keeps the current shape while it has tiles, otherwise gives the lowest-numbered one that has.
// The result 0 also stands for no shape left or none chosen.
int MakeCube::GetShapeExist() {
  if (TouchLocShape < 0) return 0;
  if (ShapeHasTiles(TouchLocShape)) return TouchLocShape;
  for (int i = 0; i < MjMastObjAmount; ++i)
    if (ShapeHasTiles(i)) return i;
  return 0;
}

void MakeCube::ViewTargetShape(int idx) {
  // Numbers past the end show the last shape. With no shapes at all this gives -1, which the next
  // check turns away.
  if (idx >= MjMastObjAmount) idx = MjMastObjAmount - 1;
  if (idx < 0 || idx >= MjMastMax || !MjMastObj[idx] || !MastTargetObj) return;
  MastTargetObj->setPosition(MjMastObj[idx]->position());
}

// --- the tray ---

void MakeCube::InitGuiSpace() {
  SpaceCells.assign(SpaceCellsCount, SpaceCell{});
  for (int i = 0; i < SpaceMax; ++i) {
    eng::GameObject* marker = engine().find(std::string(kTrayCanvas) + "/TopSpace" + std::to_string(i));
    if (!marker) continue;  // markers already read and hidden keep their places
    SpaceOrgObj[i] = marker;
    SpaceOrgPos[i] = marker->position();
    const eng::Vec3 s = marker->localScale();
    // The height scale is used for the width too, so a marker scaled (1.5, 1, 1) gives tiles of
    // (1, 1, 1).
    SpaceOrgSca[i] = eng::Vec3(s.y, s.y, s.z);
    marker->setActive(false);
  }
}

void MakeCube::FollowTraySlots() {
  const eng::Vec2 screen = engine().screenSize();
  if (screen == trayScreen_) return;
  const bool moved = trayScreen_ != eng::Vec2(0.0f);
  trayScreen_ = screen;
  if (!moved) return;
  for (int i = 0; i < SpaceMax; ++i) {
    if (!SpaceOrgObj[i] || !gameObject()->scene().contains(SpaceOrgObj[i])) continue;
    SpaceOrgPos[i] = SpaceOrgObj[i]->position();
    // The layout may size the tray anew too (a landscape window narrower than it).
    const eng::Vec3 s = SpaceOrgObj[i]->localScale();
    SpaceOrgSca[i] = eng::Vec3(s.y, s.y, s.z);
    if (i >= static_cast<int>(SpaceCells.size())) continue;
    SpaceCell& cell = SpaceCells[i];
    cell.Pos = SpaceOrgPos[i];
    if (!cell.Exist || !cell.Cobj || !gameObject()->scene().contains(cell.Cobj)) continue;
    cell.Cobj->setLocalScale(SpaceOrgSca[i]);
    if (cell.Script && cell.Script->Status == GuiMoveToScript::StatusMove) cell.Script->NewPosition = cell.Pos;
    else cell.Cobj->setPosition(cell.Pos);
  }
}

int MakeCube::FreeSlot() const {
  for (int i = 0; i < SpaceMax && i < static_cast<int>(SpaceCells.size()); ++i)
    if (!SpaceCells[i].Exist) return i;
  return -1;
}

void MakeCube::AddGuiSpace(int face) {
  if (SpaceCellsIdx > 5) return;
  int i = 0;
  while (i < SpaceMax && SpaceCells[i].Exist) ++i;
  if (i >= SpaceMax) return;
  SpaceCell& cell = SpaceCells[i];
  cell.Type = face;
  cell.Pos = SpaceOrgPos[i];
  cell.Exist = true;
  // The record is the tray; a tile without its picture still counts and matches.
  cell.Cobj = MakeTrayTile(i);
  cell.Script = cell.Cobj ? cell.Cobj->getComponent<GuiMoveToScript>() : nullptr;
  if (cell.Script) {
    cell.Script->NewPosition = cell.Pos;
    // Speed grows with the distance, so the time needed does not depend on the screen size. On a
    // screen 1000 high the tile starts 150 below its slot and gets speed 600.
    cell.Script->Speed = 4.0f * glm::distance(cell.Cobj->position(), cell.Pos);
    cell.Script->Status = GuiMoveToScript::StatusMove;
  }
  ChangeSprite(i, face);
  SpaceCellsIdx += 1;
  // Fewer than three tiles cannot match. Each further tile restarts the delay, so quick picks are
  // judged together once the last one has had its time.
  if (SpaceCellsIdx >= 3) SpaceCellsProcTime = kTrayCheckDelay;
}

eng::GameObject* MakeCube::MakeTrayTile(int slot) {
  eng::GameObject* tile = gameObject()->scene().instantiate(kTrayTileTemplate);
  if (!tile) return nullptr;
  tile->setParent(engine().find(kTrayCanvas), false);
  const eng::Vec3 at = SpaceOrgPos[slot];
  const eng::Vec3 start(at.x, at.y - 0.15f * engine().screenSize().y, at.z);
  tile->setLocalPosition(start);
  // The world position is set last and decides where the tile starts, whatever the local one gave
  // under this parent.
  tile->setPosition(start);
  tile->setLocalScale(SpaceOrgSca[slot]);
  tile->setName("Space" + std::to_string(slot));
  return tile;
}

void MakeCube::UpdateSpaceCellsProc(float dtime) {
  if (SpaceCellsProcTime <= 0.0f) return;
  SpaceCellsProcTime -= dtime;
  if (SpaceCellsProcTime > 0.0f) return;
  // Two rounds, because a tray may hold two triples at once, such as faces 3 3 3 8 8 8, and one
  // round removes only one.
  SpaceCellsProc();
  ShiftSpaceLeft();
  SpaceCellsProc();
  ShiftSpaceLeft();
}

void MakeCube::SpaceCellsProc() {
  if (SpaceCellsIdx < 2) return;
  for (int s = 0; s < SpaceMax; ++s) SpaceCells[s].Mask = 0;
  // Only the first slots are compared, which is why the tray must have no gaps.
  const int filled = std::min(SpaceCellsIdx, SpaceMax);
  for (int i = 0; i < filled; ++i) {
    int same[2], found = 0;
    for (int k = 0; k < filled && found < 2; ++k)
      if (k != i && SpaceCells[k].Type == SpaceCells[i].Type) same[found++] = k;
    if (found == 2) {
      // Exactly three are marked: with faces 4 7 4 4 4 it is slots 0, 2 and 3, and the fourth 4
      // stays. Returning here also keeps a full tray with a match from counting as lost.
      SpaceCells[i].Mask = SpaceCells[same[0]].Mask = SpaceCells[same[1]].Mask = 1;
      return;
    }
  }
  if (SpaceCellsIdx == SpaceMax) FinalFlag = FinalLost;
}

void MakeCube::ShiftSpaceLeft() {
  int marked = 0;
  for (int s = 0; s < SpaceMax; ++s) marked += InTriple(SpaceCells[s]) ? 1 : 0;
  if (marked < 3) return;
  int face = 0;
  for (int s = 0; s < SpaceMax; ++s) {
    if (!InTriple(SpaceCells[s])) continue;
    face = SpaceCells[s].Type;
    OrderTrayTile(SpaceCells[s].Script, SpaceCells[s].Pos, GuiMoveToScript::StatusShrink, 1.0f);
    PairParticle(SpaceCells[s].Pos);
  }
  CloseUpTray();
  SpaceCellsIdx -= marked;
  PairedProc();
  GameEvents::Log(engine(), "match face=" + std::to_string(face) + " score=" + std::to_string(PlayState::CurrentScore) +
                                " left=" + std::to_string(CardAmount));
}

void MakeCube::CloseUpTray() {
  // Survivors close up in order; one already in its place is ordered there too.
  for (int k = 0, j = 0; k < SpaceMax; ++k) {
    if (!SpaceCells[k].Exist || SpaceCells[k].Mask != 0) continue;
    OrderTrayTile(SpaceCells[k].Script, SpaceCells[j].Pos, GuiMoveToScript::StatusMove, 1.5f);
    std::swap(SpaceCells[j].Mask, SpaceCells[k].Mask);
    std::swap(SpaceCells[j].Type, SpaceCells[k].Type);
    std::swap(SpaceCells[j].Cobj, SpaceCells[k].Cobj);
    std::swap(SpaceCells[j].Script, SpaceCells[k].Script);
    ++j;
  }
  for (int s = 0; s < SpaceMax; ++s) {
    SpaceCell& cell = SpaceCells[s];
    if (cell.Mask != 1) continue;
    cell.Exist = false;
    // The leaving tile destroys itself; the empty slot keeps no pointer to it.
    cell.Cobj = nullptr;
    cell.Script = nullptr;
  }
}

// Emptied slots keep their mark until the next search clears it, so Exist must be tested too;
// otherwise the second round could count a removed triple again.
bool MakeCube::InTriple(const SpaceCell& cell) { return cell.Exist && cell.Mask != 0; }

void MakeCube::OrderTrayTile(GuiMoveToScript* script, const eng::Vec3& to, int status, float moveTime) {
  if (!script) return;
  // A shrinking tile keeps its old goal, so the position passed for it is not used.
  if (status == GuiMoveToScript::StatusMove) script->NewPosition = to;
  script->DelayTime = 0.1f;
  script->Speed = 900.0f;
  script->MoveTime = moveTime;
  script->Status = status;
}

bool MakeCube::PairedProc() {
  RepeatTime = 0.0f;
  RepeatCount += 1;
  PlayState::CurrentScore += 10;
  if (RepeatCount >= 3) PlayState::BonusIdx[PlayState::BonusIdx[0] == -1 ? 0 : 1] = RepeatCount - 3;
  CardAmount -= 3;
  if (CardAmount != 0) return false;
  BusyTime = 2.0f;
  FinalDelayTime = 0.5f;
  enPairAmounmt = 0;
  return true;
}

void MakeCube::PairParticle(const eng::Vec3& pos) {
  eng::Scene& scene = gameObject()->scene();
  eng::GameObject* effect = scene.instantiate(kPairEffectTemplate);
  if (!effect) return;
  effect->setPosition(pos);
  effect->setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  effect->setLocalScale(eng::Vec3(1.0f));
  effect->setParent(engine().find(kPairEffectParent), false);
  // Set again because the change of parent may have moved the effect.
  effect->setPosition(pos);
  scene.destroy(effect, 1.0f);
}
