#pragma once
// What the renderer draws: cameras, lights, meshes with material slots,
// world sprites, 3D text and particle systems.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/platform/random.h"
#include "engine/resources/resources.h"

namespace eng {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 3000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic
  float aspect = 0.0f;            // width over height; 0 follows the pixel size
  enum class Clear { Gradient, Color, DepthOnly, Nothing };
  Clear clear = Clear::Gradient;
  Color clearColor{0.05f, 0.20f, 0.25f, 1.0f};        // top of the backdrop gradient, or the flat colour
  Color clearColorBottom{0.02f, 0.05f, 0.15f, 1.0f};  // bottom of the gradient
  float depth = 0.0f;               // cameras draw in ascending depth
  bool afterUi = false;             // draws over the UI pass instead of under it
  unsigned cullingMask = ~0u;       // layers drawn (bit per layer)
  std::shared_ptr<Texture> targetTexture;  // render texture, or null for the screen
  bool plainTiles = false;  // rounded tiles as plain cubes, whatever their size (a small target shows no edges)
  // Cleared to nothing (no colour, no coverage) and drawn without its backdrop: a
  // mirror's view, whose surface shows the backdrop lying under it itself.
  bool transparentBackground = false;
  // Set by the renderer (or a test) each frame: the pixel size drawn into.
  Vec2 pixelSize{540.0f, 960.0f};

  // World to camera space (OpenGL convention: the camera looks down -Z): from the
  // object's placement, unless a matrix was set.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  void setWorldToCameraMatrix(const Mat4& m) { customView_ = m; }
  void resetWorldToCameraMatrix() { customView_.reset(); }
  void setProjectionMatrix(const Mat4& m) { customProjection_ = m; }
  void resetProjectionMatrix() { customProjection_.reset(); }
  // Width over height: `aspect` when set, else that of the pixel size.
  float aspectRatio() const;
  // The projection with its near plane moved onto `clipPlane` (camera space,
  // normal toward what stays visible): oblique near-plane clipping, so a mirror's
  // view cuts off everything behind the mirror without a user clip plane.
  Mat4 calculateObliqueMatrix(const Vec4& clipPlane) const;
  // Renders this camera into its target now, inside the frame being drawn
  // (mirrors do it while another camera prepares); ignored outside a frame.
  void render();
  // A ray from the camera through a screen pixel (origin bottom left).
  Ray screenPointToRay(const Vec2& pixel) const;
  // Screen pixel (x, y) and distance along the view (z) of a world point.
  Vec3 worldToScreenPoint(const Vec3& world) const;

 private:
  std::optional<Mat4> customView_, customProjection_;
};

class Light : public Component {
 public:
  // Directional: shines along the object's forward axis.
  Color color{1.0f};
  float intensity = 1.0f;
};

// A mesh drawn with one material per sub-mesh (slot 0, 1, ...).
// Renderers that share a mesh and material set are drawn instanced.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Rounded tiles only: how much darker than its light makes it, 0 to 1. Per
  // instance, so tiles dimmed differently still share their draws.
  float dimming = 0.0f;
};

// A picture in the world, facing the object's -Z (toward a camera behind it).
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1.0f};
  Vec2 size{1.0f};  // world units
  int sortingOrder = 0;
};

// Text in the world (3D text), one line or several ("\n").
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1.0f;  // world height of a line
  Color color{1.0f};
  bool bold = false;
  enum class Anchor { Center, Left, Right } anchor = Anchor::Center;
  unsigned cacheKey = 0;  // renderer's cache of the rendered text
};

// How a particle system looks and moves, set when it is made.
struct ParticleSettings {
  std::shared_ptr<Texture> texture = nullptr;  // soft dot when null
  int burstCount = 20;
  float emissionRate = 0.0f;   // particles per second after the burst
  float duration = 1.0f;       // emission time; the system keeps running while particles live
  float startLifetime = 1.0f;
  float startSpeed = 100.0f;
  float startSize = 20.0f;
  float endSizeFactor = 0.2f;
  Color startColor{1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  Vec3 gravity{0.0f};
  enum class Shape { Sphere, Ring, Cone } shape = Shape::Sphere;
  float shapeRadius = 0.0f;
  bool additive = true;
  unsigned randomSeed = 0;  // 0: from the engine's random source
  std::string sortingLayerName = {};  // recorded for effects that name one; every system draws in one layer
  int sortingOrder = 0;          // below 0: drawn before the camera's transparent surfaces
};

// A small particle system: a burst (and optional stream) of billboards.
class ParticleSystem : public Component, public ParticleSettings {
 public:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, size;
  };
  // Advanced by the engine each frame; positions in the object's space.
  void simulate(float deltaTime, Random& random);
  const std::vector<Particle>& particles() const { return particles_; }
  bool alive() const { return !particles_.empty() || elapsed_ < duration; }

 private:
  std::vector<Particle> particles_;
  float elapsed_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool burstDone_ = false;
  std::unique_ptr<Random> ownRandom_;  // when randomSeed is set
};

// Adds a particle system with these settings to `object`.
ParticleSystem* AddParticles(GameObject& object, const ParticleSettings& settings);

// The tile body: a cube of side 1, centred, with edges rounded by `bevel`; a face
// slot (0: the six faces' picture area) and a body slot (1: the rounded edges).
// A RoundedTile surface: one draw for both slots, whatever their pictures.
std::shared_ptr<Mesh> MakeBevelledCube(float bevel = 0.08f);
// A quad in the XY plane, side 1, centred, facing -Z.
std::shared_ptr<Mesh> MakeQuad();
// A disc in the XZ plane, diameter 1, centred, facing +Y, in `rings` rings of
// `segments` corners: a floor whose light and fade are worked out per corner.
// Its uv are those of the unit square it stands in. Only the first `keptRings`
// rings are made (all when 0): a floor faded out toward its rim need not draw it.
std::shared_ptr<Mesh> MakeDisc(int rings = 16, int segments = 48, int keptRings = 0);

}  // namespace eng
