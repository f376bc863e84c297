#include "hud/WorldProgressBar.h"

namespace hatch {

HATCH_REGISTER(WorldProgressBar, [](auto& f) {
  f("nextCreature", &WorldProgressBar::nextCreature)("currentBiomIcon",
                                                     &WorldProgressBar::currentBiomIcon)(
      "nextCreatureIcon", &WorldProgressBar::nextCreatureIcon)("nextBiomBack",
                                                               &WorldProgressBar::nextBiomBack)(
      "nextBiomIcon", &WorldProgressBar::nextBiomIcon)("biomStages", &WorldProgressBar::biomStages)(
      "passedStage", &WorldProgressBar::passedStage)(
      "currentStage", &WorldProgressBar::currentStage)("nextStage", &WorldProgressBar::nextStage)(
      "field", &WorldProgressBar::field, AssetName::Sprite)(
      "desert", &WorldProgressBar::desert, AssetName::Sprite)("steppe", &WorldProgressBar::steppe,
                                                              AssetName::Sprite)(
      "jungle", &WorldProgressBar::jungle, AssetName::Sprite)("swamp", &WorldProgressBar::swamp,
                                                              AssetName::Sprite)(
      "defaultIcon", &WorldProgressBar::defaultIcon, AssetName::Sprite);
})

}  // namespace hatch
