#pragma once
// The advertising SDK key and the six ad unit ids: configuration shipped in
// assets/settings.json, each overridable by an environment variable, never written in code
// and never logged: an error names the field and the shape it needs, never the value. The
// same file says how the desktop's simulated network behaves ("simulatedAds").
//
//   std::string error;
//   AdSettings settings = AdSettings::Load(Device::Current().textAssets, &error);
//   if (!error.empty()) return Fail(error);
//
// settings.json:
//   {"ads": {"sdkKey": "<86 of A-Z a-z 0-9 - _>", "rewardedId": "<16 lowercase hex>", ...},
//    "simulatedAds": "fill=0.9,fail=0.05"}
#include <string>

namespace hatch {

class TextAssets;

struct AdSettings {
  std::string sdkKey;                                         // 86 letters, digits, '-' and '_'
  std::string rewardedId, interstitialId, bannerId;           // 16 lowercase hex digits each
  std::string rewardedIdIOS, interstitialIdIOS, bannerIdIOS;  // the other platform's
  // The simulated network's behaviour in SimulatedAdConfig::Parse's form; empty: its defaults.
  std::string simulatedAds;

  // settings.json's "ads" object, then the environment (HATCH_AD_SDK_KEY, HATCH_AD_REWARDED_ID,
  // HATCH_AD_INTERSTITIAL_ID, HATCH_AD_BANNER_ID, the same ending in _IOS, and
  // HATCH_SIMULATED_ADS); every missing or malformed value is named in `error`, a line each
  // with how to fix it, and left empty. `error` stays empty when all is well.
  static AdSettings Load(const TextAssets& assets, std::string* error);
};

}  // namespace hatch
