/*
 * Checks how the advertising keys and ids are read from settings.json, overridden by environment
 * variables and tested for shape. Load() returns the values that passed and writes one line for
 * each that did not into the error string, which stays empty when all is well. Except for the test
 * of the shipped file, the tests feed it text held in memory. Environment variables belong to the
 * whole process, so they are set through a scope object that removes them again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/sdk/AdSettings.h"

namespace hatch {
namespace {

// Parentheses are needed: with braces this would be a string of the two characters 86 and 'k'.
const std::string kKey(86, 'k');
const char* kId = "0123456789abcdef";

// settings.json with every ad value well shaped but `key`, whose value is `value` (raw JSON).
std::string SettingsWith(const std::string& key, const std::string& value) {
  // A key that matches no name, such as "", gives a file in which every value is good. The value
  // is pasted in as it stands, so a string has to bring its own quotes, while 12 becomes a JSON
  // number.
  std::string ads;
  for (const char* name : {"sdkKey", "rewardedId", "interstitialId", "bannerId", "rewardedIdIOS",
                           "interstitialIdIOS", "bannerIdIOS"}) {
    // Comparing with a std::string compares the text; two plain char pointers would compare
    // addresses.
    const std::string good = name == std::string("sdkKey") ? kKey : kId;
    // Skipped before the comma is written, so that a left-out key leaves no stray comma behind.
    if (name == key && value.empty()) continue;
    if (!ads.empty()) ads += ",";
    ads += std::string("\"") + name + "\": " + (name == key ? value : "\"" + good + "\"");
  }
  return "{\"ads\": {" + ads + "}, \"simulatedAds\": \"fill=0.5\"}";
}

// Sets an environment variable for the scope.
struct EnvScope {
  // Only the pointer is kept for the destructor, so the name has to outlive the scope, as a
  // literal does. setenv() copies both texts, so the value may be a temporary.
  const char* name;
  EnvScope(const char* n, const std::string& value) : name(n) { setenv(n, value.c_str(), 1); }
  ~EnvScope() { unsetenv(name); }
};

TEST(AdSettingsTest, TheShippedSettingsLoadWithEveryValueWellShaped) {
  // Starts out filled, so a Load() that leaves the string alone on success would fail the test.
  std::string error = "stale";
  const AdSettings s = AdSettings::Load(Device::Defaults().textAssets, &error);
  EXPECT_EQ(error, "");
  // Only lengths are compared, so a failing check prints a number and not the key.
  EXPECT_EQ(s.sdkKey.size(), 86u);
  for (const std::string* id : {&s.rewardedId, &s.interstitialId, &s.bannerId, &s.rewardedIdIOS,
                                &s.interstitialIdIOS, &s.bannerIdIOS})
    EXPECT_EQ(id->size(), 16u);
  EXPECT_FALSE(s.simulatedAds.empty());
}

TEST(AdSettingsTest, TheEnvironmentOverridesTheFile) {
  MemoryTextAssets assets;
  assets.Set("settings.json", SettingsWith("", ""));
  EnvScope env("HATCH_AD_INTERSTITIAL_ID_IOS", "fedcba9876543210");
  EnvScope ads("HATCH_SIMULATED_ADS", "fail=1");
  std::string error;
  const AdSettings s = AdSettings::Load(assets, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.interstitialIdIOS, "fedcba9876543210");
  // The variable for iOS must change that one id and leave its namesake without the suffix as the
  // file gives it.
  EXPECT_EQ(s.interstitialId, kId);
  EXPECT_EQ(s.sdkKey, kKey);
  EXPECT_EQ(s.simulatedAds, "fail=1");
}

TEST(AdSettingsTest, ABadValueIsNamedWithItsShapeAndNeverEchoed) {
  struct Case {
    const char* key;
    std::string json;  // empty: the key is left out
    const char* says;
  };
  // The length is right, 85 + 1 = 86, and only the '!' is outside the allowed characters. The
  // second case is the reverse: allowed characters, but one too few.
  const std::string secretKey = "\"" + std::string(85, 's') + "!\"";
  const Case cases[] = {
      {"sdkKey", secretKey, "settings.json's ads.sdkKey must be 86 characters of A-Z, a-z"},
      {"sdkKey", "\"" + std::string(85, 's') + "\"", "(85 characters given)"},
      {"rewardedId", "\"0123456789ABCDEF\"",
       "settings.json's ads.rewardedId must be 16 lowercase hexadecimal digits"},
      {"bannerId", "\"0123456789abcde\"", "ads.bannerId must be 16 lowercase"},
      {"bannerIdIOS", "12",
       "ads.bannerIdIOS must be a string of 16 lowercase hexadecimal "
       "digits (0-9, a-f), got a number"},
      {"interstitialId", "",
       "no interstitialId: give 16 lowercase hexadecimal digits (0-9, a-f) as settings.json's "
       "ads.interstitialId or in HATCH_AD_INTERSTITIAL_ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    MemoryTextAssets assets;
    assets.Set("settings.json", SettingsWith(c.key, c.json));
    std::string error;
    const AdSettings s = AdSettings::Load(assets, &error);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Problems are separated by line breaks, so a message without one names a single field.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "only the bad field: " << error;
    // Cuts off the quotes and looks for the bare value. Texts of up to two characters are left
    // out: "12" would shrink to an empty string, which find() meets everywhere, and an empty text
    // has no position 1 to cut from.
    if (c.json.size() > 2) {
      EXPECT_EQ(error.find(c.json.substr(1, c.json.size() - 2)), std::string::npos);
    }
    EXPECT_EQ(s.rewardedIdIOS, kId) << "the good values still load";
  }
}

TEST(AdSettingsTest, ABadEnvironmentValueIsNamedWithoutItsValue) {
  MemoryTextAssets assets;
  assets.Set("settings.json", SettingsWith("", ""));
  EnvScope env("HATCH_AD_SDK_KEY", "hunter2");
  std::string error;
  const AdSettings s = AdSettings::Load(assets, &error);
  EXPECT_EQ(error,
            "the environment's HATCH_AD_SDK_KEY must be 86 characters of A-Z, a-z, 0-9, '-' and "
            "'_' (7 characters given)");
  // A bad variable does not fall back to the file, although the file holds a good key; the value
  // stays empty.
  EXPECT_EQ(s.sdkKey, "");
}

TEST(AdSettingsTest, WithoutTheFileEveryValueIsAskedFor) {
  const MemoryTextAssets none;
  std::string error;
  AdSettings::Load(none, &error);
  // Seven values are missing, one line each, which makes six line breaks between them.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 6) << error;
  EXPECT_NE(error.find("HATCH_AD_BANNER_ID_IOS"), std::string::npos);

  MemoryTextAssets broken;
  broken.Set("settings.json", "{\"ads\": [1]}");
  AdSettings::Load(broken, &error);
  // rfind() from position 0 can match only at the very start. As `error` still holds the seven
  // lines of the load before, this also shows that Load() replaces the text and does not append to
  // it.
  EXPECT_EQ(error.rfind("settings.json: \"ads\" must be an object of the SDK key and the ad unit "
                        "ids, got an array",
                        0),
            0u)
      << error;
}

}  // namespace
}  // namespace hatch
