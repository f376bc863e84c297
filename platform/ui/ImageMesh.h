#pragma once
// The triangles that draw an image over its rectangle: one quad, or the part a fill
// leaves. uv runs 0..1 across the sprite.
#include <vector>

#include "platform/math/Types.h"
#include "platform/ui/UiLayout.h"

namespace hatch {

class Image;

struct UiVertex {
  Vec2 position;
  Vec2 uv;
};

// Appends whole triangles (three vertices each) to `out`.
void BuildImageMesh(const Image& image, const UiRect& rect, std::vector<UiVertex>& out);

}  // namespace hatch
