/*
 * Looks up embedded shaders by a linear search on their names and joins a source to its dialect's
 * preamble.
 */
#include "platform/desktop/ShaderSource.h"

#include "platform/desktop/EmbeddedShaders.h"

namespace hatch {

std::string_view ShaderSource(std::string_view name) {
  for (const EmbeddedShader& shader : kEmbeddedShaders)
    if (shader.name == name) return shader.source;
  return {};
}

std::string WithPreamble(std::string_view source, ShaderDialect dialect) {
  std::string text = dialect == ShaderDialect::Gles30
                         ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                         : "#version 330 core\n";
  // Keeps the shader's own line numbers in compiler messages.
  text += "#line 1\n";
  // The version directive has to precede all other code, so the source follows the preamble.
  text += source;
  return text;
}

}  // namespace hatch
