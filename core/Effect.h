#pragma once
// `Effect`: the one place that turns game events into feedback. Particle bursts of the
// right material at a point, short sounds with throttles so rapid repeats do not stack,
// haptic taps, and a glow flash on meshes that are hit.
//
// Sounds obey the stored "Sound" setting, haptics the stored "Vibro" setting and the
// device's support. Throttles and glow waits run on game time. A missing particle system
// or sound (not authored) skips that part of the feedback.
//
//   Effect::active()->Pop(EffectType::Berry, food->transform().position(), true);
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "core/EffectType.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Haptics.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class Effect : public Behaviour {
  HATCH_COMPONENT(Effect, Behaviour)

 public:
  // The scene's active Effect, found on first use and again whenever the cached one is
  // gone. Null when the scene has none.
  static Effect* active();

  // Hit sparks and the hatch burst.
  Ref<ParticleSystem> hit;
  // One burst system per EffectType (see Show).
  Ref<ParticleSystem> branch;
  Ref<ParticleSystem> bark;
  Ref<ParticleSystem> leaf;
  Ref<ParticleSystem> needle;
  Ref<ParticleSystem> stone;
  Ref<ParticleSystem> cactus;
  Ref<ParticleSystem> berry;
  Ref<ParticleSystem> mushroom;
  Ref<ParticleSystem> amanita;
  Ref<ParticleSystem> cactusFruit;
  Ref<ParticleSystem> grass;
  Ref<ParticleSystem> larva;
  // Light rays where an obstacle appears.
  Ref<ParticleSystem> rays;
  Ref<ParticleSystem> desertBranch;
  Ref<ParticleSystem> desertStone;
  Ref<ParticleSystem> scarab;
  Ref<ParticleSystem> aloeDrop;
  Ref<ParticleSystem> aloeBush;
  Ref<ParticleSystem> lianaDrop;
  Ref<ParticleSystem> lianaLeafs;
  Ref<ParticleSystem> desertGrass;
  Ref<ParticleSystem> lianaBarks;
  Ref<ParticleSystem> bananaDrop;
  Ref<ParticleSystem> palmBarks;
  Ref<ParticleSystem> palmLeafs;
  Ref<ParticleSystem> rafflesiaDrops;
  Ref<ParticleSystem> cockroachDrops;
  Ref<ParticleSystem> statue;
  Ref<ParticleSystem> jungleLiana;
  Ref<ParticleSystem> swampMushroom;
  Ref<ParticleSystem> swampStone;
  Ref<ParticleSystem> snail;
  Ref<ParticleSystem> swampStump;
  Ref<ParticleSystem> reed;
  Ref<ParticleSystem> spider;
  Ref<ParticleSystem> gingerbread;
  Ref<ParticleSystem> candy;
  Ref<ParticleSystem> xmasBarks;
  Ref<ParticleSystem> xmasNeedle;
  Ref<ParticleSystem> xmasSnow;
  Ref<ParticleSystem> boost;

  Ref<AudioSource> clickSound;
  Ref<AudioSource> moneySound;
  Ref<AudioSource> noMoneySound;
  Ref<AudioSource> failSound;
  Ref<AudioSource> stackSound;  // bite impact
  Ref<AudioSource> popSound;    // food eaten

  // Game time that must have passed before the next haptic / money sound / pop sound
  // plays; they start in the past, so the first one plays even at time 0.
  static constexpr float kNever = -std::numeric_limits<float>::infinity();
  float lastVibro = kNever;
  static constexpr float vibroTime = 0.05f;
  float moneyPitch = 1.f;  // captured on creation
  float lastMoney = kNever;
  static constexpr float moneyTime = 1.f / 15.f;
  float popPitch = 1.f;  // captured on creation
  float lastPop = kNever;
  static constexpr float popTime = 1.f / 15.f;

  // Per-renderer overrides of "_Glow": lit, resting, and the enemy pair (enemies rest darker).
  // A flash lifts the colour without washing it out: a boss tapped ten times a second stays
  // its own colour.
  MaterialPropertyBlock glowOn = GlowBlock(0.5f);
  MaterialPropertyBlock glowOff = GlowBlock(0.f);
  MaterialPropertyBlock enemyGlowOn = GlowBlock(0.4f);
  MaterialPropertyBlock enemyGlowOff = GlowBlock(-0.15f);

  // Every button press.
  void Click();
  void Hatch(const Vec3& point);
  // Every wallet change and win-screen count; the sound at most every moneyTime.
  void Money();
  // A price that cannot be paid or a reward that cannot be claimed.
  void NoMoney();
  // Food or a boost eaten: feedback for the player only, a 15-particle burst for anyone.
  void Pop(EffectType type, const Vec3& point, bool isPlayer);
  // A bite or magnet pickup: `hit` at `point`, scaled uniformly by `scale`.
  void Hit(const Vec3& point, float scale, bool isPlayer);
  // Bursts of `count`; isPlayer makes no difference to them.
  void TakeHit(EffectType type, const Vec3& point, int count, bool isPlayer);
  void Kill(EffectType type, const Vec3& point, int count, bool isPlayer);
  void Collect();
  void ObstacleAppearing(const Vec3& point);
  // Lights the renderers and puts them back to their side's resting glow after
  // `duration` seconds of game time.
  void Glow(std::span<const Ref<MeshRenderer>> renderers, bool isEnemy, float duration);
  // The resting glow of the renderers' side.
  void SetGlow(std::span<const Ref<MeshRenderer>> renderers, bool isEnemy);

  // Moves the system of `type` to `point` and adds `count` particles to the ones alive.
  // None, Berry and values outside EffectType use `berry`.
  void Show(EffectType type, const Vec3& point, int count, bool isPlayer = false);

  void Awake() override;

 private:
  static MaterialPropertyBlock GlowBlock(float value);
  ParticleSystem* SystemOf(EffectType type) const;
  // A haptic pulse, at most every vibroTime, when the setting and the device allow it.
  void Vibro(HapticPulse kind);
  // Plays `source` when sound is on; with `last`, only once game time has passed it, and then
  // not again for `interval` seconds.
  void Sound(const Ref<AudioSource>& source);
  void Sound(const Ref<AudioSource>& source, float& last, float interval);
  const MaterialPropertyBlock& RestingGlow(bool isEnemy) const;
  static void Apply(std::span<const Ref<MeshRenderer>> renderers,
                    const MaterialPropertyBlock& block);
  // Rests the renderers lit by the Glow call numbered `flash`.
  void GlowOff(std::uint32_t flash);

  // Renderers lit by Glow and waiting for their resting glow; reused, so a flash
  // allocates nothing once the list has grown.
  struct Lit {
    Ref<MeshRenderer> renderer;
    std::uint32_t flash;
    bool isEnemy;
  };
  std::vector<Lit> lit_;
  std::uint32_t flashes_ = 0;
};

}  // namespace hatch
