#pragma once
// A headless play scene holding only the board: the real engine loop with a
// fixed 1/60 s frame, a seeded random source, stand-in art and small levels
// registered as text resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/frame_stepping.h"
#include "board/board_resources.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "levels/table_name.h"
#include "menus/menu_script.h"
#include "play/play_script.h"
#include "scenes/board_scene.h"

namespace board_test {

constexpr float kFrame = 1.0f / 60.0f;
// Grid pitch of the shape texts in hundredths of a unit.
constexpr int kPitch = static_cast<int>(kTileSize * 100.0f);

// One shape record of a level text: tag, layout, anchor position (hundredths), angles (tenths).
inline std::string ShapeRecord(int layout, int x = 10000, int y = 1000, int z = 10000, int rx = 0, int ry = 0,
                               int rz = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "001,000,%03d,%05d,%05d,%05d,%04d,%04d,%04d,000,000,000,", layout, x, y, z, rx, ry, rz);
  return buf;
}
inline const char* kTerminator = "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";

// A layout of `count` tiles on a 4 × 4 grid per layer, lowest layer first.
inline std::string GridLayout(int count, int yBase = 1000) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "0,0,0,%05d,%05d,%05d,0000,0000,0000*", 10000 + (k % 4) * kPitch,
                  yBase + (k / 16) * kPitch, 10000 + ((k / 4) % 4) * kPitch);
    text += buf;
  }
  return text + "z\n";
}

// A level text with one shape per layout number in `layouts`.
inline std::string LevelText(const std::vector<int>& layouts) {
  std::string text;
  for (size_t i = 0; i < layouts.size(); ++i) text += ShapeRecord(layouts[i], 10000 + 12000 * static_cast<int>(i));
  return text + kTerminator;
}

inline std::string TileName(int shape, int tile) { return "MJ:" + std::to_string(shape) + ":" + std::to_string(tile) + ":18"; }

class BoardFixture : public testkit::FrameStepping {
 protected:
  void SetUp() override {
    MakeCube::ResetStatics();
    PlayScript::ResetStatics();
    MenuScript::ResetStatics();
    PlayScript::BonusIdx[0] = PlayScript::BonusIdx[1] = -1;
    PlayScript::HintCount = 5;
    PlayScript::ReshuffleCount = 3;
  }

  // A fresh engine with the board scene loaded and its first frame run.
  void Boot(std::unique_ptr<eng::IPrefs> prefs = nullptr, std::uint64_t seed = 7) {
    eng::EngineServices services;
    auto log = std::make_unique<eng::Log>();
    log->setEchoToStderr(false);
    services.log = std::move(log);
    services.prefs = std::move(prefs);
    services.seed = seed;
    services.language = "English";
    services.assetDir = TRIPILE_ASSET_DIR;
    engine = std::make_unique<eng::Engine>(std::move(services));
    engine->setNow([] { return eng::LocalDateTime{2024, 5, 17, 9, 30, 12}; });
    RegisterBoardResources(*engine);
    RegisterStandInArt();
    for (auto& [path, text] : texts) engine->resources().addText(path, text);
    engine->registerScene("BoardTest", [](eng::Scene& s) { BuildBoardObjects(s); });
    engine->loadScene("BoardTest");
    engine->step();
  }

  // Registers level `level` of difficulty `diff` (before Boot).
  void AddLevel(int level, const std::string& levelText, const std::string& shapeText, int diff = 0) {
    const std::string& name = TableName::LevelName(diff, level);
    const std::string kind = diff != 0 ? "MjH_" : "MjE_";
    texts["LevelTab/" + kind + "level/" + name + "_level"] = levelText;
    texts["LevelTab/" + kind + "shape/" + name + "_shape"] = shapeText;
  }

