// A level that cannot be built is never played, and a saved game that names
// no level of the game is never resumed: the player is told and goes back,
// through the real scenes.
#include <unistd.h>

#include <fstream>

#include "common/temp_dir.h"
#include "levels/table_name.h"
#include "menu_fixture.h"

namespace menutest {
namespace {

constexpr const char* kMessage = "UiPanel/MenuPanel/Canvas/TextMessage";
const std::string kTerminator = "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";
const std::string kShape = "001,000,000,10000,01000,10000,0000,0000,0000,000,000,000,";
const std::string kTiles = "0,0,0,10000,01000,10000,0000,0000,0000*0,0,0,10200,01000,10000,0000,0000,0000*"
                           "0,0,0,10400,01000,10000,0000,0000,0000*z";

struct BadLevel {
  const char* what;
  std::string level, shape;
  const char* why;
};

class BadLevels : public MenuFixture, public ::testing::WithParamInterface<BadLevel> {
 protected:
  // E-1 of the packaged texts replaced by these.
  void PackageLevelOne(const std::string& level, const std::string& shape) {
    const std::string& name = TableName::LevelName(0, 0);
    engine->resources().addText("LevelTab/MjE_level/" + name + "_level", level);
    engine->resources().addText("LevelTab/MjE_shape/" + name + "_shape", shape);
  }
};

TEST_P(BadLevels, AreNeverPlayedThePlayerIsToldAndGoesBackToTheLevelList) {
  CreateEngine();
  PackageLevelOne(GetParam().level, GetParam().shape);
  Open("Menu");
  Tap("MenuGroup/Canvas/PbEasy");
  Frames(10);
  Tap("UiPanel/Canvas/LvCell0/Button");
  ASSERT_EQ(engine->sceneName(), "MainGame");
  ASSERT_GE(FramesUntil([&] { return Text(kMessage) != "" && Text(kMessage) != "<none>"; }, 120), 0);
  EXPECT_EQ(Text(kMessage), "This level cannot be loaded.\nBack to the level list.");
  EXPECT_TRUE(Logged(std::string("Level E-1 cannot be played: ") + GetParam().why));
  EXPECT_GE(FramesUntil([&] { return engine->sceneName() == "LevelChallenge"; }, 60 * 5), 0);
  EXPECT_EQ(PlayScript::GameOverType, 0) << "neither won nor lost";
  EXPECT_FALSE(Prefs().hasKey("RecordCount0_0"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadLevels,
    ::testing::Values(BadLevel{"Empty", "", "", "its level text is missing or too short"},
                      BadLevel{"Garbage", "\x01\xff garbage, not a level \xfe", "%%%", "its level text is missing or too short"},
                      BadLevel{"FormatError", kShape + kTerminator + "1,", kTiles, "Format error  level.txt "},
                      BadLevel{"LayoutOutOfRange", kShape + "001,000,004,10000,01000,10000,0000,0000,0000,000,000,000," +
                                                       kTerminator, kTiles, "Out of range level.txt Line 1"},
                      BadLevel{"NoTiles", kShape + kTerminator, "z", "its shapes hold no tile"}),
    [](const auto& info) { return std::string(info.param.what); });

class CraftedSavedGame : public MenuFixture {
 protected:
  void StoreGame(int slot, int diff, int level) {
    StoreSlot(slot, now, diff, level);
    Prefs().setInt("RecordLastCheck", 90 + slot);
    Prefs().setString("RecordProgressVal" + std::to_string(slot), std::string(2570, '1'));
  }
};

TEST_F(CraftedSavedGame, SlotsNamingNoLevelAreLeftOutOfTheListWithALogLine) {
  CreateEngine();
  StoreGame(0, 0, 7);
  StoreGame(1, 0, -1);
  StoreGame(2, 7, 3);
  StoreGame(3, 1, 180);
  Open("Menu");
  MenuScript* menu = Controller<MenuScript>();
  EXPECT_EQ(menu->RecordLastCheck, 1);
  EXPECT_EQ(menu->ProgressIdx[0], 0);
  EXPECT_EQ(menu->PbProgressObject[1], nullptr);
  EXPECT_TRUE(Logged("Saved game 1 names no level of the game (difficulty 0, level -1); skipped"));
  EXPECT_TRUE(Logged("Saved game 2 names no level of the game (difficulty 7, level 3); skipped"));
  EXPECT_TRUE(Logged("Saved game 3 names no level of the game (difficulty 1, level 180); skipped"));
}

// However the resume was asked for, level -1 never reads the editor's working
// files from the current folder.
TEST_F(CraftedSavedGame, ALevelOfMinusOneNeverLoadsTheEditorsFiles) {
  TempDir folder;
  std::ofstream(folder.file("mjdefs_level.txt")) << kShape << kTerminator;
  std::ofstream(folder.file("mjdefs_shape.txt")) << kTiles;
  const std::string before = std::filesystem::current_path();
  ASSERT_EQ(chdir(folder.file("").c_str()), 0);
  CreateEngine();
  StoreGame(4, 0, -1);
  MenuScript::SelProgress = 4;
  MenuScript::SelLevelB = -1;
  MenuScript::SelContinue = true;
  Open("MainGame");
  EXPECT_GE(FramesUntil([&] { return engine->sceneName() == "LevelChallenge"; }, 60 * 5), 0);
  EXPECT_EQ(MakeCube::CardDefAmount, 0);
  EXPECT_TRUE(Logged("Saved game 4 names no level of the game (difficulty 0, level -1); not resumed"));
  EXPECT_TRUE(Logged("Level EDIT cannot be played: it is not a level of the game"));
  ASSERT_EQ(chdir(before.c_str()), 0);
}

}  // namespace
}  // namespace menutest
