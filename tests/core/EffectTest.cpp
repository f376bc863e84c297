/*
 * Exercises the game's feedback component: particle bursts, sounds, haptic pulses and renderer
 * glow. The fixture builds a fully wired template through reflection and instantiates it, and the
 * tests then call feedback methods and read the outcome from particle counts, play counts and the
 * recorded pulses. Game time moves only when a runtime is stepped, so calls made between two steps
 * happen at the same instant, which is what the throttle tests rely on. Play counts and pulses add
 * up within a test, so loops over rows compare against a count taken beforehand or clear the list
 * first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Data.h"
#include "core/Effect.h"
#include "platform/device/Device.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

using Pulses = std::vector<HapticPulse>;

// An Effect instantiated from a template in which every particle system and sound field
// is wired to a child of its own, the way the scene authors it.
class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Data keeps static caches that outlive a test, so they are dropped before anything can read
    // values cached from another test's store.
    Data::ForgetCaches();
    GameObject* root = rt.templates().CreateObject("Effect");
    auto* templ = root->AddComponent<Effect>();
    // Walking the reflected fields wires a newly added sound or system without a change here.
    // Fields that hold plain values have no reference type and are skipped.
    for (const FieldInfo* field : Effect::StaticType().AllFields()) {
      const ComponentType* target = field->type->refType ? field->type->refType() : nullptr;
      if (!target) continue;
      GameObject* child = rt.templates().CreateObject(field->name);
      child->transform().SetParent(&root->transform(), false);
      Component* made = child->AddComponent(*target);
      if (auto* system = dynamic_cast<ParticleSystem*>(made)) {
        // With no looping, emission or speed, particles come only from explicit bursts and stay
        // where they were born. The lifetime of 100 s outlasts the tests, so counts are plain sums
        // of bursts.
        system->playOnAwake = false;
        system->loop = false;
        system->emissionRate = 0.f;
        system->startSpeed = 0.f;
        system->startLifetime = 100.f;
      }
      // A pitch other than 1 lets the pitch test tell a value read from the source from a default.
      if (auto* source = dynamic_cast<AudioSource*>(made)) source->pitch = 1.25f;
      ASSERT_TRUE(field->type->setRef(field->address(*templ), made)) << field->name;
    }
    // The copy is made last, after the references are set, so that it wakes with them in place.
    effect = Instantiate(*templ);
  }
  ~EffectTest() override { Data::ForgetCaches(); }

  // The wired particle systems by field name.
  std::vector<std::pair<std::string, ParticleSystem*>> Systems() const {
    // Only fields whose declared type is exactly ParticleSystem pass the filter, which is what
    // makes the static_cast valid. The references are read from the instance, not from the
    // template.
    std::vector<std::pair<std::string, ParticleSystem*>> systems;
    for (const FieldInfo* field : Effect::StaticType().AllFields())
      if (field->type->refType && field->type->refType() == &ParticleSystem::StaticType())
        systems.emplace_back(field->name, static_cast<ParticleSystem*>(
                                              field->type->getRef(field->address(*effect))));
    return systems;
  }
  // Names of the systems holding particles.
  std::vector<std::string> Bursting() const {
    std::vector<std::string> names;
    for (const auto& [name, system] : Systems())
      if (system->particleCount() > 0) names.push_back(name);
    return names;
  }
  void ClearParticles() const {
    for (const auto& entry : Systems()) entry.second->Clear();
  }

  // Order matters: members are destroyed in reverse, so the runtime and its objects go first,
  // while the device and store scopes and the objects those point to still exist.
  MemoryStore store;
  StoreScope storeScope{store};
  RecordingHaptics haptics{true};
  DeviceScope device{{.haptics = &haptics}};
  Runtime rt;
  Effect* effect = nullptr;
};

// Values outside the enum, here 41 and -1, fall back to the berry system, as None does.
TEST_F(EffectTest, ShowBurstsTheSystemOfEachType) {
  const struct {
    EffectType type;
    const char* system;
  } rows[] = {
      {EffectType::None, "berry"},
      {EffectType::Berry, "berry"},
      {EffectType::Branch, "branch"},
      {EffectType::Larva, "larva"},
      {EffectType::DesertBranch, "desertBranch"},
      {EffectType::Banana, "bananaDrop"},
      {EffectType::Rafflesia, "rafflesiaDrops"},
      {EffectType::Cockroach, "cockroachDrops"},
      {EffectType::XmasSnow, "xmasSnow"},
      {EffectType::Boost, "boost"},
      {static_cast<EffectType>(41), "berry"},
      {static_cast<EffectType>(-1), "berry"},
  };
  for (const auto& row : rows) {
    // Particles outlive the row that made them, so without clearing, Bursting would also list the
    // systems of earlier rows.
    ClearParticles();
    effect->Show(row.type, {3, 0, -2}, 4);
    EXPECT_EQ(Bursting(), std::vector<std::string>{row.system}) << static_cast<int>(row.type);
  }

  // Every other value has a system of its own, never the hit or rays systems.
  std::set<std::string> used;
  // The set drops repeats: None and Berry both add "berry", so a further pair of types sharing a
  // system would bring the size below 40.
  for (int type = 0; type <= static_cast<int>(EffectType::Boost); ++type) {
    ClearParticles();
    effect->Show(static_cast<EffectType>(type), {}, 1);
    const std::vector<std::string> bursting = Bursting();
    ASSERT_EQ(bursting.size(), 1u) << type;
    used.insert(bursting[0]);
  }
  EXPECT_EQ(used.size(), 40u);
  EXPECT_FALSE(used.contains("hit"));
  EXPECT_FALSE(used.contains("rays"));
}

// Both calls go to the same system: 6 + 3 = 9 particles. Moving the system for the second burst
// must not drag the first one along, so the oldest particle is still at (1, 1, 1).
TEST_F(EffectTest, BurstsMoveTheSystemAndAddToLiveParticles) {
  effect->Kill(EffectType::Stone, {1, 1, 1}, 6, false);
  effect->TakeHit(EffectType::Stone, {5, 0, 0}, 3, true);
  ParticleSystem& stone = *effect->stone;
  EXPECT_EQ(stone.particleCount(), 9);
  EXPECT_EQ(stone.transform().position(), Vec3(5, 0, 0));
  EXPECT_EQ(stone.particles().front().position, Vec3(1, 1, 1)) << "the first burst stays put";
  EXPECT_EQ(stone.particles().back().position, Vec3(5, 0, 0));
  EXPECT_TRUE(haptics.pulses.empty()) << "bursts alone give no haptic";
}

TEST_F(EffectTest, SettingsAndDeviceSupportGateSoundsAndHaptics) {
  const struct {
    bool sound, vibro, supported;
    int clicks;
    std::size_t pulses;
  } rows[] = {
      {true, true, true, 1, 1},
      {false, true, true, 0, 1},  // sound off: the click still gives a haptic
      {true, false, true, 1, 0},
      {true, true, false, 1, 0},  // the desktop is not Android
  };
  for (const auto& row : rows) {
    // Six frames are 0.1 s, twice the 0.05 s haptic wait, so a row without a pulse owes it to its
    // settings and not to the throttle.
    rt.StepFrames(6);  // past the haptic throttle of the row before
    Data::SetSound(row.sound);
    Data::SetVibro(row.vibro);
    haptics.supported = row.supported;
    haptics.pulses.clear();
    const int before = effect->clickSound->playCount();
    effect->Click();
    EXPECT_EQ(effect->clickSound->playCount() - before, row.clicks) << row.sound << row.vibro;
    EXPECT_EQ(haptics.pulses.size(), row.pulses) << row.sound << row.vibro << row.supported;
    if (row.pulses) {
      // lastVibro holds the moment until which further haptics are refused, not the moment of the
      // last one: a pulse at 1.0 s stores 1.05.
      EXPECT_FLOAT_EQ(effect->lastVibro, Time::time() + 0.05f);
    }
  }
}

// Each sound has a throttle of its own, while haptics from different methods share one.
TEST_F(EffectTest, TwentyCoinsInOneFramePlayOneSoundAndOneHaptic) {
  for (int i = 0; i < 20; ++i) effect->Money();
  EXPECT_EQ(effect->moneySound->playCount(), 1);
  EXPECT_EQ(haptics.pulses, (Pulses{HapticPulse::Light}));

  rt.StepFrames(4);  // 0.067 s: past the haptic throttle
  effect->Click();
  EXPECT_EQ(haptics.pulses.size(), 2u);
  // Five frames after the coins is 0.083 s, beyond the 0.067 s sound wait, so the coin sounds
  // again. The haptic wait restarted with the click one frame ago and still blocks.
  rt.StepFrames(1);
  effect->Money();
  EXPECT_EQ(effect->moneySound->playCount(), 2);
  EXPECT_EQ(haptics.pulses.size(), 2u) << "the click's haptic is 0.017 s old";
}

// At 60 frames a second a sound throttled to 1/15 s plays every fifth frame, and a haptic
// throttled to 0.05 s every fourth: the wait has to have passed, not just been reached.
TEST_F(EffectTest, ThrottlesHoldTheirRatesFromTheFirstFrame) {
  // Over frames 0 to 59 the sound plays at 0, 5, ..., 55, which is 12 times, and the haptic at 0,
  // 4, ..., 56, which is 15 times.
  const struct {
    const char* name;
    void (*call)(Effect&);
    Ref<AudioSource> Effect::*sound;
    int sounds, pulses;
  } rows[] = {
      {"money", [](Effect& e) { e.Money(); }, &Effect::moneySound, 12, 15},
      {"player's pop", [](Effect& e) { e.Pop(EffectType::Berry, {}, true); }, &Effect::popSound, 12,
       15},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A second runtime restarts the clock for each row, and the copy of the effect is made under
    // it so that it begins with no earlier feedback of its own.
    Runtime fresh;  // game time 0
    Effect& e = *Instantiate(*effect);
    haptics.pulses.clear();
    AudioSource& sound = *(e.*row.sound);
    const int before = sound.playCount();
    for (int frame = 0; frame < 60; ++frame) {
      row.call(e);
      // Since a wait must be strictly past, a throttle whose stored moment began at 0 would refuse
      // this very first call.
      if (frame == 0) {
        EXPECT_EQ(sound.playCount() - before, 1) << "the first plays at game time 0";
        EXPECT_EQ(haptics.pulses.size(), 1u) << "the first pulses at game time 0";
      }
      fresh.Step();
    }
    EXPECT_EQ(sound.playCount() - before, row.sounds);
    EXPECT_EQ(haptics.pulses.size(), static_cast<std::size_t>(row.pulses));
  }
}

// The burst of 15 particles does not depend on who popped, only the sound and haptic do.
TEST_F(EffectTest, PopGivesFeedbackOnlyForThePlayer) {
  effect->Pop(EffectType::Mushroom, {0, 0, 4}, false);
  EXPECT_EQ(effect->popSound->playCount(), 0);
  EXPECT_TRUE(haptics.pulses.empty());
  EXPECT_EQ(effect->mushroom->particleCount(), 15);
  EXPECT_EQ(effect->mushroom->particles().back().position, Vec3(0, 0, 4));

  // No time has passed since the silent pop, yet this one sounds: a pop by someone else does not
  // start the throttle. The two bursts land in berry, 2 x 15 = 30.
  effect->Pop(EffectType::None, {}, true);
  effect->Pop(EffectType::None, {}, true);
  EXPECT_EQ(effect->popSound->playCount(), 1) << "pop sounds are throttled";
  EXPECT_EQ(haptics.pulses.size(), 1u);
  EXPECT_EQ(effect->berry->particleCount(), 30) << "bursts are not";
}

// Hit passes its size on as a uniform scale. Hatch reuses the same system, so it moves it to the
// new point, and gives a Medium pulse instead of a Light one.
TEST_F(EffectTest, HitAndHatchPlayTheHitSystemAtThePoint) {
  effect->Hit({1, 2, 3}, 2.5f, false);
  EXPECT_EQ(effect->stackSound->playCount(), 0);
  EXPECT_TRUE(haptics.pulses.empty());
  ParticleSystem& hit = *effect->hit;
  EXPECT_TRUE(hit.isPlaying());
  EXPECT_EQ(hit.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(hit.transform().localScale(), Vec3(2.5f));

  effect->Hit({}, 1.f, true);
  EXPECT_EQ(effect->stackSound->playCount(), 1);
  EXPECT_EQ(haptics.pulses, (Pulses{HapticPulse::Light}));

  // Without this wait the pulse from the Hit above would still block the one from Hatch.
  rt.StepFrames(6);
  effect->Hatch({0, 1, 0});
  EXPECT_EQ(haptics.pulses.back(), HapticPulse::Medium);
  EXPECT_EQ(hit.transform().position(), Vec3(0, 1, 0));

  effect->ObstacleAppearing({7, 0, 7});
  EXPECT_TRUE(effect->rays->isPlaying());
  EXPECT_EQ(effect->rays->transform().position(), Vec3(7, 0, 7));
}

TEST_F(EffectTest, InterfaceSoundsObeyTheSoundSetting) {
  const struct {
    void (*feedback)(Effect&);
    Ref<AudioSource> Effect::*sound;
    const char* name;
  } rows[] = {
      {[](Effect& e) { e.Click(); }, &Effect::clickSound, "Click"},
      {[](Effect& e) { e.NoMoney(); }, &Effect::noMoneySound, "NoMoney"},
      {[](Effect& e) { e.Collect(); }, &Effect::popSound, "Collect"},
      {[](Effect& e) { e.Money(); }, &Effect::moneySound, "Money"},
  };
  // The silent pass comes first and no time passes between the two. Money must therefore leave its
  // throttle untouched while sound is off, or it would stay silent in the second pass.
  for (bool sound : {false, true}) {
    Data::SetSound(sound);
    for (const auto& row : rows) {
      AudioSource& source = *(effect->*row.sound);
      const int before = source.playCount();
      row.feedback(*effect);
      EXPECT_EQ(source.playCount() - before, sound ? 1 : 0) << row.name;
    }
  }
  EXPECT_FALSE(effect->failSound->isPlaying());
}

TEST_F(EffectTest, GlowFlashesAndRestsOnTheSideOfTheRenderers) {
  std::vector<Ref<MeshRenderer>> models;
  for (int i = 0; i < 2; ++i)
    models.emplace_back(GameObject::Create("Model")->AddComponent<MeshRenderer>());
  auto glows = [&] {
    std::vector<float> values;
    for (const auto& m : models) values.push_back(m->glow());
    return values;
  };
  using Glows = std::vector<float>;

  effect->SetGlow(models, true);
  EXPECT_EQ(glows(), (Glows{-0.15f, -0.15f}));
  effect->Glow(models, true, 0.15f);
  EXPECT_EQ(glows(), (Glows{0.4f, 0.4f}));
  rt.StepFrames(8);  // 0.133 s
  EXPECT_EQ(glows(), (Glows{0.4f, 0.4f}));
  // Ten frames are 0.167 s, past the 0.15 s flash, so the glow is back at its resting value.
  rt.StepFrames(2);
  EXPECT_EQ(glows(), (Glows{-0.15f, -0.15f}));

  effect->Glow(models, false, 0.15f);
  EXPECT_EQ(glows(), (Glows{0.5f, 0.5f}));
  rt.StepFrames(5);
  effect->Glow(models, false, 0.15f);  // during the first flash
  // The reference in the list becomes null while two flashes are pending, and ending them must
  // skip it. The glows helper dereferences every entry, so from here on only the first model is
  // read.
  Destroy(&models[1]->gameObject());
  rt.StepFrames(20);
  EXPECT_EQ(models[0]->glow(), 0.f) << "ends off";
  effect->SetGlow(models, false);
  EXPECT_EQ(models[0]->glow(), 0.f);
}

// The base pitches are read from the sources as the effect wakes, so they equal the 1.25 set on
// the template.
TEST_F(EffectTest, CapturesPitchesOnCreationAndIsTheActiveOne) {
  EXPECT_EQ(Effect::active(), effect);
  EXPECT_FLOAT_EQ(effect->moneyPitch, 1.25f);
  EXPECT_FLOAT_EQ(effect->popPitch, 1.25f);
  EXPECT_FLOAT_EQ(effect->moneySound->pitch, 1.25f);
}

// All references are null here. The calls share one frame, so the click takes the single haptic
// and the later ones, including the Medium of Hatch, are throttled.
TEST_F(EffectTest, MissingSystemsAndSoundsAreSkipped) {
  GameObject* bare = GameObject::Create("Bare");
  Effect* empty = bare->AddComponent<Effect>();
  empty->Click();
  empty->Pop(EffectType::Berry, {}, true);
  empty->Hit({}, 1.f, true);
  empty->Hatch({});
  empty->ObstacleAppearing({});
  empty->Collect();
  EXPECT_EQ(haptics.pulses, (Pulses{HapticPulse::Light})) << "the haptic still plays";
}

}  // namespace
}  // namespace hatch
