#pragma once
// How the game reaches the device services.
//
//   Device::Current().clock->Now().day
//   Device::Current().random->Range(0, 3)
//   Device::Current().language->Get()
//
// Device is a bundle of pointers, never null. Until something installs its own, Current()
// holds the desktop defaults: SystemClock, NetworkReachability, LocaleLanguage,
// a Random seeded from std::random_device, FileTextAssets on <repo>/assets, DesktopHaptics,
// DesktopReview.
// The app adjusts those from the command line through Defaults() (`--seed`, `--lang`,
// `--offline`, `--assets`) or installs its own with SetCurrent(). Tests use DeviceScope to
// put test doubles in for one test and restore the previous bundle after it.
//
// Main thread only, like the rest of the game.
#include "platform/device/DesktopHaptics.h"
#include "platform/device/DesktopReview.h"
#include "platform/device/FileTextAssets.h"
#include "platform/device/LocaleLanguage.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/Random.h"
#include "platform/device/SystemClock.h"

namespace hatch {

// The desktop implementations, one process-wide set (Device::Defaults()).
struct DesktopDevice {
  SystemClock clock;
  NetworkReachability reachability;
  LocaleLanguage language;
  Random random;
  FileTextAssets textAssets;
  DesktopHaptics haptics;
  DesktopReview review;
};

struct Device {
  LocalClock* clock = nullptr;
  Reachability* reachability = nullptr;
  SystemLanguage* language = nullptr;
  Random* random = nullptr;
  TextAssets* textAssets = nullptr;
  Haptics* haptics = nullptr;
  InAppReview* review = nullptr;

  // The bundle in use; every member is non-null.
  static const Device& Current();
  // This bundle drawing from `source` instead: work that must leave the game's draws as they
  // were (posing a picture, making spare copies) runs under `DeviceScope(Current().With(r))`.
  Device With(Random& source) const {
    Device device = *this;
    device.random = &source;
    return device;
  }
  // Installs `device`; null members take the desktop default. The objects must outlive it.
  static void SetCurrent(const Device& device);
  // The process-wide desktop instances (for `--seed`, `--lang`, `--offline`, `--assets`).
  static DesktopDevice& Defaults();
};

// Installs a bundle for its lifetime (null members: the desktop defaults) and restores
// the previous bundle after.
class DeviceScope {
 public:
  explicit DeviceScope(const Device& device);
  ~DeviceScope();
  DeviceScope(const DeviceScope&) = delete;
  DeviceScope& operator=(const DeviceScope&) = delete;

 private:
  Device previous_;
};

}  // namespace hatch
