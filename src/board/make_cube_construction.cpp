#include <algorithm>
#include <string>

#include "board/auto_cells_status_proc.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "levels/level_text.h"
#include "state/menu_state.h"
#include "state/play_state.h"

namespace {

const char* kAnchorTemplate = "Playing/MjMastObj";
const char* kTileTemplate = "Fbx/BoxStd";

}  // namespace

void MakeCube::BeginLevel(int rel) {
  FinalFlag = 0;
  TakenAmount = 0;
  taken_.clear();
  levelBuilt_ = true;
  level_ = rel;
  SelDiff = MenuState::SelDiff;
  SelLevel = MenuState::SelLevel[0];
}

void MakeCube::ShowFirstShape() {
  TouchLocShapeo = -1;
  TouchLocShape = 0;
  TouchLocShape = GetShapeExist();
  ChangeShapeProc();
}

void MakeCube::Start0(int rel) {
  BeginLevel(rel);
  engine().log().line("Start0  " + std::to_string(rel));
  const int n = LoadLevel(rel);
  // Set before painting and flight planning, since ChangeAllCubeMaterial and InitPathVal both take
  // their tile range from CardDefAmount.
  CardDefAmount = n;
  CardAmount = n;
  // Needs the loaded tiles' Sid values, and must come before painting, which derives each tile's
  // Sidx from its Type.
  InitAllCubeType(n, false);
  ChangeAllCubeMaterial(KindBlank);
  InitGuiSpace();
  InitPathVal();
  ShowFirstShape();
  ViewTargetShape(9);
  RunStep = 1000;
  RunPathFinalTime = -5.0f;
}

void MakeCube::CreateMjMastObj(int rei) {
  if (rei < 0 || rei >= MjMastMax) return;
  eng::Scene& scene = gameObject()->scene();
  MjMastObj[rei] = scene.instantiate(kAnchorTemplate);
  PathMastObj[rei] = scene.instantiate(kAnchorTemplate);
  if (MjMastObj[rei]) {
    // EditorSave finds anchors by this exact name and stops at the first missing number, so the
    // format and the unbroken numbering both matter.
    MjMastObj[rei]->setName("PMjMast:" + std::to_string(rei));
    MjMastObj[rei]->setParent(MjMastPObj, false);
    MjMastObj[rei]->setLocalPosition(eng::Vec3(0.0f));
  }
  if (PathMastObj[rei]) {
    PathMastObj[rei]->setName("PPathMast:" + std::to_string(rei));
    PathMastObj[rei]->setParent(PathMastPObj, false);
    PathMastObj[rei]->setLocalPosition(eng::Vec3(0.0f));
  }
}

void MakeCube::SetMjMastObjPos(int rei) {
  if (rei < 0 || rei >= MjMastMax || rei >= SegmentRows) return;
  const std::vector<int>& row = SegmentInfo[rei];
  // Rows hold hundredths of a unit and tenths of a degree: 125 becomes 1.25 and 900 becomes 90.
  const eng::Vec3 p = eng::Vec3(row[3], row[4], row[5]) * 0.01f;
  const eng::Vec3 a = eng::Vec3(row[6], row[7], row[8]) * 0.1f;
  if (MjMastObj[rei]) {
    MjMastObj[rei]->setLocalPosition(p);
    MjMastObj[rei]->setLocalEulerAngles(a);
  }
  if (PathMastObj[rei]) {
    PathMastObj[rei]->setLocalPosition(p);
    // The path anchor shares the position but not the turn, so flight paths keep their own
    // orientation when a pile is rotated.
    PathMastObj[rei]->setLocalEulerAngles(eng::Vec3(0.0f));
  }
}

bool MakeCube::CreateCube(eng::GameObject* pobj, int reb, int rei, const std::string& str) {
  if (rei < 0 || rei >= CellsDMax || !pobj) return false;
  eng::Vec3 position, angles;
  if (!level_text::DecodeTile(str, position, angles)) return false;
  if (position.y < 0.0f) PlayState::ErrorMessage = "Position Y too low " + std::to_string(reb);
  CCells& cell = Cells[rei];
  cell.OrgPos = position;
  cell.OrgRot = angles;
  cell.Idx = rei;
  cell.Sid = reb;
  eng::GameObject* clone = BuildTileObject(rei, pobj);
  if (!clone) return false;
  if (reb < MjMastMax) ++ShapeTilesLeft[reb];
  clone->setName("MJ:" + std::to_string(reb) + ":" + std::to_string(childCubeObjCount) + ":" + std::to_string(cell.Type));
  InitPathObject(clone, reb, rei);
  return true;
}

eng::GameObject* MakeCube::BuildTileObject(int rei, eng::GameObject* anchor) {
  eng::GameObject* clone = gameObject()->scene().instantiate(kTileTemplate);
  if (!clone) return nullptr;
  CCells& cell = Cells[rei];
  clone->setPosition(eng::Vec3(0.0f));
  clone->setEulerAngles(cell.OrgRot);
  cell.Cobj = clone;
  clone->setParent(anchor, true);
  clone->setLocalPosition(cell.OrgPos);
  cell.StatusScipt = clone->addComponent<AutoCellsStatusProc>();
  cell.StatusScipt->Status = -1;
  CellRenderers[rei] = clone->getComponent<eng::MeshRenderer>();
  CellObjectIds[rei] = clone->id();
  ++boardRevision_;
  return clone;
}

void MakeCube::SetInitVal(int amount) {
  amount = std::clamp(amount, 0, CellsDMax);
  const std::vector<int> dealt = levels::FaceDealer::DealShape(amount, engine().random());
  std::copy_n(dealt.begin(), std::min<int>(dealt.size(), TabDefBufSize), TabDefBuf);
}

int MakeCube::InitAllCubeType(int defamount, bool flag) {
  defamount = std::clamp(defamount, 0, CellsDMax);
  int count = 0;
  // Restoring reads one character per tile as its offset from '0', so 'A' gives 17; the result
  // counts the tiles that kept a face.
  if (flag) {
    for (int j = 0; j < defamount; ++j) {
      const int code = RemarkCubeExistVal[j] - '0';
      // Anything but a face character means the tile is gone: no stray face reaches the board.
      if (RemarkCubeExistVal[j] == '0' || !IsFaceCode(code)) {
        RemoveGoneTile(j);
        continue;
      }
      Cells[j].Type = code;
      ++count;
    }
    return count;
  }
  // Each shape is dealt separately, so a shape whose tile count divides by three holds complete
  // triples by itself.
  for (int s = 0; s < DealtShapes; ++s) {
    int amount = 0;
    for (int j = 0; j < defamount; ++j) amount += Cells[j].Sid == s ? 1 : 0;
    SetInitVal(amount);
    for (int j = 0, k = 0; j < defamount; ++j) {
      if (Cells[j].Sid != s) continue;
      Cells[j].Type = TabDefBuf[k++];
      ++count;
    }
  }
  return count;
}

void MakeCube::RemoveGoneTile(int j) {
  CCells& cell = Cells[j];
  LeaveBoard(j);
  cell.Type = -1;
  if (cell.Cobj) gameObject()->scene().destroy(cell.Cobj);
  // The object goes with its renderer and follower: forget them all.
  cell.Cobj = nullptr;
  cell.StatusScipt = nullptr;
  CellRenderers[j] = nullptr;
  CellObjectIds[j] = 0;
  // PathScripts has its own bound, PathMax. With the entry cleared, PendingFlight returns null and
  // the removed tile cannot hold up the end of the flight phase.
  if (j < PathMax) PathScripts[j] = nullptr;
}
