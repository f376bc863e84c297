/*
 * Pins how Data keeps settings in a store: key names, encodings, defaults and caching. A read
 * caches the stored value or else the default it was given, and that answer holds until a Set,
 * Clear or ForgetCaches. Lists and vectors are spread over several keys, so the tests look into
 * the store directly to fix that layout.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/store/MemoryStore.h"

namespace hatch {
namespace {

// The caches are static and outlive a test, so they are dropped both before and after each one.
// The store is declared before the scope that refers to it, and so is destroyed after it.
class DataTest : public ::testing::Test {
 protected:
  DataTest() { Data::ForgetCaches(); }
  ~DataTest() override { Data::ForgetCaches(); }
  MemoryStore store;
  StoreScope scope{store};
};

TEST_F(DataTest, BoolReadsTrueOnlyForOne) {
  const struct {
    int stored;
    bool expected;
  } rows[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& row : rows) {
    // Every row uses the same key, so without this the first row's value would answer for all of
    // them.
    Data::ForgetCaches();
    store.SetInt("Flag", row.stored);
    // The default is true, so a false here can come only from the stored number.
    EXPECT_EQ(Data::Get("Flag", true), row.expected) << row.stored;
  }
  Data::ForgetCaches();
  EXPECT_TRUE(Data::Get("Missing", true));
  EXPECT_FALSE(Data::Get("Missing2", false));
  Data::Set("B", true);
  EXPECT_EQ(store.GetInt("B"), 1);
  EXPECT_EQ(Data::Get("B", 0), 1) << "bools share the int cache";
}

TEST_F(DataTest, ZoomDefaultIsCachedAndSetNeverRereads) {
  EXPECT_EQ(Data::Get("Zoom", 1), 1);
  EXPECT_EQ(Data::Get("Zoom", 0), 1) << "the first default wins";
  Data::Set("Zoom", 2);
  // Taken after Set and before any Get, so the unchanged count shows that Set itself filled the
  // cache.
  const int reads = store.readCount();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Data::Get("Zoom", 1), 2);
  EXPECT_EQ(Data::zoom(), 2);
  EXPECT_EQ(store.readCount(), reads) << "cached reads never touch the store";
  EXPECT_EQ(store.GetInt("Zoom"), 2) << "Set writes the store at once";
}

TEST_F(DataTest, StoreIsReadOncePerKeyAndType) {
  store.SetInt("K", 5);
  EXPECT_EQ(Data::Get("K", 0), 5);
  store.SetInt("K", 9);  // behind Data's back
  EXPECT_EQ(Data::Get("K", 0), 5);
  store.SetFloat("F", 1.5f);
  EXPECT_FLOAT_EQ(Data::Get("F", 0.f), 1.5f);
  EXPECT_EQ(Data::Get("F", 3), 3) << "a float entry read as int gives the default";
}

TEST_F(DataTest, ClearRestoresDefaultsAndSaves) {
  Data::SetLastDay(12);
  Data::SetSound(false);
  Data::SetWorld(4);
  EXPECT_EQ(Data::lastDay(), 12);
  const int saves = store.saveCount();
  // Empties the store, saves once and drops the caches, so the getters below give their defaults
  // again.
  Data::Clear();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(Data::lastDay(), -1);
  EXPECT_TRUE(Data::sound());
  EXPECT_EQ(Data::world(), 0);
  // Gives 0 and not 7, because the world() call just above has already cached its own default.
  EXPECT_EQ(Data::Get("World", 7), 0) << "defaults are cached anew";
}

TEST_F(DataTest, NamedPropertiesHaveTheTableDefaults) {
  EXPECT_EQ(Data::world(), 0);
  EXPECT_EQ(Data::speed(), 0);
  EXPECT_EQ(Data::creature(), 0);
  EXPECT_EQ(Data::day(), 0);
  EXPECT_EQ(Data::lastDay(), -1);
  EXPECT_FALSE(Data::creative());
  EXPECT_TRUE(Data::sound());
  EXPECT_TRUE(Data::vibro());
  EXPECT_TRUE(Data::shadow());
  EXPECT_FALSE(Data::rated());
  EXPECT_EQ(Data::zoom(), 1);
  EXPECT_EQ(Data::rateShowed(), 0);
  // Pairs each setter with the key it must write. HasKey proves the name alone; the three reads
  // after the loop check the values, with bools stored as 0 or 1.
  const struct {
    std::string_view key;
    void (*set)();
  } writes[] = {
      {keys::World, [] { Data::SetWorld(3); }},
      {keys::Speed, [] { Data::SetSpeed(2); }},
      {keys::Creature, [] { Data::SetCreature(1); }},
      {keys::Day, [] { Data::SetDay(5); }},
      {keys::LastDay, [] { Data::SetLastDay(9); }},
      {keys::Creative, [] { Data::SetCreative(true); }},
      {keys::Sound, [] { Data::SetSound(false); }},
      {keys::Vibro, [] { Data::SetVibro(false); }},
      {keys::Shadow, [] { Data::SetShadow(false); }},
      {keys::Rated, [] { Data::SetRated(true); }},
      {keys::Zoom, [] { Data::SetZoom(0); }},
      {keys::RateShowed, [] { Data::SetRateShowed(6); }},
  };
  for (const auto& w : writes) {
    w.set();
    EXPECT_TRUE(store.HasKey(w.key)) << w.key;
  }
  EXPECT_EQ(store.GetInt("World"), 3);
  EXPECT_EQ(store.GetInt("Vibro"), 0);
  EXPECT_EQ(store.GetInt("Creative"), 1);
}

TEST_F(DataTest, IntListEncoding) {
  Data::SetInts("K", {5, 7});
  EXPECT_EQ(store.GetInt("KCount"), 2);
  EXPECT_EQ(store.GetInt("K0"), 5);
  EXPECT_EQ(store.GetInt("K1"), 7);
  EXPECT_EQ(Data::GetInts("K", 9), (std::vector<int>{5, 7}));
  // There is no NoneCount, so the second argument serves as the length, and each missing element
  // reads as 0.
  EXPECT_EQ(Data::GetInts("None", 3), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(Data::GetFloats("NoFloats").empty());
  EXPECT_TRUE(Data::GetStrings("NoStrings").empty());
  // "NoneCount" was read first with default 3: that default is cached for every list type.
  EXPECT_EQ(Data::GetFloats("None").size(), 3u);
  store.SetInt("NegCount", -4);
  // A stored count below zero gives an empty list, and the default of 2 is not used in its place.
  EXPECT_TRUE(Data::GetInts("Neg", 2).empty());
}

TEST_F(DataTest, VectorEncodingAndMissingComponents) {
  Data::Set("P", Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(store.GetFloat("P.x"), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("P.y"), 2);
  EXPECT_FLOAT_EQ(store.GetFloat("P.z"), 3);
  store.SetFloat("Q.y", 5);
  // Each component falls back by itself: y is stored as 5, while x and z come from the default.
  EXPECT_EQ(Data::Get("Q", Vec3(7, 8, 9)), Vec3(7, 5, 9));
  Data::SetVectors("L", {Vec3(1, 0, 0), Vec3(0, 0, 2)});
  EXPECT_EQ(store.GetInt("LCount"), 2);
  // The index comes before the component, so L1.z is the z of the second vector.
  EXPECT_FLOAT_EQ(store.GetFloat("L1.z"), 2);
  // Makes the next read go through the store, which tests the decoding and not just the cache.
  Data::ForgetCaches();
  EXPECT_EQ(Data::GetVectors("L"), (std::vector<Vec3>{Vec3(1, 0, 0), Vec3(0, 0, 2)}));
}

TEST_F(DataTest, StringsAndFloatLists) {
  Data::Set("Name", "Dino");  // a C string picks the string overload, not bool
  EXPECT_EQ(store.GetString("Name"), "Dino");
  EXPECT_EQ(Data::Get("Name", "x"), "Dino");
  // The comma inside an element must survive, which it does since each element has a key of its
  // own.
  Data::SetStrings("S", {"a", "b,c"});
  Data::SetFloats("F", {0.5f});
  Data::ForgetCaches();
  EXPECT_EQ(Data::GetStrings("S"), (std::vector<std::string>{"a", "b,c"}));
  EXPECT_EQ(Data::GetFloats("F"), (std::vector<float>{0.5f}));
  EXPECT_EQ(Data::Get("Other", std::string("d")), "d");
}

// The endings are joined on without a separator and differ in case, like Max and index. Values are
// found again by these exact strings, so changing one would cut off what was saved under it.
TEST(DataKeys, PerObjectKeysAreFormedFromNames) {
  EXPECT_EQ(keys::CreatureStageMax("dino"), "dinoMax");
  EXPECT_EQ(keys::WalletEarn("Money"), "MoneyEarn");
  EXPECT_EQ(keys::WalletSpend("Gems"), "GemsSpend");
  EXPECT_EQ(keys::UpgradeBonus("Damage"), "DamageBonus");
  EXPECT_EQ(keys::CreatureSelected("Slot1"), "Slot1isSelected");
  EXPECT_EQ(keys::CreatureUnlocked("Slot1"), "Slot1isUnlocked");
  EXPECT_EQ(keys::RewardClaimed("Day3"), "Day3isClaimed");
  EXPECT_EQ(keys::TaskIndex("Task0"), "Task0index");
  EXPECT_EQ(keys::TaskValue("Task0"), "Task0value");
}

}  // namespace
}  // namespace hatch
