// Resources by path: registered first, then files under the asset folder; missing ones log once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/system.h"
#include "headless.h"
#include "temp_folder.h"

namespace {

// The signature and header chunk of a PNG of the given size: all the registry reads.
std::string PngHeader(int width, int height) {
  std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int v : {width, height})
    for (int shift : {24, 16, 8, 0}) h.push_back(static_cast<char>((v >> shift) & 0xff));
  return h;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets / "Sprite/Mahjong");
    std::filesystem::create_directories(assets / "LevelTab");
    eng::WriteTextFile(assets / "Sprite/Mahjong/mjpng_w1.png", PngHeader(128, 96));
    eng::WriteTextFile(assets / "LevelTab/mj_01_L121_level.txt", "1,2,3*z");
    log.setEchoToStderr(false);
  }
  int linesEqualTo(const std::string& text) const {
    return static_cast<int>(std::count(log.history().begin(), log.history().end(), text));
  }
  test::TempFolder assets;
  eng::Log log;
  eng::ResourceRegistry registry{log, assets.path()};
};

TEST_F(ResourcesTest, MissingResourceLogsOneLinePerPath) {
  const std::string path = "Cells/Material/Normal/Fruit/frpng_07";
  EXPECT_EQ(registry.material(path), nullptr);
  EXPECT_EQ(registry.material(path), nullptr);
  EXPECT_EQ(registry.sprite(path), nullptr);
  EXPECT_EQ(registry.text(path), nullptr);
  EXPECT_EQ(registry.audio(path), nullptr);
  EXPECT_EQ(registry.findTemplate(path), nullptr);
  EXPECT_EQ(linesEqualTo("Resource not found: " + path), 1);
  EXPECT_EQ(registry.mesh("Fbx/BoxStd"), nullptr);
  EXPECT_EQ(registry.mesh("Fbx/BoxStd"), nullptr);
  EXPECT_EQ(linesEqualTo("Resource not found: Fbx/BoxStd"), 1);
  EXPECT_EQ(log.history().size(), 2u);
}

// Materials of one array share its texture, each at its layer in the given order;
// a path without a picture is left out and reported when asked for.
TEST_F(ResourcesTest, MaterialArraySharesOneTextureALayerEach) {
  std::filesystem::create_directories(assets / "Cells/Material/Normal/Mahjong");
  for (const char* name : {"mjpng_w1", "mjpng_w3"})
    eng::WriteTextFile(assets / ("Cells/Material/Normal/Mahjong/" + std::string(name) + ".png"), PngHeader(256, 256));
  const std::string folder = "Cells/Material/Normal/Mahjong/";
  registry.addMaterialArray({folder + "mjpng_w1", folder + "mjpng_w2", folder + "mjpng_w3"});
  auto first = registry.material(folder + "mjpng_w1");
  auto third = registry.material(folder + "mjpng_w3");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(first->texture, third->texture);
  EXPECT_EQ(first->layer, 0);
  EXPECT_EQ(third->layer, 1);
  EXPECT_EQ(first->texture->layerFiles.size(), 2u);
  EXPECT_EQ(first->texture->width, 256);
  EXPECT_EQ(registry.material(folder + "mjpng_w2"), nullptr);
  EXPECT_EQ(linesEqualTo("Resource not found: " + folder + "mjpng_w2"), 1);
}

TEST_F(ResourcesTest, FilesUnderTheAssetFolder) {
  auto sprite = registry.sprite("Sprite/Mahjong/mjpng_w1");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->file, assets / "Sprite/Mahjong/mjpng_w1.png");
  EXPECT_TRUE(sprite->texture->rgba.empty()) << "never decoded here";
  EXPECT_EQ(sprite->size, eng::Vec2(128, 96));
  auto material = registry.material("Sprite/Mahjong/mjpng_w1");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->texture, sprite->texture) << "one texture per file";
  EXPECT_EQ(registry.material("Sprite/Mahjong/mjpng_w1"), material);

  const eng::TextAsset* level = registry.text("LevelTab/mj_01_L121_level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->text, "1,2,3*z");
  EXPECT_TRUE(log.history().empty());
}

TEST_F(ResourcesTest, RegisteredResourcesComeFirst) {
  registry.addText("LevelTab/mj_01_L121_level", "registered");
  EXPECT_EQ(registry.text("LevelTab/mj_01_L121_level")->text, "registered");
  auto own = std::make_shared<eng::Material>();
  registry.addMaterial("Sprite/Mahjong/mjpng_w1", own);
  EXPECT_EQ(registry.material("Sprite/Mahjong/mjpng_w1"), own);
}

TEST(Instantiate, BuildsTheTemplateUnderAParentOrLogsOnce) {
  auto engine = test::HeadlessEngine();
  engine->resources().addTemplate("Playing/TopSpaceObj", [](eng::Scene& s) {
    eng::GameObject* root = s.create("TopSpaceObj");
    s.create("Face", root);
    root->setLocalPosition({1, 2, 3});
    return root;
  });
  eng::GameObject* parent = engine->scene().create("Canvas");
  parent->setPosition({10, 0, 0});
  eng::GameObject* clone = engine->scene().instantiate("Playing/TopSpaceObj", parent);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->parent(), parent);
  EXPECT_EQ(clone->localPosition(), eng::Vec3(1, 2, 3));
  EXPECT_NE(clone->findChild("Face"), nullptr);

  EXPECT_EQ(engine->scene().instantiate("Playing/Nothing"), nullptr);
  EXPECT_EQ(engine->scene().instantiate("Playing/Nothing"), nullptr);
  EXPECT_EQ(std::count(engine->log().history().begin(), engine->log().history().end(),
                       "Resource not found: Playing/Nothing"),
            1);
}

}  // namespace
