#pragma once
// `MagnetDetect`: the magnet on the player's body. While it runs, items of its kinds that come
// within its reach break as if bitten to death and their food flies to the owner; a label
// counts the seconds down ("00:30" … "00:01", off at the next tick). It stops when the time
// is up, when the owner dies and when the boss fight starts; it pauses while the owner is
// frozen. A second magnet while one runs restarts the countdown from its own duration.
//
//   magnet->Activate(30);
//   magnet->Pause(true);  // the owner froze: the countdown holds
#include <string>

#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "platform/time/Behaviour.h"
#include "world/ItemType.h"

namespace hatch {

class Character;

class MagnetDetect : public Behaviour {
  HATCH_COMPONENT(MagnetDetect, Behaviour)

 public:
  Ref<Collider> coll;               // the reach; on only while the magnet runs
  ItemType types = ItemType::None;  // kinds of item it takes
  Ref<Character> owner;
  Ref<WorldText> timer;  // the time left
  Ref<ParticleSystem> particles;
  int duration = 0;  // seconds left

  // "mm:ss" of a number of seconds.
  static std::string FormatTime(int seconds);

  void Activate(int seconds);
  void Deactivate();
  void Pause(bool pause);
  // One tick of the countdown: shows the time left and takes a second off.
  void UpdateTimer();

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // The countdown's ticks: one now, then one every second.
  void StartTicks();
};

}  // namespace hatch
