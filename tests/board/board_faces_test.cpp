// Painting tiles and tray tiles: the resource path of every style and kind,
// the style switch, and codes outside the face table.
#include "board_fixture.h"
#include "engine/prefs/prefs.h"
#include "menus/game_settings.h"

using namespace board_test;

namespace {

class Faces : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    AddShapes({3, 3});
  }
};

}  // namespace

TEST_F(Faces, EachKindAndStylePaintsItsPaths) {
  struct Case {
    int style, kind, code;
    const char* face;
    const char* body;
  } cases[] = {
      {0, -1, 18, "Cells/Material/Normal/Mahjong/mjpng_xx", "Cells/Material/Normal/Mahjong/mjpng_xx"},
      {2, -1, 55, "Cells/Material/Normal/Mahjong/mjpng_xx", "Cells/Material/Normal/Mahjong/mjpng_xx"},
      {1, 0, 18, "Cells/Material/Normal/Fruit/frpng_11", "Cells/Material/Normal/Mahjong/mjpng_xx"},
      {0, 1, 1, "Cells/Material/Mask/Mahjong/mjpng_w1", "Cells/Material/Mask/Mahjong/mjpng_xx"},
      {2, 2, 55, "Cells/Material/Hint/Plant/plmat_40", "Cells/Material/Hint/Mahjong/mjpng_xx"},
      {7, 0, 49, "Cells/Material/Normal/Mahjong/mjpng_ee", "Cells/Material/Normal/Mahjong/mjpng_xx"},
      {0, 5, 9, "Cells/Material/Normal/Mahjong/mjpng_w9", "Cells/Material/Normal/Mahjong/mjpng_xx"},
  };
  Boot();
  Send("Start0", 0);
  for (const auto& c : cases) {
    board().SelStyle = c.style;
    board().Cells[0].Type = c.code;
    board().ChangeCubeMaterial(0, c.kind);
    EXPECT_EQ(FaceMaterial(0), c.face) << c.style << " " << c.kind;
    EXPECT_EQ(BodyMaterial(0), c.body) << c.style << " " << c.kind;
  }
}

TEST_F(Faces, ACodeOutsideTheTableIsLoggedAndShowsTheNeutralMark) {
  struct Case {
    int style;
    const char* face;
  } cases[] = {
      {0, "Cells/Material/Normal/Mahjong/mjpng_none"},
      {1, "Cells/Material/Normal/Fruit/frpng_none"},
      {2, "Cells/Material/Normal/Plant/plmat_41"},
  };
  Boot();
  Send("Start0", 0);
  for (const auto& c : cases) {
    board().SelStyle = c.style;
    board().Cells[0].Type = 77;
    board().ChangeCubeMaterial(0, MakeCube::KindNormal);
    EXPECT_EQ(FaceMaterial(0), c.face);
    EXPECT_EQ(board().Cells[0].Sidx, MakeCube::NoFaceIndex);
  }
  EXPECT_TRUE(engine->log().contains("Error no Materials!77"));
}

TEST_F(Faces, OnlyTheActiveShapeShowsFaces) {
  Boot();
  Send("Start0", 0);
  for (int j = 0; j < 6; ++j) {
    const bool active = board().Cells[j].Sid == 0;
    EXPECT_EQ(FaceMaterial(j) == "Cells/Material/Normal/Mahjong/mjpng_xx", !active) << j;
    EXPECT_EQ(board().Cells[j].Sidx, MakeCube::FaceIndex(board().Cells[j].Type));
  }
}

TEST_F(Faces, ThreeStyleSwitchesComeBackAndLeaveOtherShapesBlank) {
  MenuScript::SelStyle = 1;
  Boot();
  Send("Start0", 0);
  const std::string start = FaceMaterial(0);
  EXPECT_NE(start.find("/Fruit/"), std::string::npos);
  const char* expected[] = {"/Plant/", "/Mahjong/", "/Fruit/"};
  for (const char* folder : expected) {
    Send("ChangeMainStyle", std::string());
    EXPECT_NE(FaceMaterial(0).find(folder), std::string::npos) << folder;
    EXPECT_EQ(FaceMaterial(3), "Cells/Material/Normal/Mahjong/mjpng_xx");
  }
  EXPECT_EQ(FaceMaterial(0), start);
  EXPECT_EQ(MenuScript::SelStyle, 1);
}

