#pragma once
// `Horn`: grows at a horn place of the head; strikes by lowering the head into a thrust.
//
//   horn->Attack(sequence, target, duration);  // the head's horn thrust
#include "creatures/Organ.h"

namespace hatch {

class Head;

class Horn : public Organ {
  HATCH_COMPONENT(Horn, Organ)

 public:
  Ref<Head> head;  // the head it sits on

  void Attack(Sequence& sequence, Transform& target, float duration) override;
  Organ* Replace(const Organ& templ) override;
};

}  // namespace hatch
