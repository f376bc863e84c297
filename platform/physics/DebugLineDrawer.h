/*
 * Bullet calls back into this drawer for each piece of its debug view; lines are appended to a
 * vector the caller owns, while contact points and 3D text are dropped.
 */
#pragma once
// Collects Bullet's wireframe of the world as DebugLines. Only platform/physics uses it.
#include <LinearMath/btIDebugDraw.h>

#include <vector>

#include "platform/physics/DebugLine.h"

namespace hatch {

class DebugLineDrawer final : public btIDebugDraw {
 public:
  explicit DebugLineDrawer(std::vector<DebugLine>& lines) : lines_(lines) {}

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                        const btVector3&) override {}
  void reportErrorWarning(const char* warning) override;
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  // Held by reference: the vector must outlive the drawer, and nothing here clears it.
  std::vector<DebugLine>& lines_;
  int mode_ = DBG_DrawWireframe;
};

}  // namespace hatch
