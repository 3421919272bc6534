#pragma once
// The board controller of the play scene, on the object "Scripts": level data,
// shapes and tiles, faces, the tray and matching, hint and reshuffle, the
// opening flights and the saved game. The play controller drives it by named
// messages and reads its statics.
#include <cstdint>
#include <string>
#include <vector>

#include "board/c_cells.h"
#include "board/space_cell.h"
#include "engine/core/object.h"
#include "levels/face_dealer.h"
#include "levels/opening_view.h"
#include "levels/table_name.h"

namespace eng {
class MeshRenderer;
}
class PathFollower;

class MakeCube : public eng::Behaviour {
 public:
  static constexpr int CellsDMax = 1000;
  static constexpr int SpaceMax = 6;
  static constexpr int SpaceCellsCount = 20;
  static constexpr int MjMastMax = 50;
  static constexpr int SegmentRows = 120;
  static constexpr int SegmentCols = 32;
  static constexpr int PathMax = 2100;
  static constexpr int TabDefBufSize = 2750;
  static constexpr int RemarkCubeMax = 2570;
  static constexpr int RemarkSpaceMax = 10;
  static constexpr int FaceCount = levels::FaceDealer::kFaces;
  static constexpr int NoFaceIndex = 34;
  static constexpr int DealtShapes = levels::FaceDealer::kDealtShapes;  // shapes 16 and later keep the placeholder face
  static constexpr int PlaceholderType = levels::FaceDealer::kPlaceholder;
  static constexpr int RunStatusSaveAndLeave = 100;
  static constexpr int FinalWon = 1;
  static constexpr int FinalLost = 9;
  // Saved-game keys (+ slot) of the undo, beside the saved game's own: the undos left,
  // the tiles taken in order and the tile in each tray slot, as comma-separated numbers.
  static constexpr const char* kUndoCountKey = "RecordUndoCount";
  static constexpr const char* kTakenOrderKey = "RecordTakenOrder";
  static constexpr const char* kTrayTilesKey = "RecordTrayTiles";
  static constexpr const char* kPlayTimeKey = "RecordPlayTime";  // whole seconds of play before the save
  // The level number of the editor's working files in the working folder.
  static constexpr int EditorLevel = TableName::EditorLevel;
  static constexpr const char* EditorLevelFile = "mjdefs_level.txt";
  static constexpr const char* EditorShapeFile = "mjdefs_shape.txt";

  // Painting kinds.
  static constexpr int KindBlank = -1;
  static constexpr int KindNormal = 0;
  static constexpr int KindMask = 1;
  static constexpr int KindHint = 2;

  // The face-code table: entries 0-33 are the faces, the last (0) is none.
  static constexpr const int (&TabDefInit)[FaceCount + 1] = levels::FaceDealer::kFaceCodes;
  static const std::string TabMahjongMats[34];
  static const std::string TabFruitMats[34];
  static const std::string TabPlantMats[36];

  // --- statics: the board's state as the rest of the game sees it ---
  static int DefMaxX, DefMaxY, DefMaxZ;
  static float BusyTime;
  static int TouchLocShape;
  static int enPairAmounmt;
  static int FinalFlag;
  static float RunPathFinalTime;
  static bool RunPathFlag;
  static std::string FileTabDef0;
  static int CardDefAmount;
  static int CardAmount;
  static int CardSelAmount;
  static int FinalPathCount;
  static bool FinalPathFlag;
  static char RemarkCubeTabBuf[RemarkCubeMax];
  static char RemarkCubeExistVal[RemarkCubeMax];
  static char RemarkCubeExistSid[RemarkCubeMax];
  static char RemarkSpaceTabBuf[RemarkSpaceMax];
  static int RecordLastCheck;
  static int RunStatus;
  static bool CheckedProgressFlag;
  // Tiles that have left the board in the running level, this session or before a save.
  static int TakenAmount;
  // The last level start or resume built no tile: the level cannot be played.
  static bool LoadFailedFlag;

  // Restores the program-start values of the statics.
  static void ResetStatics();

