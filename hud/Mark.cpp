#include "hud/Mark.h"

#include "creatures/Enemy.h"

namespace hatch {

HATCH_REGISTER(Mark, [](auto& f) {
  f("canvas", &Mark::canvas)("arrow", &Mark::arrow)("paddingLeft", &Mark::paddingLeft)(
      "paddingRight", &Mark::paddingRight)("paddingTop", &Mark::paddingTop)("paddingBottom",
                                                                            &Mark::paddingBottom);
})

void Mark::Awake() {}
void Mark::Update() {}

}  // namespace hatch
