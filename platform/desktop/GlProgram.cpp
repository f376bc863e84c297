/*
 * Builds a linked program from two shader sources, taking a cached binary when one matches and
 * otherwise compiling, linking and storing the result. The complete source texts are made first,
 * since they are both what gets compiled and part of the cache key. The held program is replaced
 * only once a new one has linked, so a failed Build leaves the old one usable. GL calls run
 * throughout, so a context must be current, also when a built program is destroyed.
 */
#include "platform/desktop/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/desktop/CacheFiles.h"

namespace hatch {
namespace {

// GL's length counts the closing NUL, and may be 0 when there is no log; the buffer has at least
// one character either way. Returning through c_str() cuts the text at the first NUL.
std::string Log(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.c_str();
}

// The source ready to compile; empty (with the reason) when there is no such shader.
std::string SourceOf(std::string_view name, ShaderDialect dialect, std::string& error) {
  const std::string_view body = ShaderSource(name);
  if (body.empty()) {
    error = fmt::format("no shader named {}", name);
    return {};
  }
  return WithPreamble(body, dialect);
}

// Returns 0 on failure, which GL never gives to a real shader. The log is read before the shader
// is deleted.
GLuint Compile(GLenum stage, std::string_view name, const std::string& text, std::string& error) {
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

// Where the driver offers program binaries, the linked program is kept in the cache under
// the driver's identity and the exact sources, so a later start skips compiling.
bool DriverKeepsBinaries() {
  // Program binaries are core from ES 3.0 and desktop GL 4.1; older contexts need the extension.
  // Epoxy gives versions as 30 and 41.
  if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 30 &&
      !epoxy_has_gl_extension("GL_OES_get_program_binary"))
    return false;
  if (epoxy_is_desktop_gl() && epoxy_gl_version() < 41 &&
      !epoxy_has_gl_extension("GL_ARB_get_program_binary"))
    return false;
  // A driver may support the calls and still offer no format, in which case there is nothing to
  // store.
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

// The NUL between parts keeps their borders in the hash: without it, sources "ab" and "c" would
// give the same key as "a" and "bc".
std::uint64_t BinaryKey(const std::string& vertex, const std::string& fragment) {
  Hasher hasher;
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    hasher.Add(text ? std::string_view(text) : std::string_view()).AddValue('\0');
  }
  return hasher.Add(vertex).AddValue('\0').Add(fragment).value();
}

// Returns 0 when there is no entry or the driver refuses it, and Build then compiles.
GLuint LoadBinary(std::string_view name, std::uint64_t key) {
  GLuint program = 0;
  CacheFiles::Load(name, key, [&](std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    GLenum format = 0;
    in.Get(format);
    const std::span<const std::uint8_t> binary = in.Take(bytes.size() - sizeof format);
    if (!in.atEnd() || binary.empty()) return false;
    program = glCreateProgram();
    // A refusal shows up as a failed link status, not as a return value.
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(program);
      program = 0;
    }
    return ok == GL_TRUE;
  });
  return program;
}

void StoreBinary(std::string_view name, std::uint64_t key, GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<std::uint8_t> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  // `length` now becomes the number of bytes really written, and only those are stored.
  glGetProgramBinary(program, length, &length, &format, binary.data());
  ByteWriter out;
  // The format goes first, as LoadBinary reads it first and glProgramBinary needs it.
  out.Put(format);
  out.Put(std::span<const std::uint8_t>(binary.data(), static_cast<std::size_t>(length)));
  CacheFiles::Store(name, key, out.bytes());
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view vertexName, std::string_view fragmentName,
                      ShaderDialect dialect, std::string& error) {
  const std::string vertexText = SourceOf(vertexName, dialect, error);
  const std::string fragmentText = SourceOf(fragmentName, dialect, error);
  if (vertexText.empty() || fragmentText.empty()) return false;
  // The folder is tested first, so without a cache the driver is not asked at all.
  const bool binaries = !CacheFiles::folder().empty() && DriverKeepsBinaries();
  const std::string cacheName = fmt::format("program-{}-{}", vertexName, fragmentName);
  const std::uint64_t key = binaries ? BinaryKey(vertexText, fragmentText) : 0;
  if (binaries)
    if (const GLuint program = LoadBinary(cacheName, key)) {
      if (program_) glDeleteProgram(program_);
      program_ = program;
      return true;
    }

  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexName, vertexText, error);
  if (!vertex) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentName, fragmentText, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Has to come before linking, because the hint takes effect at the next link.
  if (binaries) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = fmt::format("{} + {}: {}", vertexName, fragmentName, Log(program, true));
    glDeleteProgram(program);
    return false;
  }
  if (binaries) StoreBinary(cacheName, key, program);
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

void GlProgram::Use() const {
  glUseProgram(program_);
}

// Gives -1 for a uniform that does not exist or was optimised away; glUniform calls ignore -1, so
// Set then does nothing.
int GlProgram::Location(const char* uniform) const {
  return glGetUniformLocation(program_, uniform);
}

// Like the other Set overloads, writes to the program in use, so call Use first. No transpose: glm
// stores matrices by column, as GL expects.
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
