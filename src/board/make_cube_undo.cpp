// MakeCube: taking back the last tile put into the tray, and its record in a saved game.
#include <sstream>
#include <string>

#include "board/gui_move_to_script.h"
#include "board/make_cube.h"
#include "board/pop_in_script.h"
#include "engine/core/engine.h"
#include "state/play_state.h"

namespace {

constexpr float kTrayTileLeaveTime = 0.3f;

std::string Joined(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(n);
  }
  return text;
}

// Comma-separated whole numbers; anything else ends the list.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos || item.size() > 6) break;
    out.push_back(std::stoi(item));
  }
  return out;
}

}  // namespace

int MakeCube::TraySlotOf(std::uint64_t trayTile) const {
  if (trayTile == 0) return -1;
  for (int s = 0; s < SpaceMax && s < static_cast<int>(SpaceCells.size()); ++s) {
    const SpaceCell& cell = SpaceCells[s];
    if (cell.Exist && cell.Cobj && cell.Cobj->id() == trayTile) return s;
  }
  return -1;
}

void MakeCube::UndoTake(int req) {
  const int slot = taken_.empty() || FinalFlag != 0 ? -1 : TraySlotOf(taken_.back().trayTile);
  if (slot < 0) {
    PlayState::UndoRefusal = PlayState::UndoNothing;
    return;
  }
  const int tile = taken_.back().tile;
  const int face = SpaceCells[slot].Type;
  taken_.pop_back();
  HideHintCube();
  // The tray tile fades out of its slot and the others close up, as after a match;
  // marks a search left behind are no marks now.
  for (int s = 0; s < SpaceMax; ++s) SpaceCells[s].Mask = s == slot ? 1 : 0;
  OrderTrayTile(SpaceCells[slot].Script, SpaceCells[slot].Pos, GuiMoveToScript::StatusShrink, kTrayTileLeaveTime);
  CloseUpTray();
  for (int s = 0; s < SpaceMax; ++s) SpaceCells[s].Mask = 0;
  SpaceCellsIdx -= 1;
  ReturnTile(tile, face);
  PlayState::UndoCount -= 1;
  PlayState::PlayAudioIndex = PlayState::AudioIdDick;
  engine().log().line("UndoTake " + std::to_string(tile));
}

void MakeCube::ReturnTile(int tile, int face) {
  CCells& cell = Cells[tile];
  eng::Scene& scene = gameObject()->scene();
  // Still shrinking away: it goes now, the tile comes back whole.
  if (cell.Cobj && CellObjectIds[tile] && scene.findById(CellObjectIds[tile]) == cell.Cobj) scene.destroy(cell.Cobj);
  cell.Cobj = nullptr;
  eng::GameObject* anchor = cell.Sid >= 0 && cell.Sid < MjMastMax ? MjMastObj[cell.Sid] : nullptr;
  eng::GameObject* object = anchor ? BuildTileObject(tile, anchor) : nullptr;
  if (!object) return;
  object->setName("MJ:" + std::to_string(cell.Sid) + ":" + std::to_string(tile) + ":" + std::to_string(face));
  object->addComponent<PopInScript>();
  if (tile < PathMax) PathScripts[tile] = nullptr;  // it has landed long ago
  cell.Type = face;
  cell.Idx = tile;
  ++ShapeTilesLeft[cell.Sid];
  --TakenAmount;
  if (cell.Sid == TouchLocShape) CardSelAmount = ShapeTilesLeft[cell.Sid];
  ChangeCubeMaterial(tile, cell.Sid == TouchLocShapeo ? KindNormal : KindBlank);
}

void MakeCube::WriteTakes(int slot) {
  eng::IPrefs& prefs = engine().prefs();
  std::vector<int> order, tray;
  for (const Take& take : taken_) order.push_back(take.tile);
  for (int s = 0; s < SpaceMax; ++s) {
    if (!SpaceCells[s].Exist) continue;
    int tile = -1;
    for (const Take& take : taken_)
      if (TraySlotOf(take.trayTile) == s) tile = take.tile;
    // A tray tile of unknown origin (an older saved game's) ends the record: nothing behind it is undone.
    if (tile < 0) break;
    tray.push_back(tile);
  }
  prefs.setInt(SlotKey(kUndoCountKey, slot), PlayState::UndoCount);
  prefs.setString(SlotKey(kTakenOrderKey, slot), Joined(order));
  prefs.setString(SlotKey(kTrayTilesKey, slot), Joined(tray));
}

// After the tray is restored: each stored tray tile finds its place in the order again.
void MakeCube::ReadTakes(int slot) {
  eng::IPrefs& prefs = engine().prefs();
  taken_.clear();
  const std::vector<int> tray = Numbers(prefs.getString(SlotKey(kTrayTilesKey, slot)));
  for (int tile : Numbers(prefs.getString(SlotKey(kTakenOrderKey, slot)))) {
    // Only tiles the restore took off the board: a stale record never brings back one still on it.
    if (tile >= CardDefAmount || Cells[tile].Idx >= 0) continue;
    std::uint64_t trayTile = 0;
    for (int s = 0; s < static_cast<int>(tray.size()) && s < SpaceMax; ++s)
      if (tray[s] == tile && SpaceCells[s].Exist && SpaceCells[s].Cobj) trayTile = SpaceCells[s].Cobj->id();
    taken_.push_back({tile, trayTile});
  }
}
