#pragma once
// The arithmetic a tween needs of the values it animates: float, Vec2, Vec3, Vec4, Color
// and Quat. Interpolation is exact at both ends, so a finished tween sits on its end value.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/math/Types.h"

#include <glm/ext/quaternion_exponential.hpp>

namespace hatch {

template <class T>
struct TweenValue {
  // a + (b - a) * t, written so that t = 0 gives a and t = 1 gives b exactly.
  static T Lerp(const T& a, const T& b, float t) { return a * (1.f - t) + b * t; }
  // The end of a relative tween that starts at `start` and changes by `by`.
  static T Offset(const T& start, const T& by) { return start + by; }
  // `value` moved on by `times` whole changes from a to b (Incremental loops).
  static T Repeat(const T& value, const T& a, const T& b, int times) {
    return value + (b - a) * static_cast<float>(times);
  }
  static float Distance(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
      return std::abs(b - a);
    else
      return glm::length(b - a);
  }
};

template <>
struct TweenValue<Color> {
  static Vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color C(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    return C(TweenValue<Vec4>::Lerp(V(a), V(b), t));
  }
  static Color Offset(const Color& start, const Color& by) { return C(V(start) + V(by)); }
  static Color Repeat(const Color& value, const Color& a, const Color& b, int times) {
    return C(TweenValue<Vec4>::Repeat(V(value), V(a), V(b), times));
  }
  static float Distance(const Color& a, const Color& b) { return glm::length(V(b) - V(a)); }
};

template <>
struct TweenValue<Quat> {
  // The shorter arc; exact at the ends.
  static Quat Lerp(const Quat& a, const Quat& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return glm::slerp(a, b, t);
  }
  // A relative rotation is applied in the rotated frame: start then by.
  static Quat Offset(const Quat& start, const Quat& by) { return start * by; }
  static Quat Repeat(const Quat& value, const Quat& a, const Quat& b, int times) {
    const Quat step = b * glm::inverse(a);
    return glm::pow(step, static_cast<float>(times)) * value;
  }
  // Degrees between the two rotations.
  static float Distance(const Quat& a, const Quat& b) {
    const float d = std::min(1.f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.f * std::acos(d));
  }
};

}  // namespace hatch
