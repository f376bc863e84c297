/*
 * Emits, ages and moves particles on the CPU, in one vector that others read through particles().
 * Play resets the clock and fires the burst; each Update then runs Simulate, which handles the
 * live particles first and adds new ones after. Stop ends only the emission, so live particles
 * still move and expire in later steps. Emit also works without a play.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderRegistry.h"
#include "platform/time/Time.h"

namespace hatch {

HATCH_REGISTER(ParticleSystem, [](auto& f) {
  f("startLifetime", &ParticleSystem::startLifetime);
  f("startSpeed", &ParticleSystem::startSpeed);
  f("startSize", &ParticleSystem::startSize);
  f("startColor", &ParticleSystem::startColor);
  f("gravity", &ParticleSystem::gravity);
  f("emissionRate", &ParticleSystem::emissionRate);
  f("burstCount", &ParticleSystem::burstCount);
  f("duration", &ParticleSystem::duration);
  f("maxParticles", &ParticleSystem::maxParticles);
  f("loop", &ParticleSystem::loop);
  f("playOnAwake", &ParticleSystem::playOnAwake);
  f("radius", &ParticleSystem::radius);
})

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  // Every particle it may hold, so a burst in play allocates nothing.
  particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  JoinRenderList(&RenderRegistry::particleSystems, this);
}

void ParticleSystem::OnDisable() {
  LeaveRenderList(&RenderRegistry::particleSystems, this);
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  // A looping system stays playing, so firing its burst again through Play needs a Stop first.
  if (playing_) return;
  playing_ = true;
  playTime_ = 0.f;
  emitDebt_ = 0.f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // What does not fit is dropped, not kept for later: with 990 live of 1000, a count of 50 adds
  // 10.
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  const Vec3 origin = transform().position();
  const Vec3 scale = transform().lossyScale();
  // An uneven scale counts by its largest axis: (1, 2, -3) gives 3.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  for (int i = 0; i < count; ++i) {
    const Vec3 direction = random_.OnUnitSphere();
    Particle p;
    p.position = origin + direction * (radius * s * random_.Value());
    p.velocity = direction * startSpeed;
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.size = startSize * s;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  const Vec3 fall(0.f, -kGravity * gravity * dt, 0.f);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and `i` stays put so that it gets its own turn; the order
      // of particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  // A play that does not loop emits only for the part of this step inside its duration.
  float emitting = dt;
  if (!loop) emitting = std::clamp(duration - playTime_, 0.f, dt);
  playTime_ += dt;
  // Fractions carry over between steps: a rate of 10 at 0.016 s adds 0.16 a step, so the seventh
  // step reaches 1.12, emits one and keeps 0.12.
  emitDebt_ += emissionRate * emitting;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  if (!loop && playTime_ >= duration) playing_ = false;
}

}  // namespace hatch
