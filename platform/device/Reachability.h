#pragma once
// Internet reachability: is a network up? The game checks it every few seconds.
// Real: NetworkReachability; test double: FixedReachability.
namespace hatch {

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsReachable() const = 0;
};

}  // namespace hatch
