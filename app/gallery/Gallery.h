#pragma once
// `Gallery`: the developer view of every creature kind at every stage. One row per kind,
// one creature per stage along it, each built the way the game builds bodies (Initialize,
// then StartEvolve of its stage) and walking in circles around its spot on the floor, its
// level badge above it. The camera rig is pulled back over the whole grid.
//
//   hatchling --gallery --screenshot docs/gallery.png
#include <vector>

#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class Gallery : public Component {
  HATCH_COMPONENT(Gallery, Component)

 public:
  Ref<Character> characterTemplate;
  std::vector<Ref<Creature>> creatures;       // the kinds, one row each
  std::vector<int> levels{3, 8, 15, 26, 38};  // badge level by stage; bigger stages grow
  Vec2 spacing{6.f, 6.f};                     // between stages (x) and between kinds (z)
  float radius = 1.2f;                        // of each walking circle
  float pace = 2.f;                           // walking speed, units per second
  Ref<Transform> viewTarget;                  // the camera rig looks here
  float viewFactor = 6.f;                     // how far the camera pulls back

  void Start() override;
  void Update() override;

 private:
  struct Walker {
    Ref<Character> character;
    Vec3 centre;
  };
  std::vector<Walker> walkers_;
};

// Swaps the playground of the loaded scene for the gallery template ("gallery/gallery").
// False (logged) when the template is missing.
bool ShowGallery();

}  // namespace hatch
