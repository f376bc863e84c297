#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <set>

#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedLanguage.h"
#include "platform/device/FixedReachability.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/device/RecordingHaptics.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

// ---- Clock ----

TEST(FixedClock, SetAndAdvanceFollowTheCalendar) {
  FixedClock clock;
  clock.Set(2024, 2, 28, 23, 59, 30);
  const struct {
    int64_t advance;
    LocalTime expected;
  } steps[] = {
      {0, {2024, 2, 28, 23, 59, 30, 3}},
      {30, {2024, 2, 29, 0, 0, 0, 4}},  // leap day
      {86400, {2024, 3, 1, 0, 0, 0, 5}},
      {-86400 * 61, {2023, 12, 31, 0, 0, 0, 0}},  // back over a year end
      {86400 * 366, {2024, 12, 31, 0, 0, 0, 2}},
  };
  for (const auto& step : steps) {
    clock.Advance(step.advance);
    EXPECT_EQ(clock.Now(), step.expected) << step.advance;
  }
  EXPECT_EQ(clock.DayOfMonth(), 31);
}

TEST(FixedClock, OutOfRangeFieldsRollOver) {
  FixedClock clock;
  clock.Set(2023, 1, 32);
  EXPECT_EQ(clock.Now().month, 2);
  EXPECT_EQ(clock.Now().day, 1);
  clock.Set(2023, 13, 1);
  EXPECT_EQ(clock.Now().year, 2024);
  EXPECT_EQ(clock.Now().month, 1);
  clock.AdvanceDays(1);
  EXPECT_EQ(clock.DayOfMonth(), 2);
}

TEST(SystemClock, GivesAPlausibleDate) {
  LocalTime now = SystemClock().Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
}

// ---- Reachability ----

TEST(Reachability, ForcedOfflineAndDouble) {
  NetworkReachability real;
  (void)real.IsReachable();  // whatever the machine has; must not crash
  real.SetForcedOffline(true);
  EXPECT_FALSE(real.IsReachable());
  FixedReachability fixed(false);
  EXPECT_FALSE(fixed.IsReachable());
  fixed.Set(true);
  EXPECT_TRUE(fixed.IsReachable());
}

// ---- Language ----

TEST(Language, ParsesNamesCodesAndLocales) {
  const struct {
    const char* text;
    Language expected;
  } rows[] = {
      {"en_US.UTF-8", Language::English},
      {"ru_RU.UTF-8", Language::Russian},
      {"es", Language::Spanish},
      {"pt_BR", Language::Portuguese},
      {"de_DE@euro", Language::German},
      {"fr-CA", Language::French},
      {"it_IT", Language::Italian},
      {"tr_TR.utf8", Language::Turkish},
      {"ja_JP.eucJP", Language::Japanese},
      {"zh_CN.UTF-8", Language::Chinese},
      {"zh_TW", Language::Chinese},
      {"zh-Hant", Language::Chinese},
      {"zh_HK.Big5", Language::Chinese},
      {"ChineseSimplified", Language::Chinese},
      {"ChineseTraditional", Language::Chinese},
      {"Chinese", Language::Chinese},
      {"russian", Language::Russian},
      {"nb_NO", Language::Norwegian},
      {"C", Language::Unknown},
      {"POSIX", Language::Unknown},
      {"C.UTF-8", Language::Unknown},
      {"", Language::Unknown},
      {"xx_YY", Language::Unknown},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseLanguage(row.text), row.expected) << row.text;
  EXPECT_EQ(LanguageName(Language::Chinese), "Chinese");
  EXPECT_EQ(LanguageName(Language::Portuguese), "Portuguese");
  EXPECT_EQ(ParseLanguage(LanguageName(Language::SerboCroatian)), Language::SerboCroatian);
}

class LocaleEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < 3; ++i) {
      if (saved_[i])
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kNames[i]);
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnv, PrecedenceIsLcAllThenLcMessagesThenLang) {
  LocaleLanguage language;
  EXPECT_EQ(language.Get(), Language::Unknown);
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(language.Get(), Language::German);
  ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  EXPECT_EQ(language.Get(), Language::French);
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(language.Get(), Language::Chinese);
  ::setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(language.Get(), Language::French);
}

