/*
 * Keeps the one installed bundle in a function-local static that starts as the desktop defaults.
 * SetCurrent fills null members before storing, and DeviceScope saves and restores through the
 * same two calls.
 */
#include "platform/device/Device.h"

namespace hatch {
namespace {

Device FromDefaults() {
  DesktopDevice& d = Device::Defaults();
  return {&d.clock, &d.reachability, &d.language, &d.random, &d.textAssets, &d.haptics, &d.review};
}

Device& Installed() {
  // Only pointers are copied, so later changes to the objects in Defaults() still show through the
  // bundle.
  static Device current = FromDefaults();
  return current;
}

Device Completed(const Device& device) {
  Device defaults = FromDefaults();
  return {device.clock ? device.clock : defaults.clock,
          device.reachability ? device.reachability : defaults.reachability,
          device.language ? device.language : defaults.language,
          device.random ? device.random : defaults.random,
          device.textAssets ? device.textAssets : defaults.textAssets,
          device.haptics ? device.haptics : defaults.haptics,
          device.review ? device.review : defaults.review};
}

}  // namespace

DesktopDevice& Device::Defaults() {
  static DesktopDevice defaults;
  return defaults;
}

const Device& Device::Current() {
  return Installed();
}

void Device::SetCurrent(const Device& device) {
  Installed() = Completed(device);
}

// The old bundle is copied before the body replaces it. Nested scopes must end in reverse order,
// or a stale bundle is put back.
DeviceScope::DeviceScope(const Device& device) : previous_(Device::Current()) {
  Device::SetCurrent(device);
}

DeviceScope::~DeviceScope() {
  Device::SetCurrent(previous_);
}

}  // namespace hatch
