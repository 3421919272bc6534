#include "bench_level.h"

#include "board/make_cube.h"
#include <map>

#include "engine/platform/system.h"
#include "levels/level_text.h"
#include "levels/table_name.h"
#include "menus/mirror_setting.h"
#include "play/play_script.h"
#include "scenes/game_scenes.h"

namespace bench {

namespace {

constexpr int kLevelsPerDifficulty = 180;
constexpr int kPlayStep = 2102;
constexpr int kSettleFrames = 120;  // two seconds for the camera to come to rest
constexpr int kMaxFrames = 60 * 60;

std::string LevelFile(const std::string& assetDir, int diff, int index, const char* kind) {
  return assetDir + "/LevelTab/" + (diff != 0 ? "MjH_" : "MjE_") + kind + "/" + TableName::LevelName(diff, index) +
         "_" + kind + ".txt";
}

// Tiles the board would build from the level's texts (0 when a file is missing).
int CountTiles(const std::string& assetDir, int diff, int index) {
  const auto level = eng::ReadTextFile(LevelFile(assetDir, diff, index, "level"), level_text::kMaxFileBytes);
  const auto shapes = eng::ReadTextFile(LevelFile(assetDir, diff, index, "shape"), level_text::kMaxFileBytes);
  if (!level || !shapes) return 0;
  const level_text::ParsedLevel parsed =
      level_text::ParseLevel(level_text::MyTrimA(*level), level_text::ShapeBuffers(*shapes, false));
  int tiles = 0;
  for (const level_text::TileRecord& tile : parsed.tiles)
    if (tile.shape < static_cast<int>(parsed.shapes.size()) && tile.shape < MakeCube::MjMastMax) ++tiles;
  return std::min(tiles, MakeCube::CellsDMax);
}

}  // namespace

std::string PackagedLevel::label() const { return std::string(diff != 0 ? "H-" : "E-") + std::to_string(index + 1); }

PackagedLevel LargestLevel(const std::string& assetDir) {
  PackagedLevel best;
  for (int diff = 0; diff < 2; ++diff)
    for (int index = 0; index < kLevelsPerDifficulty; ++index)
      if (const int tiles = CountTiles(assetDir, diff, index); tiles > best.tiles) best = {diff, index, tiles};
  return best;
}

const PackagedLevel& LargestPackagedLevel() {
  static const PackagedLevel level = LargestLevel(TRIPILE_ASSET_DIR);
  return level;
}

eng::EngineServices HeadlessServices(eng::Vec2 screen, std::uint64_t seed) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.language = "English";
  services.assetDir = TRIPILE_ASSET_DIR;
  services.screenSize = screen;
  services.seed = seed;
  return services;
}

void OpenLevel(eng::Engine& engine, const PackagedLevel& level, bool mirrorFloor, bool autoplay) {
  ::ResetGameStatics();
  RegisterGame(engine);
  engine.prefs().setInt(MirrorSetting::kKey, mirrorFloor ? 0 : 1);
  std::map<std::string, std::string> options{{"--diff", std::to_string(level.diff)},
                                             {"--level", std::to_string(level.index)}};
  if (autoplay) options["--autoplay"] = "";
  ApplyGameOptions(engine, options);
  engine.loadScene("MainGame");
}

bool StepToOpeningPose(eng::Engine& engine) {
  const auto plays = engine.scene().findAll<PlayScript>();
  if (plays.empty()) return false;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    engine.step();
    if (plays.front()->RunStep != kPlayStep || !MakeCube::FinalPathFlag) continue;
    for (int settle = 0; settle < kSettleFrames; ++settle) engine.step();
    return true;
  }
  return false;
}

}  // namespace bench
