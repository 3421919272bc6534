// The covered tiles of the lit pile, in the real game: dimmed exactly where a
// tap in the middle of every face turned to the eye would take another tile,
// undimmed where one would take this one; the dimming rides on the tile draws;
// a still board costs no tests; taking the tile in front brings the one behind
// to light; and the setting switches it off.
#include <algorithm>

#include "board/takeable_shade.h"
#include "game_fixture.h"
#include "menus/game_settings.h"

namespace playtest {
namespace {

class Shade : public GameFixture {
 protected:
  // E-21, whose opening view shows tiles half behind the two raised ones, in play and settled.
  void OpenSettled(std::unique_ptr<eng::IPrefs> prefs = nullptr) {
    CreateEngine(std::move(prefs));
    OpenLevel(0, 20);
    RunToPlay();
    Frames(60);
  }
  TakeableShade& shade() { return *engine->find("Scripts")->getComponent<TakeableShade>(); }
  float Dimming(int tile) {
    const eng::MeshRenderer* r = board().TileRenderer(tile);
    return r ? r->dimming : -1.0f;
  }
  std::vector<int> LitPile() {
    std::vector<int> tiles;
    for (int j = 0; j < MakeCube::CardDefAmount; ++j)
      if (board().TileOnBoard(j) && board().Cells[j].Sid == MakeCube::TouchLocShape) tiles.push_back(j);
    return tiles;
  }
  // What a player's tap does, worked out afresh: for each face of the tile turned to the
  // eye, the screen point of its middle and the first object the pick through it meets.
  std::vector<const eng::GameObject*> TapsAtFaceMiddles(int tile) {
    const eng::Camera& camera = *play()._camPlayer;
    const eng::GameObject& object = *board().Cells[tile].Cobj;
    const eng::Vec3 eye = camera.gameObject()->position();
    std::vector<const eng::GameObject*> hits;
    for (int axis = 0; axis < 3; ++axis)
      for (float sign : {1.0f, -1.0f}) {
        eng::Vec3 normal(0.0f), middle(0.0f);
        normal[axis] = sign;
        middle[axis] = sign * 0.48f;
        const eng::Vec3 at = object.transformPoint(middle * object.getComponent<eng::BoxCollider>()->size());
        if (glm::dot(object.rotation() * normal, eye - at) <= 0.0f) continue;
        const eng::Vec3 screen = camera.worldToScreenPoint(at);
        const auto hit = engine->physics().raycast(camera.screenPointToRay({screen.x, screen.y}), 2000.0f);
        hits.push_back(hit ? hit->object() : nullptr);
      }
    return hits;
  }
  bool ATapTakes(int tile) {
    const auto hits = TapsAtFaceMiddles(tile);
    return std::find(hits.begin(), hits.end(), board().Cells[tile].Cobj) != hits.end();
  }
};

TEST_F(Shade, CoveredTilesOfTheLitPileAreDimmedAndTakeableOnesAreNot) {
  OpenSettled();
  ASSERT_TRUE(shade().On);
  int covered = 0, takeable = 0;
  for (int tile : LitPile()) {
    const bool takes = ATapTakes(tile);
    EXPECT_FLOAT_EQ(Dimming(tile), takes ? 0.0f : TakeableShade::kCoveredDimming) << "tile " << tile;
    ++(takes ? takeable : covered);
  }
  EXPECT_GT(covered, 0);
  EXPECT_GT(takeable, covered);
  // Blank tiles of the other piles are never dimmed.
  for (int j = 0; j < MakeCube::CardDefAmount; ++j) {
    if (!board().TileOnBoard(j) || board().Cells[j].Sid == MakeCube::TouchLocShape) continue;
    EXPECT_EQ(Dimming(j), 0.0f) << j;
  }
}

TEST_F(Shade, TheDimmingRidesOnTheTileDrawsWithoutAddingOne) {
  OpenSettled();
  const eng::RenderList list = eng::BuildRenderList(engine->scene(), *play()._camPlayer);
  int draws = 0, dimmed = 0;
  for (const eng::MeshBatch& b : list.opaque) {
    if (b.mesh->surface != eng::Mesh::Surface::RoundedTile) continue;
    ++draws;
    for (const eng::MeshInstance& i : b.instances) dimmed += i.dimming == TakeableShade::kCoveredDimming ? 1 : 0;
  }
  EXPECT_LE(draws, 3);
  EXPECT_GT(dimmed, 0);
}

TEST_F(Shade, AStillBoardCostsNoTestsAndATurningCameraAFewAFrame) {
  OpenSettled();
  const long long settled = shade().Tests();
  Frames(120);
  EXPECT_EQ(shade().Tests(), settled);
  // A drag across the pile: every frame the view changes, and the tests stay within their share.
  const eng::Vec2 from{100.0f, 560.0f};
  Step({Down(from)});
  long long before = shade().Tests();
  for (int i = 1; i <= 40; ++i) {
    Step({Move(from + eng::Vec2(6.0f * i, 0.0f))});
    EXPECT_LE(shade().Tests() - before, TakeableShade::kTestsPerFrame);
    before = shade().Tests();
  }
  Step({Up(from + eng::Vec2(240.0f, 0.0f))});
  EXPECT_GT(shade().Tests(), settled);
  // Once the camera has come to rest and the pile was looked over, nothing more.
  Frames(180);
  const long long rested = shade().Tests();
  Frames(60);
  EXPECT_EQ(shade().Tests(), rested);
  for (int tile : LitPile()) EXPECT_FLOAT_EQ(Dimming(tile), ATapTakes(tile) ? 0.0f : TakeableShade::kCoveredDimming);
}

TEST_F(Shade, TakingTheTileInFrontBringsTheOneBehindToLight) {
  OpenSettled();
  // A covered tile, and the tile its first face middle's tap meets instead.
  int behind = -1, front = -1;
  for (int tile : LitPile()) {
    if (Dimming(tile) == 0.0f) continue;
    for (const eng::GameObject* hit : TapsAtFaceMiddles(tile))
      for (int other : LitPile())
        if (hit && hit == board().Cells[other].Cobj && ATapTakes(other)) behind = tile, front = other;
    if (front >= 0) break;
  }
  ASSERT_GE(front, 0) << "E-21 shows a tile behind another";
  board().SeledObject(board().Cells[front].Cobj->name());
  Frames(90);
  EXPECT_EQ(board().TileRenderer(front), nullptr);
  if (ATapTakes(behind)) {
    EXPECT_FLOAT_EQ(Dimming(behind), 0.0f);
  }
  for (int tile : LitPile()) EXPECT_FLOAT_EQ(Dimming(tile), ATapTakes(tile) ? 0.0f : TakeableShade::kCoveredDimming);
}

TEST_F(Shade, OffByTheSettingNothingIsDimmed) {
  auto prefs = std::make_unique<eng::MemoryPrefs>();
  GameSettings::SetDimCovered(*prefs, false);
  OpenSettled(std::move(prefs));
  EXPECT_FALSE(shade().On);
  EXPECT_EQ(shade().Tests(), 0);
  for (int tile : LitPile()) EXPECT_EQ(Dimming(tile), 0.0f);
}

}  // namespace
}  // namespace playtest
