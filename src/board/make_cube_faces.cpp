#include <algorithm>
#include <string>

#include "board/game_events.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

const std::string MakeCube::TabMahjongMats[34] = {
    "mjpng_w1", "mjpng_w2", "mjpng_w3", "mjpng_w4", "mjpng_w5", "mjpng_w6", "mjpng_w7", "mjpng_w8", "mjpng_w9",
    "mjpng_c1", "mjpng_c2", "mjpng_c3", "mjpng_c4", "mjpng_c5", "mjpng_c6", "mjpng_c7", "mjpng_c8", "mjpng_c9",
    "mjpng_t1", "mjpng_t2", "mjpng_t3", "mjpng_t4", "mjpng_t5", "mjpng_t6", "mjpng_t7", "mjpng_t8", "mjpng_t9",
    "mjpng_ee", "mjpng_ss", "mjpng_ww", "mjpng_nn", "mjpng_cc", "mjpng_ff", "mjpng_bb"};

const std::string MakeCube::TabFruitMats[34] = {
    "frpng_01", "frpng_02", "frpng_03", "frpng_04", "frpng_05", "frpng_06", "frpng_07", "frpng_08", "frpng_09",
    "frpng_10", "frpng_11", "frpng_12", "frpng_13", "frpng_14", "frpng_15", "frpng_16", "frpng_17", "frpng_18",
    "frpng_19", "frpng_20", "frpng_21", "frpng_22", "frpng_23", "frpng_25", "frpng_26", "frpng_27", "frpng_28",
    "frpng_29", "frpng_30", "frpng_31", "frpng_32", "frpng_34", "frpng_35", "frpng_36"};

const std::string MakeCube::TabPlantMats[36] = {
    "plmat_01", "plmat_02", "plmat_03", "plmat_04", "plmat_07", "plmat_09", "plmat_10", "plmat_11", "plmat_12",
    "plmat_13", "plmat_14", "plmat_15", "plmat_16", "plmat_17", "plmat_18", "plmat_19", "plmat_20", "plmat_21",
    "plmat_22", "plmat_23", "plmat_25", "plmat_26", "plmat_27", "plmat_28", "plmat_29", "plmat_30", "plmat_32",
    "plmat_34", "plmat_35", "plmat_36", "plmat_37", "plmat_38", "plmat_39", "plmat_40", "plmat_41", "plmat_42"};

namespace {

// The colour-blind friendly faces live in folders of their own beside the standard ones.
const char* StyleFolder(int style, bool colourBlind) {
  switch (style) {
    case 1: return colourBlind ? "FruitCb/" : "Fruit/";
    case 2: return colourBlind ? "PlantCb/" : "Plant/";
    default: return colourBlind ? "MahjongCb/" : "Mahjong/";
  }
}

const char* MaterialFolder(int kind) {
  switch (kind) {
    case MakeCube::KindMask: return "Cells/Material/Mask/";
    case MakeCube::KindHint: return "Cells/Material/Hint/";
    default: return "Cells/Material/Normal/";
  }
}

// The picture name of a face index in a style; the mahjong and fruit tables
// stop at 33, and index 34 names their neutral mark.
const std::string& FaceName(int style, int faceIndex) {
  static const std::string mahjongNone = "mjpng_none";
  static const std::string fruitNone = "frpng_none";
  if (faceIndex < 0) faceIndex = MakeCube::NoFaceIndex;
  switch (style) {
    case 1: return faceIndex < 34 ? MakeCube::TabFruitMats[faceIndex] : fruitNone;
    case 2: return MakeCube::TabPlantMats[faceIndex < 36 ? faceIndex : MakeCube::NoFaceIndex];
    default: return faceIndex < 34 ? MakeCube::TabMahjongMats[faceIndex] : mahjongNone;
  }
}

constexpr int kSets = 2;       // standard, colour-blind friendly
constexpr int kKinds = 3;      // normal, mask, hint
constexpr int kStyles = 3;     // mahjong, fruit, plant
constexpr int kFaceSlots = 36; // the longest table (plants); the others name their mark past 33

// Every material path a tile can show, made once: painting a board looks up two
// paths a tile, and building them anew each time cost allocations a tile.
struct TilePaths {
  std::string body[kKinds];
  std::string face[kSets][kKinds][kStyles][kFaceSlots];
};

int KindSlot(int kind) { return kind == MakeCube::KindMask ? 1 : kind == MakeCube::KindHint ? 2 : 0; }

int StyleSlot(int style) { return style == 1 || style == 2 ? style : 0; }

const TilePaths& Paths() {
  static const TilePaths paths = [] {
    TilePaths made;
    const int kinds[kKinds] = {MakeCube::KindNormal, MakeCube::KindMask, MakeCube::KindHint};
    for (int k = 0; k < kKinds; ++k) {
      made.body[k] = std::string(MaterialFolder(kinds[k])) + "Mahjong/mjpng_xx";
      for (int set = 0; set < kSets; ++set)
        for (int style = 0; style < kStyles; ++style)
          for (int i = 0; i < kFaceSlots; ++i)
            made.face[set][k][style][i] =
                std::string(MaterialFolder(kinds[k])) + StyleFolder(style, set == 1) + FaceName(style, i);
    }
    return made;
  }();
  return paths;
}

// The body picture of a kind; the blank face is the normal body.
const std::string& BodyPath(int kind) { return Paths().body[KindSlot(kind)]; }

}  // namespace

