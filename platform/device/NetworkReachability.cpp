/*
 * Looks for one usable interface in the system's list. Nothing is sent, so true does not prove
 * that a given server answers.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/device/NetworkReachability.h"

namespace hatch {

bool NetworkReachability::IsReachable() const {
  if (forcedOffline_) return false;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* it = list; it && !up; it = it->ifa_next) {
    // getifaddrs may list an interface with a null address.
    if (!it->ifa_addr) continue;
    const int family = it->ifa_addr->sa_family;
    const unsigned flags = it->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  // A failed query was already reported as offline above.
  return up;
}

}  // namespace hatch
