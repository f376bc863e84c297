#pragma once
#include <cstdint>

namespace hatch {

// Nearest integer in single precision, ties to the even one (7.5 -> 8, 22.5 -> 22).
std::int32_t RoundHalfEven(float value);
// Moves current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);

}  // namespace hatch
