// The planar mirror in the real frame loop, headless: the reflection matrix,
// the reflection camera's view and near plane, one reflection camera per
// camera, the texture made on demand and replaced on a size change, layer 4
// never reflected, the pass's culling and light settings, and freeing on disable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/frame_stepping.h"
#include "effects/mirror_reflection.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/render/scene_draws.h"
#include "engine/ui/text.h"

namespace {

using eng::Vec3;
using eng::Vec4;

struct ReflectionCase {
  const char* name;
  Vec4 plane;  // unit normal, w
  Vec3 point, mirrored;
};

class ReflectionMatrix : public ::testing::TestWithParam<ReflectionCase> {};

TEST_P(ReflectionMatrix, MirrorsAPointAcrossThePlane) {
  const ReflectionCase& c = GetParam();
  eng::Mat4 m(0.0f);
  MirrorReflection::CalculateReflectionMatrix(m, c.plane);
  const Vec4 out = m * Vec4(c.point, 1.0f);
  EXPECT_NEAR(out.x, c.mirrored.x, 1e-5f);
  EXPECT_NEAR(out.y, c.mirrored.y, 1e-5f);
  EXPECT_NEAR(out.z, c.mirrored.z, 1e-5f);
  EXPECT_EQ(out.w, 1.0f);
}

const float kHalfRoot2 = std::sqrt(0.5f);

// By hand: the floor y = 2 (plane (0, 1, 0, -2)) sends (1, 5, 3) to (1, -1, 3);
// the wall x + y = 2 (normal (1, 1, 0) / √2, w = -√2) sends the origin to (2, 2, 0).
INSTANTIATE_TEST_SUITE_P(
    HandComputed, ReflectionMatrix,
    ::testing::Values(ReflectionCase{"FloorAtHeightTwo", {0, 1, 0, -2}, {1, 5, 3}, {1, -1, 3}},
                      ReflectionCase{"PointOnThePlaneStays", {0, 1, 0, -2}, {-4, 2, 7}, {-4, 2, 7}},
                      ReflectionCase{"TiltedWall", {kHalfRoot2, kHalfRoot2, 0, -2.0f * kHalfRoot2}, {0, 0, 0}, {2, 2, 0}},
                      ReflectionCase{"PlaneThroughTheOriginAlongZ", {0, 0, 1, 0}, {1, 2, 3}, {1, 2, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes, for every OnWillRenderObject, the current camera and the pass's settings.
class PassProbe : public eng::Behaviour {
 public:
  struct Seen {
    std::string camera;
    bool inverted;
    int pixelLights;
  };
  std::vector<Seen> seen;
  void OnWillRenderObject() override {
    eng::IRenderer& r = engine().renderer();
    eng::Camera* c = r.currentCamera();
    seen.push_back({c ? c->gameObject()->name() : "", r.invertCulling(), r.pixelLightCount()});
  }
  bool SeenBy(const std::string& prefix) const {
    for (const Seen& s : seen)
      if (s.camera.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

class Mirror : public testkit::FrameStepping {
 protected:
  void SetUp() override { MirrorReflection::ResetStatics(); }
  void TearDown() override { MirrorReflection::ResetStatics(); }

  Mirror() {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.language = "English";
    engine = std::make_unique<eng::Engine>(std::move(services));
    main = AddCamera("Main", {0.0f, 6.0f, -20.0f});
    floor = AddSurface("Floor", MirrorReflection::kMirrorLayer, true);
    mirror = floor->gameObject()->addComponent<MirrorReflection>();
  }

  eng::Camera* AddCamera(const char* name, Vec3 at) {
    eng::GameObject* o = engine->scene().create(name);
    o->setPosition(at);
    o->setEulerAngles({15.0f, 10.0f, 0.0f});
    return o->addComponent<eng::Camera>();
  }
  // A plane with one material (with or without the reflection property).
  eng::MeshRenderer* AddSurface(const char* name, int layer, bool reflective) {
    eng::GameObject* o = engine->scene().create(name);
    o->setLayer(layer);
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = eng::MakeDisc();
    auto material = std::make_shared<eng::Material>();
    if (reflective) material->setTexture(MirrorReflection::kReflectionProperty, nullptr);
    r->sharedMaterials = {material};
    return r;
  }
  // A cube above the floor on `layer`, with a probe.
  PassProbe* AddCube(const char* name, int layer) {
    eng::GameObject* o = engine->scene().create(name);
    o->setLayer(layer);
    o->setPosition({0.0f, 1.0f, 0.0f});
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = eng::MakeBevelledCube();
    r->sharedMaterials = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
    return o->addComponent<PassProbe>();
  }
  eng::Camera* ReflectionCameraOf(const eng::Camera& served) {
    const auto& table = mirror->reflectionCameras();
    const auto it = table.find(served.gameObject()->id());
    if (it == table.end()) return nullptr;
    eng::GameObject* o = engine->scene().findById(it->second);
    return o ? o->getComponent<eng::Camera>() : nullptr;
  }
  std::shared_ptr<eng::Texture> Installed() const {
    return floor->sharedMaterials.front()->getTexture(MirrorReflection::kReflectionProperty);
  }
  std::string Id(const eng::GameObject& o) const { return std::to_string(o.id()); }

  eng::Camera* main;
  eng::MeshRenderer* floor;
  MirrorReflection* mirror;
};

TEST_F(Mirror, TheTextureIsMadeOnTheFirstRenderNamedAndInstalled) {
  EXPECT_EQ(mirror->reflectionTexture(), nullptr);
  Frames(2);
  const auto& texture = mirror->reflectionTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name, "__MirrorReflection" + Id(*floor->gameObject()));
  EXPECT_EQ(texture->width, 256);
  EXPECT_EQ(texture->height, 256);
  EXPECT_EQ(texture->depthBits, 16);
  EXPECT_TRUE(texture->isRenderTarget);
  EXPECT_EQ(Installed(), texture);
  EXPECT_FALSE(MirrorReflection::s_InsideRendering);
}

TEST_F(Mirror, TwoCamerasGetTwoReflectionCamerasAndEachRefreshesTheOneTexture) {
  eng::Camera* second = AddCamera("Second", {8.0f, 4.0f, -15.0f});
  second->depth = 1.0f;
  PassProbe* probe = AddCube("Cube", 0);
  Frames(2);
  ASSERT_EQ(mirror->reflectionCameras().size(), 2u);
  eng::Camera* forMain = ReflectionCameraOf(*main);
  eng::Camera* forSecond = ReflectionCameraOf(*second);
  ASSERT_NE(forMain, nullptr);
  ASSERT_NE(forSecond, nullptr);
  const std::string prefix = "Mirror Refl Camera id" + Id(*floor->gameObject()) + " for ";
  EXPECT_EQ(forMain->gameObject()->name(), prefix + Id(*main->gameObject()));
  EXPECT_EQ(forSecond->gameObject()->name(), prefix + Id(*second->gameObject()));
  EXPECT_FALSE(forMain->enabled());  // drawn only when the mirror asks
  EXPECT_EQ(forMain->targetTexture, mirror->reflectionTexture());
  EXPECT_EQ(forSecond->targetTexture, mirror->reflectionTexture());
  // In one frame: each camera's reflection is drawn just before that camera's own pass.
  probe->seen.clear();
  Frames(1);
  std::vector<std::string> order;
  for (const auto& s : probe->seen) order.push_back(s.camera);
  // (The mirror prepares before the cube, so the cube is seen by the reflection first.)
  EXPECT_EQ(order, (std::vector<std::string>{forMain->gameObject()->name(), "Main", forSecond->gameObject()->name(),
                                             "Second"}));
  EXPECT_EQ(mirror->reflectionCameras().size(), 2u);  // no new cameras on later frames
}

TEST_F(Mirror, ASizeChangeReplacesTheTextureOnTheNextRender) {
  Frames(2);
  const std::shared_ptr<eng::Texture> first = mirror->reflectionTexture();
  mirror->m_TextureSize = 128;
  EXPECT_EQ(mirror->reflectionTexture(), first);
  Frames(1);
  ASSERT_NE(mirror->reflectionTexture(), first);
  EXPECT_EQ(mirror->reflectionTexture()->width, 128);
  EXPECT_EQ(ReflectionCameraOf(*main)->targetTexture, mirror->reflectionTexture());
  EXPECT_EQ(Installed(), mirror->reflectionTexture());
}

TEST_F(Mirror, LayerFourIsNeverReflectedWhateverTheLayersAsk) {
  mirror->m_ReflectLayers = ~0u;
  PassProbe* water = AddCube("Water", MirrorReflection::kMirrorLayer);
  PassProbe* tile = AddCube("Tile", 0);
  Frames(2);
  eng::Camera* reflection = ReflectionCameraOf(*main);
  ASSERT_NE(reflection, nullptr);
  EXPECT_EQ(reflection->cullingMask, ~(1u << 4));
  const std::string name = reflection->gameObject()->name();
  EXPECT_TRUE(tile->SeenBy(name));
  EXPECT_FALSE(water->SeenBy(name));
  EXPECT_TRUE(water->SeenBy("Main"));
  // What the reflection pass draws: the tile (its slots, as many as its size on screen
  // asks for), nothing of the layer-4 objects.
  auto text = eng::TextRasterizer::create(engine->log());
  auto instances = [&] {
    return eng::BuildCameraDraws(eng::CollectDrawables(engine->scene()), *reflection, *text).instances();
  };
  const int withWater = instances();
  water->gameObject()->setActive(false);
  EXPECT_GT(withWater, 0);
  EXPECT_EQ(withWater, instances());
}

TEST_F(Mirror, TheReflectionPassInvertsCullingAndTurnsPixelLightsOff) {
  PassProbe* tile = AddCube("Tile", 0);
  engine->renderer().setPixelLightCount(3);
  Frames(2);
  const std::string reflection = ReflectionCameraOf(*main)->gameObject()->name();
  for (const auto& s : tile->seen) {
    const bool inPass = s.camera == reflection;
    EXPECT_EQ(s.inverted, inPass) << s.camera;
    EXPECT_EQ(s.pixelLights, inPass ? 0 : 3) << s.camera;
  }
  EXPECT_FALSE(engine->renderer().invertCulling());
  EXPECT_EQ(engine->renderer().pixelLightCount(), 3);
}

TEST_F(Mirror, WithPixelLightsKeptTheCountIsNeverTouched) {
  mirror->m_DisablePixelLights = false;
  PassProbe* tile = AddCube("Tile", 0);
  engine->renderer().setPixelLightCount(2);
  Frames(2);
  ASSERT_TRUE(tile->SeenBy("Mirror Refl Camera"));
  for (const auto& s : tile->seen) EXPECT_EQ(s.pixelLights, 2) << s.camera;
}

// The reflection camera sees a point where the main camera would see its mirror
// image, and its near plane cuts at the surface (lifted by the clip offset).
TEST_F(Mirror, TheReflectionCameraLooksFromTheMirrorImageAndClipsAtTheSurface) {
  floor->gameObject()->setPosition({0.0f, 0.5f, 0.0f});
  Frames(2);
  eng::Camera* reflection = ReflectionCameraOf(*main);
  ASSERT_NE(reflection, nullptr);
  const eng::Mat4 viewProj = reflection->projectionMatrix() * reflection->viewMatrix();
  const eng::Mat4 mainViewProj = main->projectionMatrix() * main->viewMatrix();
  auto ndc = [](const eng::Mat4& m, Vec3 p) {
    const Vec4 c = m * Vec4(p, 1.0f);
    return Vec3(c) / c.w;
  };
  const Vec3 above{1.0f, 3.0f, 2.0f};
  const float plane = 0.5f + mirror->m_ClipPlaneOffset;
  const Vec3 image{above.x, 2.0f * plane - above.y, above.z};
  EXPECT_NEAR(ndc(viewProj, above).x, ndc(mainViewProj, image).x, 1e-4f);
  EXPECT_NEAR(ndc(viewProj, above).y, ndc(mainViewProj, image).y, 1e-4f);
  EXPECT_GT(ndc(viewProj, above).z, -1.0f);
  EXPECT_LT(ndc(viewProj, {1.0f, 0.2f, 2.0f}).z, -1.0f);  // under the surface: cut off
  EXPECT_NEAR(ndc(viewProj, {1.0f, plane, 2.0f}).z, -1.0f, 1e-3f);
  // The camera object stands back where the main camera stands, turned without pitch.
  EXPECT_NEAR(glm::length(reflection->gameObject()->position() - main->gameObject()->position()), 0.0f, 1e-4f);
}

TEST_F(Mirror, DisablingFreesTheTextureAndTheCamerasAndEnablingMakesThemAnew) {
  AddCamera("Second", {8.0f, 4.0f, -15.0f});
  Frames(2);
  std::vector<eng::GameObject*> cameras;
  for (const auto& [served, reflection] : mirror->reflectionCameras())
    cameras.push_back(engine->scene().findById(reflection));
  ASSERT_EQ(cameras.size(), 2u);
  std::weak_ptr<eng::Texture> texture = mirror->reflectionTexture();
  mirror->setEnabled(false);
  EXPECT_EQ(mirror->reflectionTexture(), nullptr);
  EXPECT_TRUE(mirror->reflectionCameras().empty());
  EXPECT_EQ(Installed(), nullptr);
  for (eng::GameObject* c : cameras) EXPECT_TRUE(c->destroyed());
  Frames(1);
  EXPECT_TRUE(texture.expired());  // nobody holds it any more
  for (eng::GameObject* c : cameras) EXPECT_FALSE(engine->scene().contains(c));
  mirror->setEnabled(true);
  Frames(1);
  EXPECT_NE(mirror->reflectionTexture(), nullptr);
  EXPECT_EQ(mirror->reflectionCameras().size(), 2u);
}

TEST_F(Mirror, ASurfaceWithoutTheReflectionPropertyStillRendersButShowsNothing) {
  floor->sharedMaterials = {std::make_shared<eng::Material>()};
  Frames(2);
  EXPECT_NE(ReflectionCameraOf(*main), nullptr);
  EXPECT_FALSE(floor->sharedMaterials.front()->hasTexture(MirrorReflection::kReflectionProperty));
}

TEST_F(Mirror, ADisabledRendererOrAnEmptyMaterialListStopsIt) {
  floor->setEnabled(false);
  Frames(2);
  EXPECT_TRUE(mirror->reflectionCameras().empty());
  floor->setEnabled(true);
  floor->sharedMaterials.clear();
  Frames(2);
  EXPECT_TRUE(mirror->reflectionCameras().empty());
}

// A second mirror seen in the first one's reflection does not draw its own
// reflection inside it: it serves only the main camera.
TEST_F(Mirror, NoMirrorRendersInsideAnotherOnesReflection) {
  eng::MeshRenderer* pond = AddSurface("Pond", 0, true);
  pond->gameObject()->setPosition({0.0f, 0.3f, 5.0f});
  auto* second = pond->gameObject()->addComponent<MirrorReflection>();
  Frames(2);
  EXPECT_EQ(mirror->reflectionCameras().size(), 1u);
  ASSERT_EQ(second->reflectionCameras().size(), 1u);
  EXPECT_EQ(second->reflectionCameras().begin()->first, main->gameObject()->id());
  EXPECT_FALSE(MirrorReflection::s_InsideRendering);
}

}  // namespace
