#pragma once
// The advertising SDK key and the six ad unit ids: configuration shipped in
// assets/settings.json, each overridable by an environment variable, never written in code
// and never logged (Describe() masks them).
//
//   std::string error;
//   AdSettings settings = AdSettings::Load(Device::Current().textAssets, &error);
#include <string>

namespace hatch {

class TextAssets;

struct AdSettings {
  std::string sdkKey;                                         // 86 letters, digits, '-' and '_'
  std::string rewardedId, interstitialId, bannerId;           // 16 lowercase hex digits each
  std::string rewardedIdIOS, interstitialIdIOS, bannerIdIOS;  // the other platform's

  // settings.json's "ads" object, then the environment; a missing or malformed value is named
  // in `error` (how to fix it included) and left empty.
  static AdSettings Load(const TextAssets& assets, std::string* error);
};

}  // namespace hatch