  // --- fields ---
  std::vector<CCells> Cells;
  std::vector<SpaceCell> SpaceCells;
  eng::Vec3 SpaceOrgPos[SpaceMax] = {};
  eng::Vec3 SpaceOrgSca[SpaceMax] = {};
  eng::GameObject* SpaceOrgObj[SpaceMax] = {};
  int SpaceCellsIdx = 0;
  float SpaceCellsProcTime = 0.0f;
  int childCubeObjCount = 0;
  float StepCount = 0.0f;
  int RunStep = 0;
  float RepeatTimeMax = 4.5f;
  int RepeatCount = 0;
  float RepeatTime = 0.0f;
  eng::GameObject* MastTargetObj = nullptr;
  eng::GameObject* MjMastPObj = nullptr;
  eng::GameObject* MjMastObj[MjMastMax] = {};
  eng::GameObject* PathMastPObj = nullptr;
  eng::GameObject* PathMastObj[MjMastMax] = {};
  int TouchLocShapeo = 0;
  int MjMastObjAmount = 0;
  float FinalDelayTime = 0.0f;
  int TabDefBuf[TabDefBufSize] = {};
  int MaskBack[3] = {0, 0, 0};
  int HintBack[3] = {-1, -1, -1};  // tiles shown with the hint kind
  int TouchLocIdxR = 0;
  int SelDiff = 0;
  int SelStyle = 0;
  // --- settings, set in the scene ---
  // The colour-blind friendly face set instead of the standard one.
  bool ColourBlindFaces = false;
  // A short fly-in: the tiles leave closer together and fly faster.
  bool ReducedMotion = false;
  int SelLevel = 0;
  float RunPathTime = 9.0f;
  float PathDivStepTime = 0.1f;
  float ShowHintTime = 0.0f;
  float ShowReshuffleTime = 0.0f;
  std::vector<PathFollower*> PathScripts = std::vector<PathFollower*>(PathMax, nullptr);
  std::vector<bool> PathRunFlag = std::vector<bool>(PathMax, false);
  std::vector<std::string> ShapeBuffersTemps;
  std::string LevelBuffersTemps;
  std::vector<std::vector<int>> SegmentInfo;

  MakeCube();

  // On creation: the tile table and the shape table exist before any message.
  void Awake() override;
  // First frame: finds the scene objects and clears the level-end signals.
  void Start() override;
  // Every frame: the board's timers, the tray check and the save-and-leave request.
  void Update() override;
  // After every frame's updates: a save-and-leave request raised this frame still runs here.
  void LateUpdate() override;
  // Application pause or resume: keep the running game.
  void OnApplicationPause(bool paused) override;
  // Application quit: keep an unfinished level.
  void OnApplicationQuit() override;
  // The scene goes: a save-and-leave request that found no frame left is still kept.
  void OnDisable() override;

  // --- levels ---
  // Loads level `rel` of the current difficulty; 0 tiles (with the reason kept
  // for the log) when it is not one of the game's levels or does not parse.
  int GetLevelBufferInfo(int rel, bool ReloadType);
  void GetLevelBuffers(int ret, int rel);
  void GetShapeBuffers(int ret, int rel);
  std::string LoadData(const std::string& str);
  // The level text (or with `shape` the shape text) of level `rel` of the current
  // difficulty as read: the editor's working file for EditorLevel, else the packaged one.
  std::string SourceText(int rel, bool shape);
  static std::string MyTrimA(const std::string& str);
  static std::string MyTrimB(const std::string& str);
  static std::string MyTrimMask(const std::string& str);
  static int Str2Int(const std::string& i);
  static eng::Vec3 StringToPosition(const std::vector<std::string>& strs, int idx);
  static eng::Vec3 StringToRotate(const std::vector<std::string>& strs, int idx);

  // --- construction ---
  // "Start0": a new game of level `rel` (-1: the editor's working files).
  void Start0(int rel);
  int InitAllCubeType(int defamount, bool flag);
  void SetInitVal(int amount);
  void CreateMjMastObj(int rei);
  void SetMjMastObjPos(int rei);
  bool CreateCube(eng::GameObject* pobj, int reb, int rei, const std::string& str);

