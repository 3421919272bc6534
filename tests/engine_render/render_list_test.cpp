// Batching: visible mesh renderers sharing a mesh, sub-mesh and material are one
// instanced draw, however many there are; rounded tiles are one draw of the
// faces' flats per texture array and one of the rounded edges of every tile
// large enough on screen; the null renderer counts like a window.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "headless_engine.h"

namespace {

using eng::GameObject;
using eng::Material;

class RenderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = render_test::HeadlessEngine();
    GameObject* o = engine_->scene().create("Camera");
    o->setPosition({20.0f, 0.0f, -100.0f});  // the cubes' row of 40 fits the view
    camera_ = o->addComponent<eng::Camera>();
    face_->path = "Face";
    otherFace_->path = "OtherFace";
    body_->path = "Body";
  }

  GameObject* addCube(const std::shared_ptr<Material>& face, const std::shared_ptr<Material>& body,
                      GameObject* parent = nullptr) {
    GameObject* o = engine_->scene().create("Cube", parent);
    o->setPosition({static_cast<float>(count_++ % 40), 0.0f, 0.0f});
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = cube_;
    r->sharedMaterials = {face, body};
    return o;
  }

  eng::RenderList list() const { return eng::BuildRenderList(engine_->scene(), *camera_); }

  std::unique_ptr<eng::Engine> engine_;
  eng::Camera* camera_ = nullptr;
  std::shared_ptr<eng::Mesh> cube_ = eng::MakeBevelledCube();
  std::shared_ptr<Material> face_ = std::make_shared<Material>();
  std::shared_ptr<Material> otherFace_ = std::make_shared<Material>();
  std::shared_ptr<Material> body_ = std::make_shared<Material>();
  int count_ = 0;
};

// At 100 units the tiles are small on screen: their flats, without rounded edges.
TEST_F(RenderListTest, ThousandTilesOfOneMaterialSetAreOneDraw) {
  for (int i = 0; i < 1000; ++i) addCube(face_, body_);
  const eng::RenderList l = list();
  ASSERT_EQ(l.opaque.size(), 1u);
  EXPECT_TRUE(l.transparent.empty());
  const eng::MeshBatch& flats = l.opaque[0];
  EXPECT_EQ(flats.mesh, cube_.get());
  EXPECT_EQ(flats.subMesh, 0);
  EXPECT_EQ(flats.instances.size(), 1000u);
  EXPECT_EQ(flats.material, face_.get());
  EXPECT_EQ(flats.bodyMaterial, body_.get());
}

// Faces that are layers of one texture array share the draw, each instance naming
// its layer; a face from another texture is a draw of its own.
TEST_F(RenderListTest, FacesOfOneTextureArrayShareADrawAndOtherTexturesSplitIt) {
  auto array = std::make_shared<eng::Texture>();
  array->layerFiles = {"a.png", "b.png"};
  face_->texture = otherFace_->texture = array;
  otherFace_->layer = 1;
  auto single = std::make_shared<Material>();
  single->texture = std::make_shared<eng::Texture>();
  for (int i = 0; i < 600; ++i) addCube(i % 3 == 0 ? otherFace_ : i % 3 == 1 ? face_ : single, body_);
  const eng::RenderList l = list();
  std::map<float, size_t> layers;
  int flatDraws = 0;
  for (const eng::MeshBatch& b : l.opaque) {
    if (b.subMesh != 0) continue;
    ++flatDraws;
    if (b.material->texture == array)
      for (const eng::MeshInstance& m : b.instances) ++layers[m.faceLayer];
    else
      EXPECT_EQ(b.instances.size(), 200u);
  }
  EXPECT_EQ(flatDraws, 2);
  EXPECT_EQ(layers[0.0f], 200u);
  EXPECT_EQ(layers[1.0f], 200u);
}

TEST_F(RenderListTest, InstancesCarryTheObjectsWorldMatrix) {
  GameObject* o = addCube(face_, body_);
  o->setPosition({1.0f, 2.0f, 3.0f});
  o->setLocalScale(eng::Vec3(2.0f));
  const eng::RenderList l = list();
  ASSERT_FALSE(l.opaque.empty());
  ASSERT_EQ(l.opaque[0].instances.size(), 1u);
  EXPECT_EQ(l.opaque[0].instances[0].model, o->localToWorld());
}

