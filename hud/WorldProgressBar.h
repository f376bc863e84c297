#pragma once
// `WorldProgressBar`: the biome strip at the top of the upgrade screen: the current biome's
// icon, three stage dots for the worlds of this biome, the next biome's icon, and the next
// creature to unlock.
//
//   upgrade->globalProgress->SetProgress();  // each time the upgrade screen shows
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/WorldBiom.h"

namespace hatch {

class WorldProgressBar : public Component {
  HATCH_COMPONENT(WorldProgressBar, Component)

 public:
  Ref<RectTransform> nextCreature;  // the next-creature box
  Ref<Image> currentBiomIcon;
  Ref<Image> nextCreatureIcon;
  Ref<Image> nextBiomBack;
  Ref<Image> nextBiomIcon;
  std::vector<Ref<Image>> biomStages;  // the three stage dots
  Color passedStage{1, 1, 1, 1}, currentStage{1, 1, 1, 1}, nextStage{1, 1, 1, 1};
  // Sprite names of the biome icons, one per WorldBiom value, and for any other value.
  std::string field, desert, steppe, jungle, swamp, defaultIcon;

  // The stored world counter modulo the number of world templates.
  int worldIndex() const;
  // Icons and dots for the stored world, and the next creature's icon (the box is switched
  // off when no creature is next). When every world template has the same biome, the next
  // biome shown is the current one and the dots read as the biome's first world.
  void SetProgress();

 private:
  const std::string& Icon(WorldBiom biom) const;
};

}  // namespace hatch
