// Camera passes of a frame: projections a mirror needs (orthographic, oblique
// near plane), cameras drawn on request while another prepares, behaviours
// prepared only for cameras that draw their layer, and cameras over the UI.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/render/scene_draws.h"
#include "engine/ui/text.h"
#include "headless_engine.h"

namespace {

using eng::Vec3;
using eng::Vec4;

Vec3 Ndc(const eng::Mat4& projection, const Vec3& cameraSpace) {
  const Vec4 clip = projection * Vec4(cameraSpace, 1.0f);
  return Vec3(clip) / clip.w;
}

TEST(CameraProjection, OrthographicSpansItsSizeUpAndTheAspectAcross) {
  eng::Camera camera;
  camera.orthographic = true;
  camera.orthographicSize = 8.0f;
  camera.pixelSize = {540.0f, 960.0f};
  const Vec3 corner = Ndc(camera.projectionMatrix(), {8.0f * 540.0f / 960.0f, -8.0f, -20.0f});
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
  camera.aspect = 2.0f;  // a set aspect wins over the pixel size
  EXPECT_NEAR(Ndc(camera.projectionMatrix(), {16.0f, 0.0f, -20.0f}).x, 1.0f, 1e-5f);
}

// A tilted plane in camera space: points on it land on the near plane, points
// on the kept side inside the depth range, points behind it in front of near.
TEST(CameraProjection, AnObliqueNearPlaneCutsAlongTheGivenPlane) {
  eng::Camera camera;
  camera.fieldOfView = 50.0f;
  camera.pixelSize = {540.0f, 960.0f};
  const Vec3 normal = glm::normalize(Vec3(0.0f, 0.6f, -0.8f));
  const Vec3 onPlane{0.0f, -3.0f, -12.0f};
  const Vec4 plane(normal, -glm::dot(normal, onPlane));
  const eng::Mat4 oblique = camera.calculateObliqueMatrix(plane);
  const Vec3 across = glm::normalize(glm::cross(normal, Vec3(1.0f, 0.0f, 0.0f)));
  for (Vec3 along : {Vec3(0.0f), across * 2.0f, Vec3(3.0f, 0.0f, 0.0f), across * -1.5f + Vec3(-2.0f, 0.0f, 0.0f)})
    EXPECT_NEAR(Ndc(oblique, onPlane + along).z, -1.0f, 1e-3f);
  const float kept = Ndc(oblique, onPlane + normal * 2.0f).z;
  EXPECT_GT(kept, -1.0f);
  EXPECT_LT(kept, 1.0f);
  EXPECT_LT(Ndc(oblique, onPlane - normal * 2.0f).z, -1.0f);
  // Across the screen nothing moves: only depth is bent.
  const Vec3 q{1.0f, 2.0f, -30.0f};
  EXPECT_NEAR(Ndc(oblique, q).x, Ndc(camera.projectionMatrix(), q).x, 1e-5f);
  EXPECT_NEAR(Ndc(oblique, q).y, Ndc(camera.projectionMatrix(), q).y, 1e-5f);
}

TEST(CameraProjection, SetMatricesReplaceThePlacementsAndGoBackOnReset) {
  auto engine = render_test::HeadlessEngine();
  auto* camera = engine->scene().create("Camera")->addComponent<eng::Camera>();
  const eng::Mat4 placed = camera->viewMatrix();
  const eng::Mat4 shifted = glm::translate(eng::Mat4(1.0f), Vec3(1.0f, 2.0f, 3.0f));
  camera->setWorldToCameraMatrix(shifted);
  camera->setProjectionMatrix(shifted);
  EXPECT_EQ(camera->viewMatrix(), shifted);
  EXPECT_EQ(camera->projectionMatrix(), shifted);
  camera->resetWorldToCameraMatrix();
  camera->resetProjectionMatrix();
  EXPECT_EQ(camera->viewMatrix(), placed);
  EXPECT_NE(camera->projectionMatrix(), shifted);
}

// Notes, for every OnWillRenderObject, which camera the renderer says is
// current; can draw another camera from inside, as a mirror does.
class Probe : public eng::Behaviour {
 public:
  Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  eng::Camera* drawInside = nullptr;
  void OnWillRenderObject() override {
    eng::Camera* current = engine().renderer().currentCamera();
    journal_.push_back(name_ + "@" + (current ? current->gameObject()->name() : "none"));
    if (drawInside && current != drawInside) drawInside->render();
  }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class CameraPasses : public ::testing::Test {
 protected:
  CameraPasses() : engine(render_test::HeadlessEngine()) {}
  eng::Camera* AddCamera(const char* name, float depth) {
    auto* camera = engine->scene().create(name)->addComponent<eng::Camera>();
    camera->depth = depth;
    return camera;
  }
  // A renderable object on `layer` with a probe.
  Probe* AddProbe(const char* name, int layer) {
    eng::GameObject* object = engine->scene().create(name);
    object->setLayer(layer);
    auto* r = object->addComponent<eng::MeshRenderer>();
    r->mesh = eng::MakeQuad();
    r->sharedMaterials = {std::make_shared<eng::Material>()};
    return object->addComponent<Probe>(journal, name);
  }

  std::unique_ptr<eng::Engine> engine;
  std::vector<std::string> journal;
};

TEST_F(CameraPasses, BehavioursPrepareOnlyForTheCamerasThatDrawTheirLayer) {
  AddCamera("Main", 0.0f)->cullingMask = ~(1u << 9);
  AddCamera("Effects", 1.0f)->cullingMask = 1u << 9;
  AddProbe("Tile", 0);
  AddProbe("Banner", 9);
  engine->step();  // Start
  journal.clear();
  engine->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Tile@Main", "Banner@Effects"}));
}

TEST_F(CameraPasses, ACameraDrawnOnRequestIsCurrentMeanwhileAndCounted) {
  AddCamera("Main", 0.0f);
  eng::Camera* side = AddCamera("Side", 0.0f);
  side->setEnabled(false);  // only on request
  side->cullingMask = 1u << 3;
  side->targetTexture = std::make_shared<eng::Texture>();
  side->targetTexture->isRenderTarget = true;
  side->targetTexture->width = side->targetTexture->height = 64;
  AddProbe("Tile", 0)->drawInside = side;
  AddProbe("Seen", 3);
  engine->step();
  journal.clear();
  engine->step();
  // The main pass prepares the tile, which draws the side camera: its objects prepare for it, then main goes on.
  EXPECT_EQ(journal, (std::vector<std::string>{"Tile@Main", "Seen@Side", "Seen@Main"}));
  EXPECT_EQ(side->pixelSize, eng::Vec2(64.0f));
  EXPECT_EQ(engine->renderer().stats().drawCalls, 3);  // two quads in the main pass, one in the side pass
  EXPECT_EQ(engine->renderer().currentCamera(), nullptr);
  EXPECT_FALSE(engine->renderer().renderCamera(*side));  // outside a frame there is nothing to draw into
}

TEST(FrameRunOrder, CamerasOverTheUiDrawAfterItAndRenderTexturesFirst) {
  auto engine = render_test::HeadlessEngine();
  eng::Scene& scene = engine->scene();
  auto add = [&](const char* name, float depth, bool afterUi, bool texture) {
    auto* c = scene.create(name)->addComponent<eng::Camera>();
    c->depth = depth;
    c->afterUi = afterUi;
    if (texture) {
      c->targetTexture = std::make_shared<eng::Texture>();
      c->targetTexture->isRenderTarget = true;
    }
  };
  add("Overlay", -5.0f, true, false);
  add("Main", 0.0f, false, false);
  add("Effects", 2.0f, false, false);
  add("Offscreen", 9.0f, true, true);  // a render texture is drawn before the screen, whatever it asks
  std::vector<std::string> order;
  eng::FrameCallbacks callbacks;
  callbacks.drawCamera = [&](eng::Camera& c, const eng::CameraDraws&, const eng::SceneDrawables&) {
    order.push_back(c.gameObject()->name());
  };
  callbacks.drawUi = [&](const std::vector<eng::UiBatch>&) { order.push_back("UI"); };
  auto text = eng::TextRasterizer::create(engine->log());
  eng::FrameStats stats;
  eng::FrameRun(scene, {540.0f, 960.0f}, *text, stats, callbacks).run();
  EXPECT_EQ(order, (std::vector<std::string>{"Offscreen", "Main", "Effects", "UI", "Overlay"}));
}

TEST(ParticleOrder, SystemsSortedBelowZeroComeFirst) {
  auto engine = render_test::HeadlessEngine();
  auto* camera = engine->scene().create("Camera")->addComponent<eng::Camera>();
  std::vector<eng::ParticleSystem*> systems;
  for (int order : {3, -50, 0}) {
    auto* p = engine->scene().create("Burst" + std::to_string(order))->addComponent<eng::ParticleSystem>();
    p->sortingOrder = order;
    systems.push_back(p);
  }
  engine->step();  // every system bursts
  auto text = eng::TextRasterizer::create(engine->log());
  const eng::CameraDraws draws = eng::BuildCameraDraws(eng::CollectDrawables(engine->scene()), *camera, *text);
  ASSERT_EQ(draws.particles.size(), 3u);
  EXPECT_EQ(draws.particles[0], systems[1]);
  EXPECT_EQ(draws.particles[1], systems[2]);
  EXPECT_EQ(draws.particles[2], systems[0]);
}

}  // namespace