  // --- faces ---
  static int FaceIndex(int code);
  static bool IsFaceCode(int code);
  void ChangeCubeMaterial(int rec, int type);
  void ChangeAllCubeMaterial(int type);
  void ChangeShapeCubeMaterial(int sid, int type);
  void ChangeSprite(int rei, int ret);
  // "ChangeMainStyle": the next face style for the active shape.
  void ChangeMainStyle(const std::string& str);
  void ShowMaskCube(int res, int idx);
  void HideMaskCube();

  // --- tray and matching ---
  int GetTouchedIndexXY(const std::string& name, bool store);
  // "SeledObject": a picked tile is taken, or its shape becomes the active one.
  void SeledObject(const std::string& name);
  void ChangeShapeProc();
  int GetShapeExist();
  // "ViewTargetShape": the camera target moves onto a shape.
  void ViewTargetShape(int idx);
  void InitGuiSpace();
  void AddGuiSpace(int face);
  void UpdateSpaceCellsProc(float dtime);
  void SpaceCellsProc();
  void ShiftSpaceLeft();
  bool PairedProc();
  void PairParticle(const eng::Vec3& pos);

  // --- hint and reshuffle ---
  // "SetHint": marks up to three takeable tiles of one face for a while.
  void SetHint(int req);
  // "SetReshuffle": deals the active shape's faces anew among its tiles.
  void SetReshuffle(int req);
  void HideHintCube();
  // Tiles of the active shape that the player can take now.
  std::vector<int> TakeableTiles() const;
  // The tile stands on the board (not taken, its object alive).
  bool TileOnBoard(int tile) const;
  // The renderer of a tile standing on the board, else null.
  eng::MeshRenderer* TileRenderer(int tile) const;
  // Counts every change of which tiles stand on the board, and every repaint of the lit pile.
  unsigned BoardRevision() const { return boardRevision_; }
  // Tiles of a shape that are on the board and have landed: those a tap might take, what hides them aside.
  std::vector<int> TilesInPlay(int shape) const;

  // --- undo ---
  // "UndoTake": the tile that came into the tray last goes back to its place on
  // its pile, while it has not matched; else the play controller says why not.
  void UndoTake(int req);

  // --- flights ---
  void InitPathObject(eng::GameObject* obj, int sid, int idx);
  void InitPathVal();
  void UpdateCheckPath(float dtime);

  // A tile still waiting for its flight or flying in is not in play yet.
  bool Landed(int tile) const;
  // Tile `tile` (0 .. CardDefAmount - 1) where it rests on its pile, flying or taken ones too,
  // as the camera's framing and the sight model see tiles; false for a tile of no pile.
  bool RestingTile(int tile, OpeningView::Tile& out) const;

  // --- saved game ---
  // The slot the running game is saved into (the game's own, else the one the list chose).
  static int SaveSlot();
  // This scene's board holds a level that is neither won nor lost.
  bool LevelUnfinished() const;
  // An unfinished level that a tile has left: only such a game is saved, so an untouched
  // one never takes a slot or replaces a real game.
  bool GameWorthKeeping() const;
  void WriteProgress();
  void BackupData();
  void ClearProgress();
  void WriteProgressStart();
  bool ReadProgress();
  // "StartContinue": rebuilds level `rel` from the saved game's buffers.
  void StartContinue(int rel);
  void CheckContinueSpace();

  // --- level editor ---
  // What the last "EditorSave" of this scene did, for the editor panel.
  struct EditorSaveReport {
    int attempts = 0;      // saves asked for in this scene
    bool written = false;  // the last one wrote the file
    std::string note;      // what it wrote, or why it wrote nothing
  };
  EditorSaveReport LastEditorSave;
  // "EditorSave": the anchors' placement into the editor's level file, every shape.
  void EditorSave(int rei);
  // "EditorLoad": the showing play scene anew, which reads the level again.
  void EditorLoad(int req);
  // "{0:D5}," per coordinate in hundredths of a unit, after adding 0.004.
  static std::string PositionToString(const eng::Vec3& pos);
  // "{0:D4}," per angle in tenths of a degree, after adding 0.01 and wrapping into [0, 360).
  static std::string RotateToString(const eng::Vec3& rot);
  // The number a coordinate is written as; negative numbers read back without their sign.
  static int PositionField(float coordinate);
  // Why the anchor of shape `shape` at local position `pos` cannot be saved, or "".
  static std::string UnsavablePlace(int shape, const eng::Vec3& pos);
  // A level was built in this scene, from level number BuiltLevel() (EditorLevel: the working files).
  bool LevelBuilt() const { return levelBuilt_; }
  // Why the last level start built no tile ("" before any failed).
  const std::string& LoadProblem() const { return loadProblem_; }
  int BuiltLevel() const { return level_; }

