/*
 * Turns each line Bullet draws into an opaque DebugLine at the end of the caller's list, and
 * passes Bullet's warnings to the log.
 */
#include "platform/physics/DebugLineDrawer.h"

#include "platform/log/Log.h"

namespace hatch {

void DebugLineDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  lines_.push_back({.from = Vec3(from.x(), from.y(), from.z()),
                    .to = Vec3(to.x(), to.y(), to.z()),
                    .color = Color{color.x(), color.y(), color.z(), 1.f}});
}

void DebugLineDrawer::reportErrorWarning(const char* warning) {
  Log::Warning(std::string("Bullet: ") + warning);
}

}  // namespace hatch
