#pragma once
// The engine's value types: 32-bit floats, +Y up, +Z forward, +X right, degrees.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hatch {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;  // whole-number sizes and cells: a world's tile count
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline const Quat kIdentity{1.f, 0.f, 0.f, 0.f};

}  // namespace hatch
