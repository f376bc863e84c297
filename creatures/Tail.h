#pragma once
// `Tail`: the segment that follows the last chest; swapping it keeps the connection.
//
//   Organ* fresh = tail->Replace(*clubTail);  // now the creature's tail
#include "creatures/Segment.h"

namespace hatch {

class Tail : public Segment {
  HATCH_COMPONENT(Tail, Segment)

 public:
  Organ* Replace(const Organ& templ) override;
};

}  // namespace hatch
