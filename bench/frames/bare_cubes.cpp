#include "bare_cubes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_shader.h"

namespace {

constexpr int kSide = 10;  // 10 x 10 x 10 cubes
constexpr int kCubes = kSide * kSide * kSide;
constexpr float kPitch = 1.1f;

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = mat3(aModel) * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * aModel * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float light = 0.35 + 0.65 * max(dot(n, normalize(vec3(-0.5, 0.8, -0.4))), 0.0);
  fragColor = vec4(texture(uTexture, vUv).rgb * light, 1.0);
}
)";

// The eye looks down on the pile as the game's camera does (36 degrees), from
// where the pile covers as much of the portrait frame (65 %) as the largest
// board does at its opening pose.
eng::Vec3 Eye() {
  const float tilt = glm::radians(36.0f), distance = 19.0f;
  return eng::Vec3(0.0f, std::sin(tilt), -std::cos(tilt)) * distance;
}

struct CubeVertex {
  float position[3], normal[3], uv[2];
};

GLuint CompileStage(GLenum stage, const char* body) {
  const std::string source = eng::GlShader::header(stage == GL_FRAGMENT_SHADER) + body;
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) std::fprintf(stderr, "bare cubes: a shader does not compile\n");
  return ok ? shader : 0;
}

GLuint LinkProgram() {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, kVertex), fragment = CompileStage(GL_FRAGMENT_SHADER, kFragment);
  if (!vertex || !fragment) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok ? program : 0;
}

// Six faces of four corners each, so every face has its own normal and picture.
std::vector<CubeVertex> CubeVertices() {
  const std::array<std::array<int, 3>, 6> axes{{{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}}};
  std::vector<CubeVertex> out;
  for (int face = 0; face < 6; ++face) {
    const float sign = face % 2 == 0 ? 1.0f : -1.0f;
    const auto& a = axes[face];
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      CubeVertex v{};
      v.position[a[2]] = 0.5f * sign;
      v.position[a[0]] = 0.5f * c[0] * sign;
      v.position[a[1]] = 0.5f * c[1];
      v.normal[a[2]] = sign;
      v.uv[0] = (c[0] + 1.0f) * 0.5f;
      v.uv[1] = (c[1] + 1.0f) * 0.5f;
      out.push_back(v);
    }
  }
  return out;
}

std::vector<unsigned short> CubeIndices() {
  std::vector<unsigned short> out;
  for (unsigned short f = 0; f < 6; ++f)
    for (unsigned short i : {0, 1, 2, 0, 2, 3}) out.push_back(static_cast<unsigned short>(f * 4 + i));
  return out;
}

// The pile turned a little so three sides of it show, as a board does; nearest to
// the eye first, so that hidden cubes cost only their depth test.
std::vector<eng::Mat4> CubePlacements(const eng::Vec3& eye) {
  std::vector<eng::Mat4> out;
  const eng::Mat4 turn = glm::rotate(eng::Mat4(1.0f), glm::radians(30.0f), eng::Vec3(0, 1, 0));
  for (int i = 0; i < kCubes; ++i) {
    const eng::Vec3 grid(i % kSide, i / kSide % kSide, i / (kSide * kSide));
    out.push_back(turn * glm::translate(eng::Mat4(1.0f), (grid - 4.5f) * kPitch));
  }
  std::sort(out.begin(), out.end(), [&](const eng::Mat4& a, const eng::Mat4& b) {
    return glm::distance(eng::Vec3(a[3]), eye) < glm::distance(eng::Vec3(b[3]), eye);
  });
  return out;
}

// A 256 x 256 picture with mipmaps: an ivory face with a darker frame and a spot.
GLuint MakeTexture() {
  constexpr int kSize = 256;
  std::vector<unsigned char> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x - 128) / 128.0f, dy = (y - 128) / 128.0f;
      const bool frame = std::max(std::abs(dx), std::abs(dy)) > 0.85f;
      const bool spot = dx * dx + dy * dy < 0.25f;
      unsigned char* p = &rgba[(y * kSize + x) * 4];
      p[0] = frame ? 40 : spot ? 200 : 236;
      p[1] = frame ? 130 : spot ? 60 : 228;
      p[2] = frame ? 100 : spot ? 50 : 210;
      p[3] = 255;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

}  // namespace

BareCubes::BareCubes() {
  program_ = LinkProgram();
  if (!program_) return;
  viewProj_ = glGetUniformLocation(program_, "uViewProj");
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  const std::vector<CubeVertex> vertices = CubeVertices();
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CubeVertex)), vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(CubeVertex));
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CubeVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CubeVertex, normal)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CubeVertex, uv)));
  const std::vector<eng::Mat4> placements = CubePlacements(Eye());
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(placements.size() * sizeof(eng::Mat4)), placements.data(),
               GL_STATIC_DRAW);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(eng::Mat4),
                          reinterpret_cast<void*>(sizeof(eng::Vec4) * column));
    glVertexAttribDivisor(3 + column, 1);
  }
  const std::vector<unsigned short> indices = CubeIndices();
  glGenBuffers(1, &indices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned short)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  texture_ = MakeTexture();
}

BareCubes::~BareCubes() {
  glDeleteTextures(1, &texture_);
  const GLuint buffers[] = {vertices_, indices_, instances_};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

void BareCubes::draw(eng::Vec2 size) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glClearColor(0.05f, 0.15f, 0.2f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  // The pile fills most of the width of a portrait view, as a board does.
  const eng::Mat4 projection = glm::perspective(glm::radians(60.0f), size.x / size.y, 0.3f, 500.0f);
  const eng::Mat4 view = glm::lookAt(Eye(), eng::Vec3(0.0f), eng::Vec3(0, 1, 0));
  const eng::Mat4 viewProj = projection * view;
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vertexArray_);
  glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, kCubes);
  glBindVertexArray(0);
}
