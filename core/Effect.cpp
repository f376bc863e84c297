/*
 * Answers game events with particle bursts, sounds, haptic pulses and a brief glow on meshes. The
 * event methods mostly pick which feedback fits and hand it to a few private helpers, and those
 * check the stored settings, device support, throttles and missing references, so callers need no
 * checks. Throttled feedback shares one pattern: a field holds the game time that must be passed,
 * and it moves on only when something really plays. A glow spans two steps, since Glow lights and
 * queues the renderers and a delayed GlowOff rests them.
 */
#include "core/Effect.h"

#include <cstddef>
#include <iterator>

#include "core/Data.h"
#include "platform/device/Device.h"
#include "platform/time/Time.h"

namespace hatch {

// Lists only the particle and audio references. Throttle times, pitches and glow blocks are left
// out and start from their initialisers in the class.
HATCH_REGISTER(Effect, [](auto& f) {
  f("hit", &Effect::hit);
  f("branch", &Effect::branch);
  f("bark", &Effect::bark);
  f("leaf", &Effect::leaf);
  f("needle", &Effect::needle);
  f("stone", &Effect::stone);
  f("cactus", &Effect::cactus);
  f("berry", &Effect::berry);
  f("mushroom", &Effect::mushroom);
  f("amanita", &Effect::amanita);
  f("cactusFruit", &Effect::cactusFruit);
  f("grass", &Effect::grass);
  f("larva", &Effect::larva);
  f("rays", &Effect::rays);
  f("desertBranch", &Effect::desertBranch);
  f("desertStone", &Effect::desertStone);
  f("scarab", &Effect::scarab);
  f("aloeDrop", &Effect::aloeDrop);
  f("aloeBush", &Effect::aloeBush);
  f("lianaDrop", &Effect::lianaDrop);
  f("lianaLeafs", &Effect::lianaLeafs);
  f("desertGrass", &Effect::desertGrass);
  f("lianaBarks", &Effect::lianaBarks);
  f("bananaDrop", &Effect::bananaDrop);
  f("palmBarks", &Effect::palmBarks);
  f("palmLeafs", &Effect::palmLeafs);
  f("rafflesiaDrops", &Effect::rafflesiaDrops);
  f("cockroachDrops", &Effect::cockroachDrops);
  f("statue", &Effect::statue);
  f("jungleLiana", &Effect::jungleLiana);
  f("swampMushroom", &Effect::swampMushroom);
  f("swampStone", &Effect::swampStone);
  f("snail", &Effect::snail);
  f("swampStump", &Effect::swampStump);
  f("reed", &Effect::reed);
  f("spider", &Effect::spider);
  f("gingerbread", &Effect::gingerbread);
  f("candy", &Effect::candy);
  f("xmasBarks", &Effect::xmasBarks);
  f("xmasNeedle", &Effect::xmasNeedle);
  f("xmasSnow", &Effect::xmasSnow);
  f("boost", &Effect::boost);
  f("clickSound", &Effect::clickSound);
  f("moneySound", &Effect::moneySound);
  f("noMoneySound", &Effect::noMoneySound);
  f("failSound", &Effect::failSound);
  f("stackSound", &Effect::stackSound);
  f("popSound", &Effect::popSound);
})

namespace {

constexpr int kPopCount = 15;

// Whether game time `now` is past `last`. Sums of frame times land a hair either side of
// a wait that is a whole number of frames; that close counts as reaching it, and reaching
// it is not passing it.
bool Passed(float now, float last) {
  constexpr float kRounding = 1e-4f;
  // With a wait of 1/15 s set at time 1, `last` is about 1.0667. At 60 frames a second the fourth
  // frame after lands on that value and is refused, and the fifth, at about 1.0833, passes.
  return now > last + kRounding;
}

// The burst system of each EffectType, by value. None bursts berries.
using BurstMember = Ref<ParticleSystem> Effect::*;
// Position is the enum value, so the order must follow EffectType exactly. Entries are pointers to
// members, not systems, so one constant table serves every Effect.
constexpr BurstMember kBursts[] = {
    &Effect::berry,           // 0
    &Effect::branch,          // 1
    &Effect::bark,            // 2
    &Effect::leaf,            // 3
    &Effect::needle,          // 4
    &Effect::stone,           // 5
    &Effect::cactus,          // 6
    &Effect::berry,           // 7
    &Effect::mushroom,        // 8
    &Effect::amanita,         // 9
    &Effect::cactusFruit,     // 10
    &Effect::grass,           // 11
    &Effect::larva,           // 12
    &Effect::desertBranch,    // 13
    &Effect::desertStone,     // 14
    &Effect::scarab,          // 15
    &Effect::aloeDrop,        // 16
    &Effect::aloeBush,        // 17
    &Effect::lianaDrop,       // 18
    &Effect::lianaLeafs,      // 19
    &Effect::desertGrass,     // 20
    &Effect::lianaBarks,      // 21
    &Effect::bananaDrop,      // 22
    &Effect::palmBarks,       // 23
    &Effect::palmLeafs,       // 24
    &Effect::rafflesiaDrops,  // 25
    &Effect::cockroachDrops,  // 26
    &Effect::statue,          // 27
    &Effect::jungleLiana,     // 28
    &Effect::swampMushroom,   // 29
    &Effect::swampStone,      // 30
    &Effect::snail,           // 31
    &Effect::swampStump,      // 32
    &Effect::reed,            // 33
    &Effect::spider,          // 34
    &Effect::gingerbread,     // 35
    &Effect::candy,           // 36
    &Effect::xmasBarks,       // 37
    &Effect::xmasNeedle,      // 38
    &Effect::xmasSnow,        // 39
    &Effect::boost,           // 40
};
// Boost is 40, so 41 entries are required. This checks the length only, not the order, and a value
// added after Boost has to be named here instead.
static_assert(std::size(kBursts) == static_cast<std::size_t>(EffectType::Boost) + 1);

}  // namespace

Effect* Effect::active() {
  static Ref<Effect> cached;
  // A failed search is not remembered: while the scene has no Effect, each call searches again.
  if (!cached) cached = FindObjectOfType<Effect>();
  return cached.get();
}

MaterialPropertyBlock Effect::GlowBlock(float value) {
  MaterialPropertyBlock block;
  block.SetFloat("_Glow", value);
  return block;
}

void Effect::Awake() {
  if (moneySound) moneyPitch = moneySound->pitch;
  if (popSound) popPitch = popSound->pitch;
}

void Effect::Click() {
  Vibro(HapticPulse::Light);
  Sound(clickSound);
}

void Effect::Hatch(const Vec3& point) {
  // Comes before the check on `hit`, so the pulse does not depend on the particle system being
  // there.
  Vibro(HapticPulse::Medium);
  if (!hit) return;
  hit->transform().SetPosition(point);
  hit->Play();
}

void Effect::Money() {
  Vibro(HapticPulse::Light);
  // The sound and the pulse have separate throttles. Called every frame at 60 Hz, the pulse comes
  // on every fourth frame and the sound on every fifth.
  Sound(moneySound, lastMoney, moneyTime);
}

void Effect::NoMoney() {
  Vibro(HapticPulse::Light);
  Sound(noMoneySound);
}

void Effect::Pop(EffectType type, const Vec3& point, bool isPlayer) {
  if (isPlayer) {
    Vibro(HapticPulse::Light);
    Sound(popSound, lastPop, popTime);
  }
  Show(type, point, kPopCount);
}

void Effect::Hit(const Vec3& point, float scale, bool isPlayer) {
  if (isPlayer) {
    Vibro(HapticPulse::Light);
    Sound(stackSound);
  }
  if (!hit) return;
  hit->transform().SetPosition(point);
  hit->transform().SetLocalScale(Vec3(scale));
  hit->Play();
}

void Effect::TakeHit(EffectType type, const Vec3& point, int count, bool isPlayer) {
  Show(type, point, count, isPlayer);
}

void Effect::Kill(EffectType type, const Vec3& point, int count, bool isPlayer) {
  Show(type, point, count, isPlayer);
}

void Effect::Collect() {
  Vibro(HapticPulse::Light);
  // The unthrottled overload: it plays even within popTime of a Pop, and leaves lastPop alone, so
  // it does not delay the next Pop's sound.
  Sound(popSound);
}

void Effect::ObstacleAppearing(const Vec3& point) {
  if (!rays) return;
  rays->transform().SetPosition(point);
  rays->Play();
}

void Effect::Glow(std::span<const Ref<MeshRenderer>> renderers, bool isEnemy, float duration) {
  Apply(renderers, isEnemy ? enemyGlowOn : glowOn);
  // Numbers this call so that its timer rests only its own entries and leaves those of other
  // pending flashes queued.
  const std::uint32_t flash = ++flashes_;
  // The renderers are copied because the span only borrows the caller's storage, which may be gone
  // when the timer fires.
  for (const Ref<MeshRenderer>& renderer : renderers) lit_.push_back({renderer, flash, isEnemy});
  Invoke("GlowOff", duration, [this, flash] { GlowOff(flash); });
}

void Effect::SetGlow(std::span<const Ref<MeshRenderer>> renderers, bool isEnemy) {
  // Does not touch lit_, so a flash still pending on these renderers rests them again when its
  // timer fires.
  Apply(renderers, RestingGlow(isEnemy));
}

void Effect::Show(EffectType type, const Vec3& point, int count, bool /*isPlayer*/) {
  ParticleSystem* system = SystemOf(type);
  if (!system) return;
  system->transform().SetPosition(point);
  system->Emit(count);
}

ParticleSystem* Effect::SystemOf(EffectType type) const {
  // A negative value turns into a huge index, so the single upper bound below catches bad values
  // on both sides: 12 gives `larva`, 41 or -1 gives `berry`.
  const auto index = static_cast<std::size_t>(type);
  // Values outside the enum (bad data) burst berries too.
  const BurstMember member = index < std::size(kBursts) ? kBursts[index] : &Effect::berry;
  return (this->*member).get();
}

void Effect::Vibro(HapticPulse kind) {
  if (!Data::vibro()) return;
  Haptics& haptics = *Device::Current().haptics;
  if (!haptics.IsSupported()) return;
  const float now = Time::time();
  // Light and Medium share one throttle, so a Medium pulse asked for just after a Light one is
  // dropped, not delayed.
  if (!Passed(now, lastVibro)) return;
  if (kind == HapticPulse::Light)
    haptics.Light();
  else
    haptics.Medium();
  // Reached only after a real pulse, so a refused request never lengthens the wait.
  lastVibro = now + vibroTime;
}

void Effect::Sound(const Ref<AudioSource>& source) {
  if (Data::sound() && source) source->Play();
}

void Effect::Sound(const Ref<AudioSource>& source, float& last, float interval) {
  if (!Data::sound() || !source) return;
  const float now = Time::time();
  if (!Passed(now, last)) return;
  source->Play();
  // `last` is the caller's own field, such as lastPop, so each throttled sound waits
  // independently.
  last = now + interval;
}

const MaterialPropertyBlock& Effect::RestingGlow(bool isEnemy) const {
  return isEnemy ? enemyGlowOff : glowOff;
}

void Effect::Apply(std::span<const Ref<MeshRenderer>> renderers,
                   const MaterialPropertyBlock& block) {
  for (const Ref<MeshRenderer>& renderer : renderers)
    if (renderer) renderer->SetPropertyBlock(block);
}

void Effect::GlowOff(std::uint32_t flash) {
  // Rests and removes in one pass, which works because the predicate runs exactly once per entry.
  // A renderer that is gone is skipped, but its entry is still removed.
  std::erase_if(lit_, [&](const Lit& lit) {
    if (lit.flash != flash) return false;
    if (lit.renderer) lit.renderer->SetPropertyBlock(RestingGlow(lit.isEnemy));
    return true;
  });
}

}  // namespace hatch
