#pragma once
// A flat mirror: a floor or a water surface whose plane runs through the
// object's position with the object's up as its normal. Before a camera draws
// the surface, the scene is drawn once more from that camera's mirror image
// into a texture, which the surface's materials show as "_ReflectionTex".
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/resources/resources.h"

namespace eng {
class Camera;
}  // namespace eng

class MirrorReflection : public eng::Behaviour {
 public:
  // The layer of reflecting surfaces: never drawn into a reflection, so a mirror never shows itself.
  static constexpr int kMirrorLayer = 4;
  static constexpr const char* kReflectionProperty = eng::Material::kReflectionTexture;

  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  unsigned m_ReflectLayers = ~0u;

  // Set while any mirror draws its reflection, so no mirror draws inside another's.
  static bool s_InsideRendering;
  static void ResetStatics();

  // Before the surface is drawn, once per camera that draws it: that camera's reflection, drawn and installed.
  void OnWillRenderObject() override;
  // When switched off or destroyed: the texture and every reflection camera are freed.
  void OnDisable() override;

  // The texture at the current size (made anew when the size changed) and the
  // reflection camera for `currentCamera`, made on first use.
  eng::Camera* CreateMirrorObjects(eng::Camera& currentCamera);
  // Copies what `src` sees by (clearing, clip distances, projection settings) to `dest`.
  static void UpdateCameraModes(const eng::Camera& src, eng::Camera* dest);
  // The mirror's plane, lifted by the clip offset, in `cam`'s camera space.
  eng::Vec4 CameraSpacePlane(const eng::Camera& cam, const eng::Vec3& pos, const eng::Vec3& normal,
                             float sideSign) const;
  // The reflection across the plane (x, y, z, w) with unit normal (x, y, z).
  static void CalculateReflectionMatrix(eng::Mat4& reflectionMat, const eng::Vec4& plane);

  const std::shared_ptr<eng::Texture>& reflectionTexture() const { return m_ReflectionTexture; }
  // Reflection camera objects by the id of the camera object each one serves.
  const std::map<std::uint64_t, std::uint64_t>& reflectionCameras() const { return m_ReflectionCameras; }

 private:
  void RenderReflection(eng::Camera& currentCamera);
  eng::Camera* ReflectionCameraFor(const eng::Camera& currentCamera) const;
  void InstallTexture();

  // Ids, not pointers: a camera may go away while its entry waits.
  std::map<std::uint64_t, std::uint64_t> m_ReflectionCameras;
  std::shared_ptr<eng::Texture> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;
};
