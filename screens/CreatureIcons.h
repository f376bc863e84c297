#pragma once
// `CreatureIcons`: the collection's pictures drawn from the creatures' own bodies. At start-up
// it builds each slot's creature at every stage it can reach, a few a frame, far below the
// world, and asks the platform's renderer for a picture of it (IconRequests); each picture replaces
// the slot's placeholder for that stage, so a new organ shows in the collection at once. Where
// nothing renders (headless) the slots keep the placeholders set in the scene. Posing leaves the
// game as it was (its random source, its pool), so a run plays alike in a window and headless.
//
//   {"type": "CreatureIcons", "fields": {"body": "@creatures/character"}}  // beside Creatures
#include <string>
#include <vector>

#include "platform/device/Random.h"
#include "platform/math/Types.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class Character;
class CreatureButton;

class CreatureIcons : public Behaviour {
  HATCH_COMPONENT(CreatureIcons, Behaviour)

 public:
  Ref<Character> body;           // the character that wears each creature
  Vec3 away{0.f, -5000.f, 0.f};  // where the bodies stand, out of every other view
  float spacing = 100.f;         // between bodies, downwards
  Vec3 view{1.f, 0.55f, 0.9f};   // from the body towards the camera
  float fieldOfView = 30.f;      // degrees
  float margin = 0.95f;          // of the longest half side: bodies are seen slantwise, so shorter

  // The sprite name of a creature's picture at a stage.
  static std::string SpriteName(const std::string& id, int stage);

  void Start() override;
  // A few pictures a frame: each costs the renderer a draw of the scene.
  void Update() override;

 private:
  struct Wanted {
    Ref<CreatureButton> slot;
    int stage = 0;
  };
  void Request(CreatureButton& slot, int stage, int order);
  // Every slot's look and the upgrade screen's entry once a picture has arrived.
  static void Refresh();
  std::vector<Wanted> wanted_;
  size_t next_ = 0;
  Random poseRandom_{1};  // the posed bodies' choices, never the game's
};

}  // namespace hatch
