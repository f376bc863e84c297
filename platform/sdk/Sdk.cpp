/*
 * Keeps the installed bundle of SDK pointers in one function-local static, first filled with the
 * desktop defaults and then swapped whole by SetCurrent or, for a scope's lifetime, by SdkScope.
 */
#include "platform/sdk/Sdk.h"

namespace hatch {
namespace {

Sdk FromDefaults() {
  DesktopSdk& d = Sdk::Defaults();
  return {&d.ads, &d.events, &d.events, &d.events, &d.adSettings};
}

Sdk& Installed() {
  static Sdk current = FromDefaults();
  return current;
}

template <class T>
T* Or(T* chosen, T* fallback) {
  return chosen ? chosen : fallback;
}

}  // namespace

DesktopSdk& Sdk::Defaults() {
  static DesktopSdk defaults;
  return defaults;
}

const Sdk& Sdk::Current() {
  return Installed();
}

void Sdk::SetCurrent(const Sdk& sdk) {
  // Gaps are filled from the defaults, not from the bundle being replaced, so a null member drops
  // an earlier override.
  const Sdk d = FromDefaults();
  Installed() = {Or(sdk.ads, d.ads), Or(sdk.analytics, d.analytics),
                 Or(sdk.attribution, d.attribution), Or(sdk.social, d.social),
                 Or(sdk.adSettings, d.adSettings)};
}

SdkScope::SdkScope(const Sdk& sdk) : previous_(Sdk::Current()) {
  Sdk::SetCurrent(sdk);
}

SdkScope::~SdkScope() {
  Sdk::SetCurrent(previous_);
}

}  // namespace hatch