// A tile large on screen keeps its rounded edges; one far away is drawn as a plain cube, without them.
TEST_F(RenderListTest, TilesSmallOnScreenLoseTheirRoundedEdges) {
  addCube(face_, body_)->setPosition({20.0f, 0.0f, -90.0f});  // 10 units away: about 80 pixels across
  addCube(face_, body_)->setPosition({20.0f, 0.0f, 400.0f});  // 500 units away: under 2 pixels
  const eng::RenderList l = list();
  ASSERT_EQ(l.opaque.size(), 2u);
  const eng::MeshBatch& flats = l.opaque[0];
  ASSERT_EQ(flats.instances.size(), 2u);
  EXPECT_FLOAT_EQ(flats.instances[0].detail, 1.0f);
  EXPECT_FLOAT_EQ(flats.instances[1].detail, 0.0f);
  EXPECT_EQ(l.opaque[1].subMesh, 1);
  EXPECT_EQ(l.opaque[1].material, body_.get());
  ASSERT_EQ(l.opaque[1].instances.size(), 1u);  // the edges of the near one only
  EXPECT_FLOAT_EQ(l.opaque[1].instances[0].detail, 1.0f);
}

TEST_F(RenderListTest, ACameraForPlainTilesDrawsEvenNearOnesWithoutEdges) {
  addCube(face_, body_)->setPosition({20.0f, 0.0f, -90.0f});  // about 80 pixels across
  camera_->plainTiles = true;
  const eng::RenderList l = list();
  ASSERT_EQ(l.opaque.size(), 1u);  // the flats, no edge pass
  EXPECT_EQ(l.opaque[0].subMesh, 0);
  ASSERT_EQ(l.opaque[0].instances.size(), 1u);
  EXPECT_FLOAT_EQ(l.opaque[0].instances[0].detail, 0.0f);
}

// Each way a renderer drops out of the picture, next to one cube that stays.
struct HiddenCase {
  const char* name;
  std::function<void(GameObject& cube, eng::Scene& scene, eng::Camera& camera)> hide;
};

