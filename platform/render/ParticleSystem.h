#pragma once
#include <vector>

#include "platform/device/Random.h"
#include "platform/math/Types.h"
#include "platform/time/Behaviour.h"

namespace hatch {

// A CPU particle system: particles live in the component (headless runs see them) and the
// desktop renderer draws them as camera-facing quads. Particles live in world space, so
// moving the system to the next burst point leaves the earlier burst where it was.
class ParticleSystem : public Behaviour {
  HATCH_COMPONENT(ParticleSystem, Behaviour)

 public:
  struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    Color color{1.f};
  };

  float startLifetime = 1.f;  // seconds
  float startSpeed = 5.f;     // units per second, outwards in a random direction
  float startSize = 1.f;      // world units, times the transform's scale
  Color startColor{1.f};
  float gravity = 0.f;        // times the standard gravity, 9.81 downwards
  float emissionRate = 10.f;  // particles per second while playing
  int burstCount = 0;         // particles emitted at once when a play begins
  float duration = 1.f;       // seconds of emission of a play that does not loop
  int maxParticles = 1000;
  bool loop = true;
  bool playOnAwake = true;
  float radius = 0.f;  // of the spawn sphere around the position, times the scale

  // Starts emitting; nothing while already playing.
  void Play();
  // Stops emitting; the live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  bool isPlaying() const { return playing_; }
  // Adds `count` particles at the transform's position now, on top of the live ones.
  void Emit(int count);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Ages, moves and emits over `dt` seconds; Update runs it on the scaled frame time.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0.f;
  float emitDebt_ = 0.f;
  // Its own generator: bursts must not shift the game's seeded sequence.
  Random random_{0x5eed};
};

}  // namespace hatch