 private:
  eng::Vec2 trayScreen_{0.0f};  // the window size the slot positions were read at
  bool levelBuilt_ = false;      // a level was built in this scene
  int level_ = 0;                // the level number it was built from
  bool flightsPlanned_ = false;  // this level's opening flights are set up
  std::string loadProblem_;      // why the last GetLevelBufferInfo built no tile

  float Dt() const;
  // Both level entries: the level-end signal cleared, the menu's choice taken.
  void BeginLevel(int rel);
  // Both level entries: the tiles of level `rel`; a level without any is reported once.
  int LoadLevel(int rel);
  // The first shape with tiles becomes the active one and shows its faces.
  void ShowFirstShape();
  void CheckRunStatus();
  // A tile the board may act on: the right shape, still on the board.
  bool IsTileName(const std::string& name, int& shape, int& tile) const;
  // A tile still on the board whose object is still in the scene.
  bool TileLive(int tile) const;
  // The same, among the tiles of the loaded level.
  // Takes tile `tile` off the board's books.
  void LeaveBoard(int tile);
  // A tile the saved game marks gone: off the books, its object destroyed.
  void RemoveGoneTile(int j);
  bool ShapeHasTiles(int sid) const;
  bool TilesOutsideShape(int sid) const;
  void TakeTile(int tile);
  // The tray tile object of a slot, below the slot; null without its template.
  eng::GameObject* MakeTrayTile(int slot);
  static bool InTriple(const SpaceCell& cell);
  // Compaction: the filled, unmarked slots move up in order; the marked ones become empty.
  void CloseUpTray();
  // The first empty tray slot, or -1.
  int FreeSlot() const;
  // The tile object of cell `rei` at its place under `anchor`, with its status behaviour.
  eng::GameObject* BuildTileObject(int rei, eng::GameObject* anchor);
  // The slot holding the tray tile with this object id; -1 when none does (it has matched).
  int TraySlotOf(std::uint64_t trayTile) const;
  // Tile `tile` back on its pile with face `face`, growing in.
  void ReturnTile(int tile, int face);
  // The undo's record of a saved game: written with it, read back after a resume.
  void WriteTakes(int slot);
  void ReadTakes(int slot);
  // Delay, speed and time of a tray tile's move (or shrink) as one order.
  static void OrderTrayTile(GuiMoveToScript* script, const eng::Vec3& to, int status, float moveTime);
  void SwitchShape();
  // After a window resize the slot markers stand elsewhere: the tray follows them.
  void FollowTraySlots();
  // Blank faces everywhere, the active shape's faces on top.
  void PaintActiveShape();
  const std::string& FacePath(int kind, int faceIndex) const;
  int ChooseHintFace(const std::vector<int>& takeable) const;
  void DealShapeAnew(int sid);
  std::string SlotKey(const char* name, int slot) const;
  void CopyStored(const std::string& key, char* buffer, int size);
  // Start delay of a tile's flight before the opening squeezes it.
  float FlightOrder(int sid, int idx) const;
  // Fits every pending flight into the opening time; the flight phase's limit.
  float FitFlightsToOpening();
  // The follower of a tile still on the board that has not landed, else null.
  PathFollower* PendingFlight(int tile) const;
  bool FlightsPending() const;

  std::vector<eng::MeshRenderer*> CellRenderers;
  // The id of each tile's object: a freed object's address may be reused by a new one.
  std::vector<std::uint64_t> CellObjectIds;
  // Tiles still on the board per shape, so a pick never scans the board.
  int ShapeTilesLeft[MjMastMax] = {};
  // Tiles taken in this level in the order they were taken, with the tray tile each became.
  struct Take {
    int tile;
    std::uint64_t trayTile;  // its object's id; 0 once unknown
  };
  std::vector<Take> taken_;
  unsigned boardRevision_ = 0;
};
