#include <algorithm>
#include <iterator>
#include <string>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "levels/level_text.h"
#include "levels/table_name.h"
#include "state/play_state.h"

std::string MakeCube::MyTrimA(const std::string& str) { return level_text::MyTrimA(str); }
std::string MakeCube::MyTrimB(const std::string& str) { return level_text::MyTrimA(str); }
std::string MakeCube::MyTrimMask(const std::string& str) { return level_text::MyTrimMask(str); }
int MakeCube::Str2Int(const std::string& i) { return level_text::Str2Int(i); }

eng::Vec3 MakeCube::StringToPosition(const std::vector<std::string>& strs, int idx) {
  return level_text::StringToPosition(strs, idx);
}

eng::Vec3 MakeCube::StringToRotate(const std::vector<std::string>& strs, int idx) {
  return level_text::StringToRotate(strs, idx);
}

std::string MakeCube::LoadData(const std::string& str) {
  FileTabDef0.clear();
  std::string why;
  std::optional<std::string> raw = eng::ReadTextFile(str, level_text::kMaxFileBytes, &why);
  if (!raw) {
    engine().log().line("LoadData no file " + str + ": " + why);
    return FileTabDef0;
  }
  FileTabDef0 = level_text::CleanFileLines(*raw);
  return FileTabDef0;
}

namespace {

// The packaged text of level `rel` of the difficulty: kind is "level" or "shape".
std::string PackagedText(eng::Engine& engine, int diff, int rel, const char* kind) {
  const std::string& name = TableName::LevelName(diff, rel);
  // With difficulty 0, kind "level" and a level named X, the asset asked for is
  // LevelTab/MjE_level/X_level. An absent asset gives empty text.
  const std::string folder = std::string(diff != 0 ? "LevelTab/MjH_" : "LevelTab/MjE_") + kind + "/";
  const eng::TextAsset* text = engine.resources().text(folder + name + "_" + kind);
  return text ? text->text : std::string();
}

}  // namespace

std::string MakeCube::SourceText(int rel, bool shape) {
  if (rel == EditorLevel) return LoadData(shape ? EditorShapeFile : EditorLevelFile);
  return PackagedText(engine(), SelDiff, rel, shape ? "shape" : "level");
}

void MakeCube::GetLevelBuffers(int ret, int rel) {
  LevelBuffersTemps.clear();
  LevelBuffersTemps = MyTrimA(SourceText(rel, false));
}

void MakeCube::GetShapeBuffers(int ret, int rel) {
  ShapeBuffersTemps = level_text::ShapeBuffers(SourceText(rel, true), rel == EditorLevel);
}

int MakeCube::LoadLevel(int rel) {
  const int tiles = GetLevelBufferInfo(rel, false);
  LoadFailedFlag = tiles == 0;
  if (LoadFailedFlag)
    engine().log().line("Level " + TableName::Label(SelDiff, rel) +
                        " cannot be played: " + loadProblem_);
  return tiles;
}

int MakeCube::GetLevelBufferInfo(int rel, bool ReloadType) {
  // Only the editor's own build reads its working files; any other number outside the catalogue is no level.
  if (rel == -1 ? !PlayState::EDITOR_MODE : TableName::LevelName(SelDiff, rel).empty()) {
    loadProblem_ = "it is not a level of the game";
    return 0;
  }
  GetLevelBuffers(0, rel);
  GetShapeBuffers(0, rel);
  // The caps apply while parsing, so a huge text never builds what the board cannot hold.
  const level_text::ParsedLevel level =
      level_text::ParseLevel(LevelBuffersTemps, ShapeBuffersTemps, {.maxShapes = MjMastMax, .maxTiles = CellsDMax});
  loadProblem_ = level.errorText.empty() ? "its level text is missing or too short" : level.errorText;
  if (level.error == level_text::LevelError::TooShort) return 0;
  if (level.error == level_text::LevelError::Format) {
    PlayState::ErrorMessage = level.errorText;
    return 0;
  }
  MjMastObjAmount = 0;
  childCubeObjCount = 0;
  std::fill(std::begin(ShapeTilesLeft), std::end(ShapeTilesLeft), 0);
  if (level.shapeRecords > MjMastMax) engine().log().line("Too many shapes " + std::to_string(level.shapeRecords));
  for (const level_text::ShapeRecord& shape : level.shapes) {
    const int r = MjMastObjAmount;
    for (int c = 0; c < 12; ++c) SegmentInfo[r][c] = shape.fields[c];
    CreateMjMastObj(r);
    SetMjMastObjPos(r);
    ++MjMastObjAmount;
  }
  if (level.error == level_text::LevelError::OutOfRange) {
    PlayState::ErrorMessage = level.errorText;
    return 0;
  }
  if (level.tilesCut) engine().log().line("Too many tiles " + std::to_string(level.tileRecords));
  // Each tile brings two objects: itself and its flight path.
  gameObject()->scene().reserveObjects(2 * level.tiles.size());
  for (const level_text::TileRecord& tile : level.tiles) {
    Cells[childCubeObjCount] = CCells{};
    Cells[childCubeObjCount].Type = PlaceholderType;
    // A record the tile maker refuses takes no tile number, so the count stays true.
    if (CreateCube(MjMastObj[tile.shape], tile.shape, childCubeObjCount, tile.record)) ++childCubeObjCount;
    else engine().log().line("Tile record skipped " + std::to_string(tile.shape));
  }
  loadProblem_ = "its shapes hold no tile";
  return childCubeObjCount;
}