class HiddenRendererTest : public RenderListTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRendererTest, IsLeftOut) {
  addCube(face_, body_);
  GameObject* hidden = addCube(otherFace_, body_);
  GetParam().hide(*hidden, engine_->scene(), *camera_);
  const eng::RenderList l = list();
  ASSERT_FALSE(l.opaque.empty());
  for (const eng::MeshBatch& b : l.opaque) {
    EXPECT_NE(b.material, otherFace_.get());
    EXPECT_EQ(b.instances.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenRendererTest,
    ::testing::Values(
        HiddenCase{"Inactive", [](GameObject& c, eng::Scene&, eng::Camera&) { c.setActive(false); }},
        HiddenCase{"ParentInactive",
                   [](GameObject& c, eng::Scene& s, eng::Camera&) {
                     GameObject* parent = s.create("Parent");
                     c.setParent(parent);
                     parent->setActive(false);
                   }},
        HiddenCase{"RendererDisabled",
                   [](GameObject& c, eng::Scene&, eng::Camera&) { c.getComponent<eng::MeshRenderer>()->setEnabled(false); }},
        HiddenCase{"Destroyed", [](GameObject& c, eng::Scene& s, eng::Camera&) { s.destroy(&c); }},
        HiddenCase{"LayerNotInCullingMask",
                   [](GameObject& c, eng::Scene&, eng::Camera& cam) {
                     c.setLayer(4);
                     cam.cullingMask = ~(1u << 4);
                   }},
        HiddenCase{"UnderACanvas",
                   [](GameObject& c, eng::Scene& s, eng::Camera&) {
                     GameObject* canvas = s.create("Canvas");
                     canvas->addComponent<eng::Canvas>();
                     c.setParent(canvas);
                   }},
        HiddenCase{"BehindTheCamera",
                   [](GameObject& c, eng::Scene&, eng::Camera&) { c.setPosition({20.0f, 0.0f, -120.0f}); }},
        HiddenCase{"OutsideTheView",
                   [](GameObject& c, eng::Scene&, eng::Camera&) { c.setPosition({200.0f, 0.0f, 0.0f}); }},
        HiddenCase{"NoMesh", [](GameObject& c, eng::Scene&, eng::Camera&) { c.getComponent<eng::MeshRenderer>()->mesh = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderListTest, TransparentBatchesComeSeparatelyFarthestFirst) {
  auto glassNear = std::make_shared<Material>();
  auto glassFar = std::make_shared<Material>();
  glassNear->transparent = glassFar->transparent = true;
  glassNear->color = {0.8f, 1.0f, 1.0f, 0.5f};  // two looks: two draws
  glassFar->color = {1.0f, 0.8f, 1.0f, 0.5f};
  addCube(face_, body_);
  addCube(glassNear, body_)->setPosition({20.0f, 0.0f, -40.0f});
  addCube(glassFar, body_)->setPosition({20.0f, 0.0f, 40.0f});
  const eng::RenderList l = list();
  ASSERT_EQ(l.transparent.size(), 2u);
  EXPECT_EQ(l.transparent[0].material, glassFar.get());
  EXPECT_EQ(l.transparent[1].material, glassNear.get());
  for (const eng::MeshBatch& b : l.opaque) EXPECT_FALSE(b.material->transparent);
}

// The headless renderer's count for a frame of `cubes` cubes.
int DrawCallsFor(int cubes) {
  auto engine = render_test::HeadlessEngine();
  engine->registerScene("Cubes", [cubes](eng::Scene& scene) {
    scene.create("Camera")->addComponent<eng::Camera>()->gameObject()->setPosition({0.0f, 0.0f, -30.0f});
    auto mesh = eng::MakeBevelledCube();
    auto face = std::make_shared<Material>(), body = std::make_shared<Material>();
    for (int i = 0; i < cubes; ++i) {
      auto* r = scene.create("Cube")->addComponent<eng::MeshRenderer>();
      r->mesh = mesh;
      r->sharedMaterials = {face, body};
    }
  });
  engine->loadScene("Cubes");
  engine->step();
  EXPECT_EQ(engine->renderer().stats().instances, 2 * cubes);  // near enough for their rounded edges
  return engine->renderer().stats().drawCalls;
}

// A block of 3 × 3 × 3 tiles close to the camera, `spacing` sides apart and
// turned as a whole, with the +x neighbour of the middle tile scaled by
// `neighbourScale`: how many tiles are drawn and how many draw their rounded
// edges. Only a tile boxed in on all six sides by tiles of its size leaves them
// out; it is not drawn at all unless the eye looks along one of the gaps around it.
struct BlockCase {
  const char* what;
  float spacing;
  eng::Vec3 turn;  // Euler degrees
  float neighbourScale;
  int flats, rims;
};

class BoxedInTilesTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BoxedInTilesTest, BoxedInTilesDropTheirEdgesAndUnseenOnesAreLeftOut) {
  const BlockCase& c = GetParam();
  auto engine = render_test::HeadlessEngine();
  GameObject* cameraObject = engine->scene().create("Camera");
  cameraObject->setPosition({0.0f, 0.0f, -9.0f});
  auto* camera = cameraObject->addComponent<eng::Camera>();
  GameObject* block = engine->scene().create("Block");
  block->setEulerAngles(c.turn);
  auto mesh = eng::MakeBevelledCube();
  auto face = std::make_shared<Material>(), body = std::make_shared<Material>();
  for (int i = 0; i < 27; ++i) {
    GameObject* o = engine->scene().create("Tile", block);
    const eng::Vec3 grid(i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1);
    o->setLocalPosition(grid * c.spacing);
    if (grid == eng::Vec3(1.0f, 0.0f, 0.0f)) o->setLocalScale(eng::Vec3(c.neighbourScale));
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterials = {face, body};
  }
  int flats = 0, rims = 0;
  for (const eng::MeshBatch& b : eng::BuildRenderList(engine->scene(), *camera).opaque)
    (b.subMesh == 1 ? rims : flats) += static_cast<int>(b.instances.size());
  EXPECT_EQ(flats, c.flats) << c.what;
  EXPECT_EQ(rims, c.rims) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Blocks, BoxedInTilesTest,
                         ::testing::Values(BlockCase{"touching, seen along its joins", 1.0f, {0, 0, 0}, 1.0f, 27, 26},
                                           BlockCase{"touching, turned", 1.0f, {20, 35, 10}, 1.0f, 26, 26},
                                           BlockCase{"a grid with gaps", 1.05f, {0, 0, 0}, 1.0f, 27, 26},
                                           BlockCase{"turned", 1.05f, {20, 35, 10}, 1.0f, 26, 26},
                                           BlockCase{"turned about the gaps' line of sight", 1.05f, {0, 35, 0}, 1.0f, 27, 26},
                                           BlockCase{"a neighbour shrinking away", 1.05f, {0, 0, 0}, 0.5f, 27, 27},
                                           BlockCase{"gaps one sees into", 1.5f, {0, 0, 0}, 1.0f, 27, 27}));

TEST(NullRendererTest, DrawCallsDoNotGrowWithTheCubeCount) {
  const int few = DrawCallsFor(10);
  EXPECT_EQ(few, 2);
  EXPECT_EQ(DrawCallsFor(1000), few);
}

TEST(NullRendererTest, EveryCameraDrawsTheScene) {
  auto engine = render_test::HeadlessEngine();
  auto mesh = eng::MakeBevelledCube();
  auto face = std::make_shared<Material>(), body = std::make_shared<Material>();
  auto* r = engine->scene().create("Cube")->addComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterials = {face, body};
  engine->scene().create("Main")->addComponent<eng::Camera>();
  auto* mirror = engine->scene().create("Mirror")->addComponent<eng::Camera>();
  mirror->targetTexture = std::make_shared<eng::Texture>();
  mirror->targetTexture->isRenderTarget = true;
  mirror->targetTexture->width = mirror->targetTexture->height = 128;
  engine->step();
  EXPECT_EQ(engine->renderer().stats().drawCalls, 4);  // each camera: the flats and the rounded edges
  EXPECT_EQ(mirror->pixelSize, eng::Vec2(128.0f));
}

}  // namespace