  // One level of single-layer shapes with these tile counts, as level 0 of the easy table.
  void AddShapes(const std::vector<int>& counts) {
    std::string shapes;
    std::vector<int> layouts;
    for (size_t i = 0; i < counts.size(); ++i) {
      shapes += GridLayout(counts[i]);
      layouts.push_back(static_cast<int>(i));
    }
    AddLevel(0, LevelText(layouts), shapes);
  }

  MakeCube& board() { return *engine->find("Scripts")->getComponent<MakeCube>(); }
  void Send(const std::string& name, const eng::MessageArg& arg = {}) { engine->find("Scripts")->sendMessage(name, arg); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Runs the frames until the opening flights are over, as play waits for them.
  void LandFlights() {
    for (int i = 0; i < 600 && !MakeCube::FinalPathFlag; ++i) engine->step();
  }
  // Takes tile `tile` of shape `shape` with a pick.
  void Pick(int shape, int tile) { Send("SeledObject", TileName(shape, tile)); }

  // The tiles of shape `sid` still on the board whose face is `face`.
  std::vector<int> TilesWithFace(int sid, int face) {
    std::vector<int> out;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j)
      if (board().Cells[j].Sid == sid && board().Cells[j].Idx >= 0 && board().Cells[j].Type == face) out.push_back(j);
    return out;
  }
  // Overwrites the faces of the first tiles of the level, for cases that need a known order.
  void SetFaces(const std::vector<int>& faces) {
    for (size_t j = 0; j < faces.size(); ++j) board().Cells[j].Type = faces[j];
  }
  std::vector<int> TrayFaces() {
    std::vector<int> out;
    for (int s = 0; s < MakeCube::SpaceMax; ++s)
      if (board().SpaceCells[s].Exist) out.push_back(board().SpaceCells[s].Type);
    return out;
  }
  const std::string& FaceMaterial(int tile) {
    static const std::string none = "(none)";
    auto* r = board().Cells[tile].Cobj->getComponent<eng::MeshRenderer>();
    return r && r->sharedMaterials.size() > 0 && r->sharedMaterials[0] ? r->sharedMaterials[0]->path : none;
  }
  const std::string& BodyMaterial(int tile) {
    static const std::string none = "(none)";
    auto* r = board().Cells[tile].Cobj->getComponent<eng::MeshRenderer>();
    return r && r->sharedMaterials.size() > 1 && r->sharedMaterials[1] ? r->sharedMaterials[1]->path : none;
  }

  std::map<std::string, std::string> texts;

 private:
  // Every material and sprite path the board may ask for, each carrying its own path.
  void RegisterStandInArt() {
    eng::ResourceRegistry& r = engine->resources();
    const char* kinds[] = {"Normal", "Mask", "Hint"};
    const char* styles[] = {"Mahjong", "Fruit", "Plant"};
    std::vector<std::string> names[3];
    names[0].assign(MakeCube::TabMahjongMats, MakeCube::TabMahjongMats + 34);
    names[0].push_back("mjpng_none");
    names[1].assign(MakeCube::TabFruitMats, MakeCube::TabFruitMats + 34);
    names[1].push_back("frpng_none");
    names[2].assign(MakeCube::TabPlantMats, MakeCube::TabPlantMats + 36);
    for (const char* kind : kinds) {
      const std::string body = std::string("Cells/Material/") + kind + "/Mahjong/mjpng_xx";
      r.addMaterial(body, Material(body));
      for (int s = 0; s < 3; ++s)
        for (const std::string& n : names[s]) {
          const std::string path = std::string("Cells/Material/") + kind + "/" + styles[s] + "/" + n;
          r.addMaterial(path, Material(path));
        }
    }
    for (int s = 0; s < 3; ++s)
      for (const std::string& n : names[s]) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->path = std::string("Sprite/") + styles[s] + "/" + n;
        r.addSprite(sprite->path, sprite);
      }
  }
  static std::shared_ptr<eng::Material> Material(const std::string& path) {
    auto m = std::make_shared<eng::Material>();
    m->path = path;
    return m;
  }
};

}  // namespace board_test
