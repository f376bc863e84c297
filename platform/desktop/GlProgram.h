#pragma once
// A linked GL shader program built from two embedded shader files. With a cache folder set
// (CacheFiles) and a driver that hands out program binaries, the linked binary is kept
// under the driver's vendor, renderer and version and the sources' hash, and loaded in
// place of compiling; a binary the driver refuses is compiled afresh.
//
//   GlProgram program;
//   if (!program.Build("mesh.vert", "mesh.frag", dialect, error)) Log::Error(error);
//   program.Use();
#include <string>
#include <string_view>

#include "platform/desktop/ShaderSource.h"
#include "platform/math/Types.h"

namespace hatch {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's message in `error`.
  bool Build(std::string_view vertexName, std::string_view fragmentName, ShaderDialect dialect,
             std::string& error);
  void Use() const;
  unsigned id() const { return program_; }

  int Location(const char* uniform) const;
  void Set(const char* uniform, const Mat4& value) const;
  void Set(const char* uniform, const Vec3& value) const;
  void Set(const char* uniform, const Vec2& value) const;
  void Set(const char* uniform, float value) const;
  void Set(const char* uniform, int value) const;

 private:
  unsigned program_ = 0;
};

}  // namespace hatch
