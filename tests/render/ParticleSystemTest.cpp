/*
 * Drives a particle system through a runtime's frames and checks emission, the particle cap,
 * lifetimes, playback, gravity and waking. The fixture hands over a stopped system with a zero
 * rate, so particles come only from what a test asks for. Emit and the burst of Play add particles
 * at once, while rate emission, ageing and movement need the runtime to step.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

class Particles : public ::testing::Test {
 protected:
  Runtime rt;
  GameObject& object = *GameObject::Create("sparks");
  // Make uses `object`, which in turn needs the runtime, so these three members must keep their
  // order.
  ParticleSystem& system = Make();

  ParticleSystem& Make() {
    auto& s = *object.AddComponent<ParticleSystem>();
    s.Stop();  // the tests start what they need
    s.emissionRate = 0.f;
    return s;
  }
};

TEST_F(Particles, EmitAddsToLiveParticlesAtTheCurrentPosition) {
  system.radius = 0.5f;
  object.transform().SetPosition({1.f, 2.f, 3.f});
  system.Emit(10);
  object.transform().SetPosition({-20.f, 0.f, 0.f});
  system.Emit(5);
  ASSERT_EQ(system.particleCount(), 15);
  for (int i = 0; i < 15; ++i) {
    // New particles go after the live ones, so indices 0 to 9 belong to the first position.
    const Vec3 at = i < 10 ? Vec3(1.f, 2.f, 3.f) : Vec3(-20.f, 0.f, 0.f);
    EXPECT_LE(glm::distance(system.particles()[i].position, at), 0.5f + 1e-5f);
  }
  // Emitted particles stay in the world where they were born.
  rt.Step();
  // The emitter is now about 21 units away, so a particle that followed it would fail, while one
  // frame's own motion fits in the margin.
  EXPECT_LT(glm::distance(system.particles()[0].position, Vec3(1.f, 2.f, 3.f)), 1.f);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  system.startLifetime = 0.5f;
  system.Emit(8);
  rt.Advance(0.45f);
  EXPECT_EQ(system.particleCount(), 8);
  rt.Advance(0.1f);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, MaxParticlesCapsEmission) {
  system.maxParticles = 20;
  system.Emit(15);
  // Only 5 of these 15 fit under the cap.
  system.Emit(15);
  EXPECT_EQ(system.particleCount(), 20);
  system.emissionRate = 1000.f;
  system.Play();
  rt.Step();
  EXPECT_EQ(system.particleCount(), 20);
}

TEST_F(Particles, LoopingEmitsAtTheRateUntilStopped) {
  // Outlasts the 1.5 seconds stepped here, so no death disturbs the count.
  system.startLifetime = 10.f;
  system.emissionRate = 30.f;
  system.Play();
  rt.Advance(1.f);
  EXPECT_NEAR(system.particleCount(), 30, 1);
  system.Stop();
  rt.Advance(0.5f);
  EXPECT_NEAR(system.particleCount(), 30, 1);  // stopping keeps the live ones
  system.Stop(true);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, AOneShotBurstsThenEmitsForItsDurationOnly) {
  system.loop = false;
  system.duration = 0.5f;
  system.burstCount = 12;
  system.emissionRate = 20.f;
  system.startLifetime = 10.f;
  system.Play();
  EXPECT_EQ(system.particleCount(), 12);
  system.Play();  // already playing: no second burst
  EXPECT_EQ(system.particleCount(), 12);
  rt.Advance(1.f);
  EXPECT_FALSE(system.isPlaying());
  // The burst gives 12 and 0.5 s at 20 a second gives 10; the second half of the advance adds
  // nothing.
  EXPECT_NEAR(system.particleCount(), 12 + 10, 1);
  const int before = system.particleCount();
  system.Play();  // a finished one-shot plays again
  EXPECT_EQ(system.particleCount(), before + 12);
}

TEST_F(Particles, GravityPullsParticlesDownOnScaledTime) {
  system.startSpeed = 0.f;
  system.gravity = 1.f;
  system.startLifetime = 5.f;
  system.Emit(1);
  rt.Advance(1.f);
  // Stepped integration lands within a frame's fall of ½·g·t².
  EXPECT_NEAR(system.particles()[0].position.y, -0.5f * 9.81f, 0.2f);
  Time::SetTimeScale(0.f);
  const float y = system.particles()[0].position.y;
  rt.Advance(1.f);
  EXPECT_EQ(system.particles()[0].position.y, y);
  Time::SetTimeScale(1.f);
}

TEST_F(Particles, PlayOnAwakeStartsWhenTheObjectWakes) {
  GameObject& other = *GameObject::Create("other");
  // Deactivated before the component is added, because on an active object it would wake, and
  // start playing, before burstCount is set.
  other.SetActive(false);
  auto& s = *other.AddComponent<ParticleSystem>();
  s.burstCount = 3;
  EXPECT_FALSE(s.isPlaying());
  other.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.particleCount(), 3);
}

}  // namespace
}  // namespace hatch
