#include "platform/render/WorldText.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(WorldText, [](auto& f) {
  f("text", &WorldText::text);
  f("color", &WorldText::color);
  f("size", &WorldText::size);
  f("faceCamera", &WorldText::faceCamera);
})

void WorldText::OnEnable() {
  JoinRenderList(&RenderRegistry::texts, this);
}

void WorldText::OnDisable() {
  LeaveRenderList(&RenderRegistry::texts, this);
}

}  // namespace hatch
