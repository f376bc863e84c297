/*
 * Keeps a process-wide list of enabled canvases and works out a canvas's pixel scale. OnEnable
 * adds the canvas with a fresh serial, OnDisable removes it, and InDrawOrder filters the list by
 * scene and sorts the result.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Screen.h"
#include "platform/scene/Scene.h"

namespace hatch {
namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
unsigned nextSerial = 1;
}  // namespace

float Canvas::scaleFactor() const {
  return ScaleFactorFor(Screen::size());
}

float Canvas::ScaleFactorFor(Vec2 screenPixels) const {
  // Zero or negative sizes have no usable ratio or logarithm.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenPixels.x <= 0.f ||
      screenPixels.y <= 0.f)
    return 1.f;
  // Blend in log space, so a screen twice as wide and half as tall keeps scale 1 at 0.5.
  const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
  const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // With a 1080 by 1920 reference, a 2160 by 1920 screen gives logs 1 and 0; a match of 0.5 yields
  // 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::InDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Enabled())
    if (&c->gameObject().scene() == &scene) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSerial_ < b->enableSerial_;
  });
}

void Canvas::OnEnable() {
  // Enabling again takes a new serial, which moves the canvas above others of equal sortingOrder.
  enableSerial_ = nextSerial++;
  Enabled().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
}

HATCH_REGISTER(Canvas, [](auto& f) {
  f("referenceResolution", &Canvas::referenceResolution);
  f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f("sortingOrder", &Canvas::sortingOrder);
})

}  // namespace hatch
