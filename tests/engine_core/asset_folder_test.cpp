// The asset folder: a given folder counts only when it is complete; without
// one the game looks beside the program, first a build folder's, then an
// install prefix's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/asset_folder.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kMarks{"LevelTab", "Cells/Material"};

struct FolderCase {
  std::vector<std::string> made;  // folders made inside the given one
  bool found;
};

class GivenAssetFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(GivenAssetFolder, CountsOnlyWhenItHoldsEveryMark) {
  test::TempFolder given;
  for (const std::string& sub : GetParam().made) fs::create_directories(given / sub);
  const eng::AssetFolder folder = eng::FindAssetFolder(given.path(), kMarks);
  EXPECT_EQ(folder.path, GetParam().found ? given.path() : "");
  EXPECT_EQ(folder.tried, std::vector<std::string>{given.path()});
}

INSTANTIATE_TEST_SUITE_P(Table, GivenAssetFolder,
                         ::testing::Values(FolderCase{{"LevelTab", "Cells/Material"}, true},
                                           FolderCase{{"LevelTab", "Cells"}, false},
                                           FolderCase{{"Cells/Material"}, false}, FolderCase{{}, false}));

TEST(AssetFolder, GivenFolderThatDoesNotExistIsNamed) {
  const eng::AssetFolder folder = eng::FindAssetFolder("/no/such/tripile/assets/", kMarks);
  EXPECT_EQ(folder.path, "");
  EXPECT_EQ(folder.tried, std::vector<std::string>{"/no/such/tripile/assets"});
}

TEST(AssetFolder, RelativeGivenFolderBecomesAbsolute) {
  test::TempFolder root;
  for (const std::string& mark : kMarks) fs::create_directories(root / ("art/" + mark));
  const fs::path before = fs::current_path();
  fs::current_path(root.path());
  const eng::AssetFolder folder = eng::FindAssetFolder("./art", kMarks);
  fs::current_path(before);
  EXPECT_EQ(folder.path, root / "art");
}

TEST(AssetFolder, WithoutAGivenFolderLooksBesideTheProgram) {
  const fs::path program = fs::canonical("/proc/self/exe").parent_path();
  const eng::AssetFolder folder = eng::FindAssetFolder("", kMarks);
  EXPECT_EQ(folder.path, "");
  EXPECT_EQ(folder.tried, (std::vector<std::string>{(program / "assets").string(),
                                                    (program.parent_path() / "share/tripile").string()}));
}

// A build keeps the icon theme's pictures in its asset folder; an install has them in the theme.
TEST(AssetFolder, FindsTheAppIconInTheAssetFolderThenBesideTheProgram) {
  test::TempFolder assets;
  fs::create_directories(assets / "App/hicolor/64x64/apps");
  std::ofstream(assets / "App/hicolor/64x64/apps/game.png") << "png";
  EXPECT_EQ(eng::FindAppIcon(assets.path(), "game", 64), assets / "App/hicolor/64x64/apps/game.png");
  EXPECT_EQ(eng::FindAppIcon(assets.path(), "game", 32), "");
  EXPECT_EQ(eng::FindAppIcon("", "game", 64), "");
}

}  // namespace