TEST_F(Faces, ATrayTileShowsThePictureOfItsFaceInTheStyle) {
  MenuScript::SelStyle = 2;
  Boot();
  Send("Start0", 0);
  board().Cells[0].Type = 55;
  Pick(0, 0);
  eng::GameObject* face = board().SpaceCells[0].Cobj->child(0);
  ASSERT_NE(face, nullptr);
  auto* image = face->getComponent<eng::UiImage>();
  ASSERT_TRUE(image && image->sprite);
  EXPECT_EQ(image->sprite->path, "Sprite/Plant/plmat_40");
}

TEST_F(Faces, PaintingSkipsTilesOffTheBoardAndPastTheLevel) {
  Boot();
  Send("Start0", 0);
  Pick(0, 1);
  const std::string taken = FaceMaterial(1);
  board().ChangeAllCubeMaterial(MakeCube::KindMask);
  EXPECT_EQ(FaceMaterial(1), taken);
  EXPECT_NE(FaceMaterial(0).find("/Mask/"), std::string::npos);
  MakeCube::CardDefAmount = 3;
  board().ChangeAllCubeMaterial(MakeCube::KindHint);
  EXPECT_EQ(FaceMaterial(4).find("/Hint/"), std::string::npos);
}

TEST_F(Faces, HideMaskRepaintsRememberedTilesAndForgetsThem) {
  Boot();
  Send("Start0", 0);
  board().ShowMaskCube(1, 2);
  EXPECT_NE(FaceMaterial(2).find("/Mask/"), std::string::npos);
  board().HideMaskCube();
  EXPECT_NE(FaceMaterial(2).find("/Normal/"), std::string::npos);
  for (int m : board().MaskBack) EXPECT_EQ(m, -1);
}

// With "Colour-blind friendly faces" on, the board and the tray show the set of
// their own folders (the bodies are shared), in every style the level switches to.
TEST_F(Faces, TheColourBlindSettingPaintsBoardAndTrayFromItsOwnSet) {
  MenuScript::SelStyle = 1;
  auto prefs = std::make_unique<eng::MemoryPrefs>();
  prefs->setInt(GameSettings::kColourBlindKey, 1);
  Boot(std::move(prefs));
  Send("Start0", 0);
  board().Cells[0].Type = 18;
  board().ChangeCubeMaterial(0, MakeCube::KindNormal);
  EXPECT_EQ(FaceMaterial(0), "Cells/Material/Normal/FruitCb/frpng_11");
  EXPECT_EQ(BodyMaterial(0), "Cells/Material/Normal/Mahjong/mjpng_xx");
  board().ChangeCubeMaterial(0, MakeCube::KindMask);
  EXPECT_EQ(FaceMaterial(0), "Cells/Material/Mask/FruitCb/frpng_11");
  board().ChangeCubeMaterial(0, MakeCube::KindBlank);
  EXPECT_EQ(FaceMaterial(0), "Cells/Material/Normal/Mahjong/mjpng_xx");
  Pick(0, 0);
  auto* image = board().SpaceCells[0].Cobj->child(0)->getComponent<eng::UiImage>();
  ASSERT_TRUE(image && image->sprite);
  EXPECT_EQ(image->sprite->path, "Sprite/FruitCb/frpng_11");
  Send("ChangeMainStyle", std::string());
  board().Cells[1].Type = 55;
  board().ChangeCubeMaterial(1, MakeCube::KindNormal);
  EXPECT_EQ(FaceMaterial(1), "Cells/Material/Normal/PlantCb/plmat_40");
}

// Every picture either set can paint is baked and registered: none falls back to another.
TEST_F(Faces, EveryFaceOfBothSetsIsThere) {
  Boot();
  eng::ResourceRegistry& resources = engine->resources();
  const struct {
    const char* style;
    const std::string* names;
    int count;
  } styles[] = {{"Mahjong", MakeCube::TabMahjongMats, 34}, {"Fruit", MakeCube::TabFruitMats, 34},
                {"Plant", MakeCube::TabPlantMats, 36}};
  for (const char* kind : {"Normal", "Mask", "Hint"})
    for (const auto& s : styles)
      for (int i = 0; i < s.count; ++i) {
        const std::string path = std::string("Cells/Material/") + kind + "/" + s.style + "Cb/" + s.names[i];
        const auto material = resources.material(path);
        ASSERT_NE(material, nullptr) << path;
        EXPECT_EQ(material->path, path);
        EXPECT_NE(resources.sprite(std::string("Sprite/") + s.style + "Cb/" + s.names[i]), nullptr) << s.names[i];
      }
}