int MakeCube::FaceIndex(int code) {
  for (int i = 0; i < FaceCount; ++i)
    if (TabDefInit[i] == code) return i;
  return NoFaceIndex;
}

bool MakeCube::IsFaceCode(int code) { return FaceIndex(code) != NoFaceIndex; }

const std::string& MakeCube::FacePath(int kind, int faceIndex) const {
  // Past the tables every style shows its neutral mark, as FaceName reads it.
  if (faceIndex < 0 || faceIndex >= kFaceSlots) faceIndex = NoFaceIndex;
  return Paths().face[ColourBlindFaces ? 1 : 0][KindSlot(kind)][StyleSlot(SelStyle)][faceIndex];
}

void MakeCube::ChangeCubeMaterial(int rec, int type) {
  if (!TileLive(rec)) return;
  CCells& tile = Cells[rec];
  const int i = FaceIndex(tile.Type);
  if (i == NoFaceIndex) engine().log().line("Error no Materials!" + std::to_string(tile.Type));
  tile.Sidx = i;
  eng::MeshRenderer* renderer = CellRenderers[rec];
  if (!renderer) return;
  std::vector<std::shared_ptr<eng::Material>>& materials = renderer->sharedMaterials;
  if (materials.size() < 2) materials.resize(2);
  eng::ResourceRegistry& resources = engine().resources();
  std::shared_ptr<eng::Material> face = resources.material(type == KindBlank ? BodyPath(type) : FacePath(type, i));
  // A blank face is the body itself: one look-up serves both.
  std::shared_ptr<eng::Material> body = type == KindBlank ? face : resources.material(BodyPath(type));
  // A picture not baked yet keeps the tile's current one rather than none.
  if (face) materials[0] = std::move(face);
  if (body) materials[1] = std::move(body);
}

// ChangeCubeMaterial itself passes over tiles that left the board.
void MakeCube::ChangeAllCubeMaterial(int type) {
  for (int k = 0; k < CardDefAmount; ++k) ChangeCubeMaterial(k, type);
}

void MakeCube::ChangeShapeCubeMaterial(int sid, int type) {
  const int tiles = std::min(CardDefAmount, static_cast<int>(Cells.size()));
  for (int k = 0; k < tiles; ++k)
    if (Cells[k].Sid == sid) ChangeCubeMaterial(k, type);
}

void MakeCube::ChangeSprite(int rei, int ret) {
  if (rei < 0 || rei >= static_cast<int>(SpaceCells.size()) || !SpaceCells[rei].Cobj) return;
  eng::GameObject* face = SpaceCells[rei].Cobj->child(0);
  eng::UiImage* image = face ? face->getComponent<eng::UiImage>() : nullptr;
  if (!image) return;
  const std::string path =
      std::string("Sprite/") + StyleFolder(SelStyle, ColourBlindFaces) + FaceName(SelStyle, FaceIndex(ret));
  if (auto sprite = engine().resources().sprite(path)) image->sprite = sprite;
}

void MakeCube::ChangeMainStyle(const std::string& str) {
  SelStyle = SelStyle + 1;
  if (SelStyle >= 3) SelStyle = 0;
  ChangeShapeCubeMaterial(TouchLocShape, KindNormal);
  GameEvents::Log(engine(), "style style=" + std::to_string(SelStyle));
}

void MakeCube::ShowMaskCube(int res, int idx) {
  if (res < 0 || res >= 3) return;
  MaskBack[res] = idx;
  ChangeCubeMaterial(idx, KindMask);
}

void MakeCube::HideMaskCube() {
  for (int& tile : MaskBack) {
    if (tile < 0) continue;
    ChangeCubeMaterial(tile, KindNormal);
    tile = -1;
  }
}

void MakeCube::PaintActiveShape() {
  ++boardRevision_;
  ChangeAllCubeMaterial(KindBlank);
  ChangeShapeCubeMaterial(TouchLocShape, KindNormal);
}
