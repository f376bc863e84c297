#pragma once
// Shader sources are kept once, without a version line, in platform/desktop/shaders and
// compiled into the program; the dialect's preamble is put in front when they are built.
#include <string>
#include <string_view>

namespace hatch {

enum class ShaderDialect { Gl33, Gles30 };

// The shader file of that name ("mesh.vert"); empty if there is none.
std::string_view ShaderSource(std::string_view name);

// The source ready to compile: version line (and, for GLES, default precisions) first.
std::string WithPreamble(std::string_view source, ShaderDialect dialect);

}  // namespace hatch
