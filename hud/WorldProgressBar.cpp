/*
 * Fills the strip from the stored world counter and the game's list of world templates. The
 * counter is wrapped to a list index, the list is searched forward for the next different biome,
 * and the distance to that biome decides which stage dot is current. The result is a snapshot:
 * nothing here watches the counter, so SetProgress has to run again after it changes.
 */
#include "hud/WorldProgressBar.h"

#include <array>

#include "core/Data.h"
#include "core/Game.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "world/World.h"

namespace hatch {

// The AssetName::Sprite tag on the icon strings is what lets CheckAssetNames look them up among
// the atlas sprites.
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

namespace {
// Worlds are played in template order, over and over.
int TemplateCount() {
  const Game* game = Game::active();
  return game ? static_cast<int>(game->worldTemplates.size()) : 0;
}
// Into 0..n-1, for a counter the debug panel may have set below zero too.
int Wrap(int i, int n) {
  // The remainder takes the sign of i: -1 % 5 is -1, and adding 5 gives 4. The second modulo
  // brings results that were not negative back below n.
  return (i % n + n) % n;
}
}  // namespace

int WorldProgressBar::worldIndex() const {
  const int n = TemplateCount();
  // 0 also stands for an empty list, so callers check the count before using it as an index.
  return n > 0 ? Wrap(Data::world(), n) : 0;
}

const std::string& WorldProgressBar::Icon(WorldBiom biom) const {
  switch (biom) {
    case WorldBiom::Field:
      return field;
    case WorldBiom::Desert:
      return desert;
    case WorldBiom::Steppe:
      return steppe;
    case WorldBiom::Jungle:
      return jungle;
    case WorldBiom::Swamp:
      return swamp;
  }
  return defaultIcon;
}

void WorldProgressBar::SetProgress() {
  Game* game = Game::active();
  const int n = TemplateCount();
  if (n == 0) return;
  const std::vector<Ref<World>>& templates = game->worldTemplates;
  const int w = worldIndex();
  if (!templates[w]) return;
  const WorldBiom current = templates[w]->biom;
  if (currentBiomIcon) currentBiomIcon->sprite = Icon(current);

  // The first template on from this one dressed otherwise; one lap at most, so a list of a
  // single biome ends on this world itself.
  int a = w;
  for (int k = 1; k < n; ++k) {
    const int i = (w + k) % n;
    if (templates[i] && templates[i]->biom != current) {
      a = i;
      break;
    }
  }
  if (nextBiomIcon) nextBiomIcon->sprite = Icon(templates[a]->biom);
  if (nextBiomBack) nextBiomBack->color = nextStage;

  const int s = Data::world();
  // The pattern of a biome's first world, kept when the next biome is three or more templates on
  // or there is none. With three templates of one biome and then three of another, counter 7 gives
  // w = 1 and a = 3; s + 2 wraps to 3, so the dots become passed, current, next.
  std::array<Color, 3> dots{currentStage, nextStage, nextStage};
  // In a list of one or two templates s + 1 or s + 2 can wrap to w itself; a != w keeps that from
  // counting as a next biome.
  if (a != w && a == Wrap(s + 1, n))
    dots = {passedStage, passedStage, currentStage};
  else if (a != w && a == Wrap(s + 2, n))
    dots = {passedStage, currentStage, nextStage};
  for (std::size_t i = 0; i < biomStages.size() && i < dots.size(); ++i)
    if (biomStages[i]) biomStages[i]->color = dots[i];

  CreatureButton* next = game->creatures ? game->creatures->GetNext() : nullptr;
  if (next) {
    if (nextCreatureIcon) nextCreatureIcon->sprite = next->iconStart();
  } else if (nextCreature) {
    nextCreature->gameObject().SetActive(false);
  }
}

}  // namespace hatch
