#include "platform/sdk/AdSettings.h"

// Placeholder until the settings file lands.
namespace hatch {

AdSettings AdSettings::Load(const TextAssets&, std::string*) {
  return {};
}

}  // namespace hatch
