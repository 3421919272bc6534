#include "effects/mirror_reflection.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/components.h"

bool MirrorReflection::s_InsideRendering = false;

void MirrorReflection::ResetStatics() { s_InsideRendering = false; }

namespace {

// The surface's renderer when it can show a reflection at all, else null.
eng::MeshRenderer* SurfaceRenderer(const eng::GameObject& object) {
  auto* renderer = object.getComponent<eng::MeshRenderer>();
  if (!renderer || !renderer->enabled() || renderer->sharedMaterials.empty() || !renderer->sharedMaterials.front())
    return nullptr;
  return renderer;
}

}  // namespace

void MirrorReflection::OnWillRenderObject() {
  if (!enabled() || !SurfaceRenderer(*gameObject())) return;
  eng::Camera* camera = engine().renderer().currentCamera();
  if (!camera || s_InsideRendering) return;
  s_InsideRendering = true;
  RenderReflection(*camera);
  s_InsideRendering = false;
}

void MirrorReflection::RenderReflection(eng::Camera& currentCamera) {
  eng::IRenderer& renderer = engine().renderer();
  eng::Camera* reflectionCamera = CreateMirrorObjects(currentCamera);
  const eng::Vec3 pos = gameObject()->position();
  const eng::Vec3 normal = gameObject()->up();
  const int oldPixelLightCount = renderer.pixelLightCount();
  if (m_DisablePixelLights) renderer.setPixelLightCount(0);
  UpdateCameraModes(currentCamera, reflectionCamera);

  const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
  eng::Mat4 reflection(1.0f);
  CalculateReflectionMatrix(reflection, eng::Vec4(normal, d));
  eng::GameObject* cameraObject = currentCamera.gameObject();
  const eng::Vec3 oldpos = cameraObject->position();
  const eng::Vec3 newpos = eng::Vec3(reflection * eng::Vec4(oldpos, 1.0f));
  reflectionCamera->setWorldToCameraMatrix(currentCamera.viewMatrix() * reflection);
  const eng::Vec4 clip = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
  reflectionCamera->setProjectionMatrix(currentCamera.calculateObliqueMatrix(clip));
  reflectionCamera->cullingMask = m_ReflectLayers & ~(1u << kMirrorLayer);
  reflectionCamera->targetTexture = m_ReflectionTexture;

  // The mirror image turns clockwise what was counter-clockwise.
  renderer.setInvertCulling(true);
  eng::GameObject* reflectionObject = reflectionCamera->gameObject();
  const eng::Vec3 euler = cameraObject->eulerAngles();
  reflectionObject->setPosition(newpos);
  reflectionObject->setEulerAngles({0.0f, euler.y, euler.z});
  reflectionCamera->render();
  reflectionObject->setPosition(oldpos);
  renderer.setInvertCulling(false);

  InstallTexture();
  if (m_DisablePixelLights) renderer.setPixelLightCount(oldPixelLightCount);
}

void MirrorReflection::InstallTexture() {
  for (const auto& material : gameObject()->getComponent<eng::MeshRenderer>()->sharedMaterials)
    if (material && material->hasTexture(kReflectionProperty)) material->setTexture(kReflectionProperty, m_ReflectionTexture);
}

void MirrorReflection::OnDisable() {
  // The surface's materials let go of the texture too, or it would outlive the mirror.
  if (auto* renderer = gameObject()->getComponent<eng::MeshRenderer>())
    for (const auto& material : renderer->sharedMaterials)
      if (material && material->getTexture(kReflectionProperty) == m_ReflectionTexture)
        material->setTexture(kReflectionProperty, nullptr);
  m_ReflectionTexture.reset();
  eng::Scene& scene = gameObject()->scene();
  for (const auto& [served, reflection] : m_ReflectionCameras)
    if (eng::GameObject* object = scene.findById(reflection)) scene.destroy(object);
  m_ReflectionCameras.clear();
}