TEST_F(LocaleEnv, OverrideWinsWhenItNamesALanguage) {
  ::setenv("LANG", "de_DE.UTF-8", 1);
  LocaleLanguage language("ja");
  EXPECT_EQ(language.Get(), Language::Japanese);
  language.SetOverride("klingon");
  EXPECT_EQ(language.Get(), Language::German);
  FixedLanguage fixed(Language::Turkish);
  EXPECT_EQ(fixed.Get(), Language::Turkish);
}

// ---- Random ----

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    differs = differs || x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  a.SetSeed(7);
  b.SetSeed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  EXPECT_EQ(a.seed(), 7u);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
  Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIsInclusiveAndValueInUnitInterval) {
  Random random(2);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = random.Range(-2.5f, 0.5f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 0.5f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(random.Range(3.f, 3.f), 3.f);
}

TEST(Random, OnUnitSphereHasLengthOneAndNoBias) {
  Random random(3);
  Vec3 sum(0);
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const Vec3 p = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(p), 1.f, 1e-5f);
    sum += p;
  }
  EXPECT_LT(glm::length(sum / float(n)), 0.05f);
}

// ---- Text assets ----

TEST(TextAssets, ReadsUnderTheRootOnly) {
  const hatch::test::TempDir dir;
  const auto& root = dir.path();
  std::filesystem::create_directories(root / "l10n" / "folder.csv");
  std::ofstream(root / "l10n" / "t.csv") << "a,b\n\xFF";
  FileTextAssets assets(root);
  EXPECT_EQ(assets.Read("l10n/t.csv"), std::optional<std::string>("a,b\n\xFF"));
  EXPECT_EQ(assets.Read("l10n/missing.csv"), std::nullopt);
  EXPECT_EQ(assets.Read("l10n/folder.csv"), std::nullopt) << "a folder is not a file";
  EXPECT_EQ(assets.Read("../etc/passwd"), std::nullopt);
  EXPECT_EQ(assets.Read("/etc/passwd"), std::nullopt);

  MemoryTextAssets memory;
  memory.Set("x.txt", "hello");
  EXPECT_EQ(memory.Read("x.txt"), std::optional<std::string>("hello"));
  EXPECT_EQ(memory.Read("y.txt"), std::nullopt);
}

TEST(TextAssets, DefaultRootIsTheShippedAssetsFolder) {
  EXPECT_EQ(FileTextAssets::DefaultAssetsDirectory().filename(), "assets");
  EXPECT_TRUE(std::filesystem::is_directory(FileTextAssets::DefaultAssetsDirectory()));
}

// ---- Haptics and the Device bundle ----

TEST(Haptics, DesktopHasNoneRecordingRecords) {
  NoHaptics none;
  EXPECT_FALSE(none.IsSupported());
  none.Light();
  RecordingHaptics recording;
  recording.Light();
  recording.Medium();
  EXPECT_EQ(recording.pulses, (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Medium}));
}

TEST(Device, ScopeInstallsDoublesAndRestores) {
  const Device before = Device::Current();
  ASSERT_NE(before.clock, nullptr);
  ASSERT_NE(before.haptics, nullptr);
  FixedClock clock;
  RecordingHaptics haptics;
  {
    DeviceScope scope({.clock = &clock, .haptics = &haptics});
    EXPECT_EQ(Device::Current().clock, &clock);
    EXPECT_EQ(Device::Current().haptics, &haptics);
    EXPECT_EQ(Device::Current().random, before.random);  // unset members keep the defaults
    Device::Current().haptics->Medium();
  }
  EXPECT_EQ(haptics.pulses.size(), 1u);
  EXPECT_EQ(Device::Current().clock, before.clock);
  EXPECT_FALSE(Device::Current().haptics->IsSupported());
}

}  // namespace
}  // namespace hatch
