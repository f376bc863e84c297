/*
 * Holds one process-wide request queue and a separate availability flag; Post does not check the
 * flag.
 */
#include "platform/render/IconRequests.h"

#include <utility>

namespace hatch {
namespace {

struct Queue {
  bool available = false;
  std::vector<IconRequest> pending;
};

Queue& Shared() {
  static Queue queue;
  return queue;
}

}  // namespace

bool IconRequests::available() {
  return Shared().available;
}

void IconRequests::SetAvailable(bool value) {
  Shared().available = value;
}

void IconRequests::Post(IconRequest request) {
  Shared().pending.push_back(std::move(request));
}

std::vector<IconRequest> IconRequests::TakeAll() {
  // The queue is emptied before the caller sees the list, so requests posted while it is handled
  // wait for the next take.
  return std::exchange(Shared().pending, {});
}

}  // namespace hatch
