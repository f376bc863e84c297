/*
 * Keeps the screen's size with a version number that lets readers notice a change. The free
 * functions answer from the current loop's ScreenState or, without a loop, from the reference
 * size.
 */
#include "platform/input/Screen.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace hatch {

void ScreenState::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error(fmt::format("Screen size {}x{} rejected", width, height));
    return;
  }
  // Returning here leaves the version alone, so a repeated size causes no new layout in readers
  // that compare versions.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++version_;
}

namespace Screen {
namespace {
const ScreenState* Current() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? &loop->Get<ScreenState>() : nullptr;
}
}  // namespace

int width() {
  const ScreenState* screen = Current();
  return screen ? screen->width() : ScreenState::kReferenceWidth;
}
int height() {
  const ScreenState* screen = Current();
  return screen ? screen->height() : ScreenState::kReferenceHeight;
}
Vec2 size() {
  return Vec2(static_cast<float>(width()), static_cast<float>(height()));
}
int version() {
  const ScreenState* screen = Current();
  return screen ? screen->version() : 0;
}
}  // namespace Screen

}  // namespace hatch
