#include "creatures/Enemy.h"

namespace hatch {

HATCH_REGISTER(Enemy, [](auto& f) {
  f("isBoss", &Enemy::isBoss)("speedUp", &Enemy::speedUp)("speedUpTime", &Enemy::speedUpTime);
})

}  // namespace hatch
