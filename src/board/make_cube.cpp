#include "board/make_cube.h"

#include <cstring>

#include "engine/core/engine.h"
#include "state/menu_state.h"

int MakeCube::DefMaxX = 0;
int MakeCube::DefMaxY = 0;
int MakeCube::DefMaxZ = 0;
float MakeCube::BusyTime = 0.0f;
int MakeCube::TouchLocShape = 0;
int MakeCube::enPairAmounmt = 0;
int MakeCube::FinalFlag = 0;
float MakeCube::RunPathFinalTime = -3.0f;
bool MakeCube::RunPathFlag = false;
std::string MakeCube::FileTabDef0;
int MakeCube::CardDefAmount = 0;
int MakeCube::CardAmount = 0;
int MakeCube::CardSelAmount = 0;
int MakeCube::FinalPathCount = 0;
bool MakeCube::FinalPathFlag = false;
char MakeCube::RemarkCubeTabBuf[RemarkCubeMax] = {};
char MakeCube::RemarkCubeExistVal[RemarkCubeMax] = {};
char MakeCube::RemarkCubeExistSid[RemarkCubeMax] = {};
char MakeCube::RemarkSpaceTabBuf[RemarkSpaceMax] = {};
int MakeCube::RecordLastCheck = -1;
int MakeCube::RunStatus = 0;
bool MakeCube::CheckedProgressFlag = false;
int MakeCube::TakenAmount = 0;
bool MakeCube::LoadFailedFlag = false;

void MakeCube::ResetStatics() {
  DefMaxX = DefMaxY = DefMaxZ = 0;
  BusyTime = 0.0f;
  TouchLocShape = 0;
  enPairAmounmt = 0;
  FinalFlag = 0;
  RunPathFinalTime = -3.0f;
  RunPathFlag = false;
  FileTabDef0.clear();
  CardDefAmount = 0;
  CardAmount = 0;
  CardSelAmount = 0;
  FinalPathCount = 0;
  FinalPathFlag = false;
  std::memset(RemarkCubeTabBuf, 0, sizeof RemarkCubeTabBuf);
  std::memset(RemarkCubeExistVal, 0, sizeof RemarkCubeExistVal);
  std::memset(RemarkCubeExistSid, 0, sizeof RemarkCubeExistSid);
  std::memset(RemarkSpaceTabBuf, 0, sizeof RemarkSpaceTabBuf);
  RecordLastCheck = -1;
  RunStatus = 0;
  CheckedProgressFlag = false;
  TakenAmount = 0;
  LoadFailedFlag = false;
}

MakeCube::MakeCube() {
  OnMessage("Start0", [this](const eng::MessageArg& a) { Start0(eng::ArgInt(a)); });
  OnMessage("StartContinue", [this](const eng::MessageArg& a) { StartContinue(eng::ArgInt(a)); });
  OnMessage("ViewTargetShape", [this](const eng::MessageArg& a) { ViewTargetShape(eng::ArgInt(a)); });
  OnMessage("SeledObject", [this](const eng::MessageArg& a) { SeledObject(eng::ArgString(a)); });
  OnMessage("SetHint", [this](const eng::MessageArg& a) { SetHint(eng::ArgInt(a)); });
  OnMessage("SetReshuffle", [this](const eng::MessageArg& a) { SetReshuffle(eng::ArgInt(a)); });
  OnMessage("UndoTake", [this](const eng::MessageArg& a) { UndoTake(eng::ArgInt(a)); });
  OnMessage("ChangeMainStyle", [this](const eng::MessageArg& a) { ChangeMainStyle(eng::ArgString(a)); });
  OnMessage("EditorSave", [this](const eng::MessageArg& a) { EditorSave(eng::ArgInt(a)); });
  OnMessage("EditorLoad", [this](const eng::MessageArg& a) { EditorLoad(eng::ArgInt(a)); });
}

void MakeCube::Awake() {
  Cells.assign(CellsDMax, CCells{});
  CellRenderers.assign(CellsDMax, nullptr);
  CellObjectIds.assign(CellsDMax, 0);
  SegmentInfo.assign(SegmentRows, std::vector<int>(SegmentCols, 0));
  SpaceCells.assign(SpaceCellsCount, SpaceCell{});
}

void MakeCube::Start() {
  PathMastPObj = engine().find("PathMastObj");
  MjMastPObj = engine().find("MjMastObj");
  MastTargetObj = engine().find("MastTargetObj");
  SelStyle = MenuState::SelStyle;
  FinalDelayTime = -1.0f;
  CheckedProgressFlag = false;
  FinalPathFlag = false;
  RunPathFlag = false;
  FinalFlag = 0;
  TakenAmount = 0;
  // An exit request belongs to the scene that raised it, never to this one.
  RunStatus = 0;
}

float MakeCube::Dt() const { return engine().time().deltaTime; }

void MakeCube::CheckRunStatus() {
  if (RunStatus != RunStatusSaveAndLeave) return;
  RunStatus = 0;
  WriteProgressStart();
}

void MakeCube::Update() {
  const float dt = Dt();
  CheckRunStatus();
  if (RunPathFinalTime < 10000.0f) RunPathFinalTime += dt;
  if (RepeatTime < 10000.0f) {
    RepeatTime += dt;
    if (RepeatTime > RepeatTimeMax) RepeatCount = 0;
  }
  if (FinalDelayTime > 0.0f) {
    FinalDelayTime -= dt;
    if (FinalDelayTime <= 0.0f) FinalFlag = FinalWon;
  }
  if (ShowReshuffleTime > 0.0f) ShowReshuffleTime -= dt;
  if (ShowHintTime > 0.0f) {
    ShowHintTime -= dt;
    if (ShowHintTime <= 0.0f) HideHintCube();
  }
  if (BusyTime >= 0.0f) BusyTime -= dt;
  UpdateCheckPath(dt);
  FollowTraySlots();
  UpdateSpaceCellsProc(dt);
  if (StepCount >= 0.0f) StepCount -= dt;
}

void MakeCube::LateUpdate() { CheckRunStatus(); }
