// The real board in the real play scene: its tiles, whatever their faces and
// styles, are at most three draws (the flats of the faces' texture array and of
// the blank faces, and every tile's rounded edges).
#include "play_fixture.h"

namespace playtest {
namespace {

class BoardDraws : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  // H-1, a hard level of several piles, in play with its opening move done.
  void Open() {
    engine = MakeEngine({540.0f, 960.0f});
    RegisterGame(*engine);
    ASSERT_EQ(ApplyGameOptions(*engine, {{"--diff", "1"}, {"--level", "0"}}), "");
    engine->loadScene("MainGame");
    for (int frame = 0; frame < 60 * 30 && !InPlay(); ++frame) engine->step();
    ASSERT_TRUE(InPlay());
  }
  bool InPlay() {
    const auto plays = engine->scene().findAll<PlayScript>();
    return !plays.empty() && plays.front()->RunStep == 2102 && MakeCube::FinalPathFlag;
  }
  // The draws of tiles that the main camera makes this frame.
  int TileDraws() {
    const eng::Camera& camera = *engine->scene().findAll<PlayScript>().front()->_camPlayer;
    const eng::RenderList list = eng::BuildRenderList(engine->scene(), camera);
    int draws = 0;
    for (const auto* batches : {&list.opaque, &list.transparent})
      for (const eng::MeshBatch& b : *batches) draws += b.mesh->surface == eng::Mesh::Surface::RoundedTile ? 1 : 0;
    return draws;
  }

  std::unique_ptr<eng::Engine> engine;
};

TEST_F(BoardDraws, AreAtMostThreeWhateverTheFacesAndTheStyle) {
  Open();
  EXPECT_GE(TileDraws(), 2);
  EXPECT_LE(TileDraws(), 3);
  for (int style = 0; style < 3; ++style) {
    engine->find("Scripts")->sendMessage("ChangeMainStyle", std::string());
    engine->step();
    EXPECT_LE(TileDraws(), 3) << "style switch " << style;
  }
}

}  // namespace
}  // namespace playtest
