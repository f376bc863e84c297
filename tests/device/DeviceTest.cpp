/*
 * Tests the device services in turn, from clock, network, language and random numbers to text
 * files and haptics, and the Device bundle that hands them out. The system clock and the
 * reachability check are compared with answers worked out separately on the same machine, so the
 * expected values move with it. Tests that change process-wide state, such as the environment or
 * the shared default haptics, put it back, because other tests in the same process can read it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

// ---- Clock ----

TEST(FixedClock, SetAndAdvanceFollowTheCalendar) {
  FixedClock clock;
  clock.Set(2024, 2, 28, 23, 59, 30);
  // The steps add up: each advance starts from the row before. 1 March 2024 is day 61 of a leap
  // year, so going back 61 days lands on 31 December 2023. The last field is the weekday, with
  // Sunday as 0.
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
  // The surplus carries into the next larger field: 32 January becomes 1 February, and month 13 of
  // 2023 becomes January 2024.
  clock.Set(2023, 1, 32);
  EXPECT_EQ(clock.Now().month, 2);
  EXPECT_EQ(clock.Now().day, 1);
  clock.Set(2023, 13, 1);
  EXPECT_EQ(clock.Now().year, 2024);
  EXPECT_EQ(clock.Now().month, 1);
  clock.AdvanceDays(1);
  EXPECT_EQ(clock.DayOfMonth(), 2);
}

// The system's date, worked out from the epoch seconds by the standard calendar rather than
// by the C library, in two fixed time zones.
class SystemClockZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    // The C library keeps the zone it last worked out, so tzset has to follow the change to TZ.
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, so that TearDown removes the variable instead of leaving it
  // set to an empty string.
  std::optional<std::string> saved_;
};

TEST_F(SystemClockZone, GivesTheSystemDateInTheLocalZone) {
  using namespace std::chrono;
  // POSIX zone strings count hours west of Greenwich, so the sign is the reverse of the offset:
  // XYZ+5 is five hours behind UTC and ABC-9 nine hours ahead.
  const struct {
    const char* tz;
    hours offset;  // local time minus UTC
  } zones[] = {{"UTC0", hours(0)}, {"XYZ+5", hours(-5)}, {"ABC-9", hours(9)}};
  for (const auto& zone : zones) {
    ::setenv("TZ", zone.tz, 1);
    ::tzset();
    // The clock ticks between the reads at most once; read again if it did.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const auto before = floor<seconds>(system_clock::now());
      const LocalTime now = SystemClock().Now();
      if (floor<seconds>(system_clock::now()) != before) continue;
      // Adding the offset first makes the day boundary fall at local midnight: 02:00 UTC with an
      // offset of -5 becomes 21:00 on the day before.
      const auto local = before + zone.offset;
      const auto day = floor<days>(local);
      const year_month_day date(day);
      const hh_mm_ss<seconds> time(local - day);
      const LocalTime expected{static_cast<int>(date.year()),
                               static_cast<int>(static_cast<unsigned>(date.month())),
                               static_cast<int>(static_cast<unsigned>(date.day())),
                               static_cast<int>(time.hours().count()),
                               static_cast<int>(time.minutes().count()),
                               static_cast<int>(time.seconds().count()),
                               static_cast<int>(weekday(day).c_encoding())};
      EXPECT_EQ(now, expected) << zone.tz;
      break;
    }
  }
}

// ---- Reachability ----

// Whether the kernel has a route to a public address: a UDP socket connects (sending
// nothing) only then, and it needs a non-loopback interface that is up with an address.
bool HasRouteOutside() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  sockaddr_in outside{};
  outside.sin_family = AF_INET;
  outside.sin_port = htons(53);
  ::inet_pton(AF_INET, "192.0.2.1", &outside.sin_addr);  // documentation range, never used
  const bool routed =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&outside), sizeof outside) == 0;
  ::close(fd);
  return routed;
}

// The expected answer comes from the machine itself, so the test holds both with and without a
// network.
TEST(Reachability, FollowsTheMachinesNetworkUnlessForcedOffline) {
  NetworkReachability real;
  EXPECT_EQ(real.IsReachable(), HasRouteOutside());
  real.SetForcedOffline(true);
  EXPECT_FALSE(real.IsReachable());
  EXPECT_TRUE(real.forcedOffline());
  real.SetForcedOffline(false);
  EXPECT_EQ(real.IsReachable(), HasRouteOutside());
}

// ---- Language ----

TEST(Language, ParsesNamesCodesAndLocales) {
  // A language code may carry a country, an encoding or a modifier after it, and full names match
  // in lower case too. C and POSIX are locales that name no language.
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
  // The name that LanguageName gives must parse back to the same value.
  EXPECT_EQ(ParseLanguage(LanguageName(Language::SerboCroatian)), Language::SerboCroatian);
}

// Clears the three locale variables for each test, so the machine's own language can't leak into
// the results, and restores them afterwards.
class LocaleEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // The value is copied before unsetenv, since the pointer from getenv need not stay valid
      // once the environment changes.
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
  // saved_ is filled in this order, and TearDown pairs the two by index.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnv, PrecedenceIsLcAllThenLcMessagesThenLang) {
  // One object serves the whole test: its answer has to follow the environment as it changes, not
  // the state at construction.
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
  // A name that doesn't parse is no override, so the answer falls back to LANG.
  language.SetOverride("klingon");
  EXPECT_EQ(language.Get(), Language::German);
}

// ---- Random ----

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    // Once a difference is found, the short circuit stops drawing from c; one mismatch is enough.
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
  // The upper bound is excluded, so -3 to 4 gives the seven values -3 to 3. The fixed seed makes
  // the 2000 draws the same on each run.
  EXPECT_EQ(seen.size(), 7u);
  // An empty or reversed range gives its first bound.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  // This span is 4294967295, which doesn't fit in a signed 32-bit int, so the width can't be
  // worked out as max - min in int.
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIsInclusiveAndValueInUnitInterval) {
  Random random(2);
  // Each starts at the opposite end of the interval, so the first draw sets both.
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
  // The mean of 4000 unbiased unit vectors has a length of about 1 / sqrt(4000), or 0.016, so 0.05
  // leaves room for chance but not for a clear lean to one side.
  EXPECT_LT(glm::length(sum / float(n)), 0.05f);
}

// ---- Text assets ----

TEST(TextAssets, ReadsUnderTheRootOnly) {
  const hatch::test::TempDir dir;
  const auto& root = dir.path();
  // This makes a directory with a file's name, and also the l10n folder that the next line writes
  // into.
  std::filesystem::create_directories(root / "l10n" / "folder.csv");
  // The byte FF never occurs in valid UTF-8, so the read has to return bytes as they are, without
  // decoding.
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

TEST(Device, ScopeInstallsDoublesAndRestores) {
  const Device before = Device::Current();
  ASSERT_NE(before.clock, nullptr);
  ASSERT_NE(before.haptics, nullptr);
  // The doubles are declared outside the block because the scope holds pointers to them and they
  // are read after it ends.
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

TEST(DesktopHaptics, EachPulseIsALogLineOnceTheWindowTurnsLoggingOn) {
  // This is the shared default object, not a copy, so its logging flag outlasts the test unless it
  // is reset.
  DesktopHaptics& haptics = Device::Defaults().haptics;
  ASSERT_EQ(Device::Current().haptics, &haptics);
  LogCapture log;
  haptics.Light();
  EXPECT_FALSE(haptics.IsSupported()) << "headless: a device without haptics";
  EXPECT_TRUE(log.entries().empty());
  haptics.logging = true;
  EXPECT_TRUE(haptics.IsSupported());
  haptics.Light();
  haptics.Medium();
  haptics.logging = false;
  EXPECT_TRUE(log.Contains(LogLevel::Info, "haptic: light"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "haptic: medium"));
  // Exactly two lines: the first Light, made before logging was on, was not kept and written
  // later.
  EXPECT_EQ(log.entries().size(), 2u);
}

}  // namespace
}  // namespace hatch
