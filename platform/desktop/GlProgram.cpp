#include "platform/desktop/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

namespace hatch {
namespace {

std::string Log(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.c_str();
}

GLuint Compile(GLenum stage, std::string_view name, ShaderDialect dialect, std::string& error) {
  const std::string_view body = ShaderSource(name);
  if (body.empty()) {
    error = fmt::format("no shader named {}", name);
    return 0;
  }
  const std::string text = WithPreamble(body, dialect);
  const char* source = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = fmt::format("{}: {}", name, Log(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view vertexName, std::string_view fragmentName,
                      ShaderDialect dialect, std::string& error) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexName, dialect, error);
  if (!vertex) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentName, dialect, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = fmt::format("{} + {}: {}", vertexName, fragmentName, Log(program, true));
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

void GlProgram::Use() const {
  glUseProgram(program_);
}

int GlProgram::Location(const char* uniform) const {
  return glGetUniformLocation(program_, uniform);
}

void GlProgram::Set(const char* uniform, const Mat4& value) const {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Vec3& value) const {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Vec2& value) const {
  glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, float value) const {
  glUniform1f(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, int value) const {
  glUniform1i(Location(uniform), value);
}

}  // namespace hatch