eng::Camera* MirrorReflection::ReflectionCameraFor(const eng::Camera& currentCamera) const {
  const auto it = m_ReflectionCameras.find(currentCamera.gameObject()->id());
  if (it == m_ReflectionCameras.end()) return nullptr;
  eng::GameObject* object = gameObject()->scene().findById(it->second);
  return object && !object->destroyed() ? object->getComponent<eng::Camera>() : nullptr;
}

eng::Camera* MirrorReflection::CreateMirrorObjects(eng::Camera& currentCamera) {
  const std::string id = std::to_string(gameObject()->id());
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    m_ReflectionTexture = std::make_shared<eng::Texture>();
    m_ReflectionTexture->name = "__MirrorReflection" + id;
    m_ReflectionTexture->width = m_ReflectionTexture->height = m_TextureSize;
    m_ReflectionTexture->isRenderTarget = true;
    m_ReflectionTexture->depthBits = 16;
    m_OldReflectionTextureSize = m_TextureSize;
  }
  if (eng::Camera* existing = ReflectionCameraFor(currentCamera)) return existing;

  eng::GameObject* served = currentCamera.gameObject();
  eng::GameObject* object =
      gameObject()->scene().create("Mirror Refl Camera id" + id + " for " + std::to_string(served->id()));
  auto* camera = object->addComponent<eng::Camera>();
  camera->setEnabled(false);  // drawn only when the mirror asks
  camera->plainTiles = true;   // in a texture this small every tile is a few texels wide
  camera->transparentBackground = true;  // the floor shows the backdrop under it as the mirrored sky
  object->setPosition(gameObject()->position());
  object->setRotation(gameObject()->rotation());
  m_ReflectionCameras[served->id()] = object->id();
  return camera;
}

void MirrorReflection::UpdateCameraModes(const eng::Camera& src, eng::Camera* dest) {
  if (!dest) return;
  dest->clear = src.clear;
  dest->clearColor = src.clearColor;
  dest->clearColorBottom = src.clearColorBottom;
  dest->farClip = src.farClip;
  dest->nearClip = src.nearClip;
  dest->orthographic = src.orthographic;
  dest->fieldOfView = src.fieldOfView;
  dest->aspect = src.aspectRatio();
  dest->orthographicSize = src.orthographicSize;
}

eng::Vec4 MirrorReflection::CameraSpacePlane(const eng::Camera& cam, const eng::Vec3& pos, const eng::Vec3& normal,
                                             float sideSign) const {
  const eng::Vec3 p = pos + normal * m_ClipPlaneOffset;
  const eng::Mat4 m = cam.viewMatrix();
  const eng::Vec3 cp = eng::Vec3(m * eng::Vec4(p, 1.0f));
  eng::Vec3 cn = eng::Vec3(m * eng::Vec4(normal, 0.0f));
  const float length = glm::length(cn);
  cn = (length > 1e-5f ? cn / length : eng::Vec3(0.0f)) * sideSign;
  return {cn, -glm::dot(cp, cn)};
}

// Rows as written: (1 - 2x², -2xy, -2xz, -2wx), (-2yx, 1 - 2y², -2yz, -2wy),
// (-2zx, -2zy, 1 - 2z², -2wz), (0, 0, 0, 1); glm stores columns.
void MirrorReflection::CalculateReflectionMatrix(eng::Mat4& reflectionMat, const eng::Vec4& plane) {
  const float x = plane.x, y = plane.y, z = plane.z, w = plane.w;
  reflectionMat[0] = {1.0f - 2.0f * x * x, -2.0f * y * x, -2.0f * z * x, 0.0f};
  reflectionMat[1] = {-2.0f * x * y, 1.0f - 2.0f * y * y, -2.0f * z * y, 0.0f};
  reflectionMat[2] = {-2.0f * x * z, -2.0f * y * z, 1.0f - 2.0f * z * z, 0.0f};
  reflectionMat[3] = {-2.0f * w * x, -2.0f * w * y, -2.0f * w * z, 1.0f};
}
