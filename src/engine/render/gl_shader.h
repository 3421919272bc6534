#pragma once
// A linked GLSL program. Sources are written once without a version line; the
// header for desktop GL 3.3 core or GLSL ES 3.00 is chosen for the context.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace eng {

class Log;

class GlShader {
 public:
  // Compiles and links; on failure logs the compiler's message and yields an invalid shader.
  GlShader(Log& log, const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  bool valid() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }
  void set(const char* name, float v);
  void set(const char* name, int v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const glm::ivec2& v);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const Vec4& v);
  void set(const char* name, const Mat4& m);

  // The version (and precision) lines for the current context.
  static std::string header(bool fragment);

 private:
  GLint location(const char* name);
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace eng
