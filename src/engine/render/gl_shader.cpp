/*
 * Builds a program from a vertex and a fragment source and sets its uniforms by name. A failure is
 * logged and leaves the program at 0, so the owner has to check validity before drawing. The set
 * methods write to whichever program is in use, so this one must be bound first.
 */
#include "engine/render/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"

namespace eng {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero and may be 0; one byte is kept at least, and trailing
  // zeros and newlines are stripped afterwards.
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

// Returns 0 on failure, which the constructor reads as a missing stage and then does not link.
GLuint Compile(Log& log, const std::string& name, GLenum stage, const char* body) {
  const std::string source = GlShader::header(stage == GL_FRAGMENT_SHADER) + body;
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  log.line("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
           " does not compile: " + InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string GlShader::header(bool fragment) {
  // The version directive has to open the source, so this goes before the body. Fragment shaders
  // in GLSL ES have no default float precision and must state one.
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return fragment ? "#version 300 es\nprecision mediump float;\n" : "#version 300 es\nprecision highp float;\n";
}

GlShader::GlShader(Log& log, const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(log, name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(log, name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      log.line("Shader " + name + " does not link: " + InfoLog(program_, true));
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // A shader attached to a program is just marked here and goes when the program does.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

GLint GlShader::location(const char* name) {
  auto it = locations_.find(name);
  // Missing names are kept too, as -1, which glUniform calls silently ignore.
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

void GlShader::set(const char* name, float v) { glUniform1f(location(name), v); }
void GlShader::set(const char* name, int v) { glUniform1i(location(name), v); }
void GlShader::set(const char* name, const Vec2& v) { glUniform2fv(location(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const glm::ivec2& v) { glUniform2i(location(name), v.x, v.y); }
void GlShader::set(const char* name, const Vec3& v) { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const Vec4& v) { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const Mat4& m) {
  // glm stores matrices by column, as GL expects, so nothing is transposed.
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng
