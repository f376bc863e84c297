/*
 * Builds the ad settings by merging the settings file with environment variables and checking the
 * shape of the key and ids. One table drives the merge: each row ties a JSON key and a variable to
 * the member they fill. A problem doesn't stop the load; it is appended to the error text and the
 * member stays empty, so one run reports them all. The simulated network's text is taken without a
 * check of its contents.
 */
#include "platform/sdk/AdSettings.h"

#include <cstdlib>
#include <string_view>

#include "platform/assets/AssetFiles.h"
#include "platform/assets/Json.h"
#include "platform/device/TextAssets.h"

namespace hatch {
namespace {

struct Field {
  const char* key;  // in settings.json's "ads"
  const char* env;  // the environment variable that overrides it
  std::string AdSettings::*value;
  bool isKey;  // the SDK key's shape, else an ad unit id's
};

constexpr Field kFields[] = {
    {"sdkKey", "HATCH_AD_SDK_KEY", &AdSettings::sdkKey, true},
    {"rewardedId", "HATCH_AD_REWARDED_ID", &AdSettings::rewardedId, false},
    {"interstitialId", "HATCH_AD_INTERSTITIAL_ID", &AdSettings::interstitialId, false},
    {"bannerId", "HATCH_AD_BANNER_ID", &AdSettings::bannerId, false},
    {"rewardedIdIOS", "HATCH_AD_REWARDED_ID_IOS", &AdSettings::rewardedIdIOS, false},
    {"interstitialIdIOS", "HATCH_AD_INTERSTITIAL_ID_IOS", &AdSettings::interstitialIdIOS, false},
    {"bannerIdIOS", "HATCH_AD_BANNER_ID_IOS", &AdSettings::bannerIdIOS, false},
};

constexpr std::size_t kKeyLength = 86, kIdLength = 16;

bool KeyShaped(std::string_view v) {
  if (v.size() != kKeyLength) return false;
  for (char c : v)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

bool IdShaped(std::string_view v) {
  if (v.size() != kIdLength) return false;
  for (char c : v)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// These texts repeat kKeyLength and kIdLength by hand, so a change to either constant must be made
// here too.
const char* ShapeOf(const Field& f) {
  return f.isKey ? "86 characters of A-Z, a-z, 0-9, '-' and '_'"
                 : "16 lowercase hexadecimal digits (0-9, a-f)";
}

// A null error drops the message, so callers needn't test for it. The newline goes before each
// later line, which leaves none at the end.
void Add(std::string* error, const std::string& line) {
  if (!error) return;
  if (!error->empty()) *error += '\n';
  *error += line;
}

}  // namespace

AdSettings AdSettings::Load(const TextAssets& assets, std::string* error) {
  if (error) error->clear();
  AdSettings settings;
  const JsonValue* ads = nullptr;
  // ads points into this document, so root is declared outside the block that fills it and lives
  // until the fields are read.
  std::optional<JsonValue> root;
  const std::string file = kSettingsFile;
  // When Read gives nothing, no error is added here: ads stays null, and the loop below reports
  // each field the environment doesn't set.
  if (const std::optional<std::string> text = assets.Read(file)) {
    std::string parseError;
    root = ParseJson(*text, parseError);
    if (!root) {
      Add(error, file + ": " + parseError);
    } else if (!root->is(JsonValue::Kind::Object)) {
      Add(error, file + ": expected an object holding \"ads\", got " + DescribeKind(root->kind()));
      root.reset();
    } else {
      ads = root->Find("ads");
      if (ads && !ads->is(JsonValue::Kind::Object)) {
        Add(error, file + ": \"ads\" must be an object of the SDK key and the ad unit ids, got " +
                       DescribeKind(ads->kind()));
        ads = nullptr;
      }
      if (const JsonValue* simulated = root->Find("simulatedAds")) {
        if (simulated->is(JsonValue::Kind::String))
          settings.simulatedAds = simulated->string();
        else
          Add(error, file + ": \"simulatedAds\" must be a string like \"fill=0.8,fail=0.1\", got " +
                         DescribeKind(simulated->kind()));
      }
    }
  }
  if (const char* env = std::getenv("HATCH_SIMULATED_ADS")) settings.simulatedAds = env;

  for (const Field& f : kFields) {
    std::string value;
    std::string from;
    // A variable that is set wins even when empty or malformed; the file's value isn't tried. With
    // a valid rewardedId in the file but HATCH_AD_REWARDED_ID set to an empty string, the error
    // ends in "(0 characters given)" and the member stays empty.
    if (const char* env = std::getenv(f.env)) {
      value = env;
      from = std::string("the environment's ") + f.env;
    } else if (const JsonValue* v = ads ? ads->Find(f.key) : nullptr) {
      from = file + "'s ads." + f.key;
      if (!v->is(JsonValue::Kind::String)) {
        Add(error,
            from + " must be a string of " + ShapeOf(f) + ", got " + DescribeKind(v->kind()));
        continue;
      }
      value = v->string();
    } else {
      Add(error, std::string("no ") + f.key + ": give " + ShapeOf(f) + " as " + file + "'s ads." +
                     f.key + " or in " + f.env);
      continue;
    }
    // The value itself is never echoed: it may be a secret.
    if (!(f.isKey ? KeyShaped(value) : IdShaped(value))) {
      Add(error, from + " must be " + ShapeOf(f) + " (" + std::to_string(value.size()) +
                     " characters given)");
      continue;
    }
    settings.*f.value = std::move(value);
  }
  return settings;
}

}  // namespace hatch
