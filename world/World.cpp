#include "world/World.h"

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "platform/math/Numbers.h"
#include "screens/Upgrade.h"
#include "world/Item.h"
#include "world/Tile.h"

namespace hatch {

HATCH_REGISTER(World, [](auto& f) {
  f("biom", &World::biom)("land", &World::land)("tileCount", &World::tileCount)(
      "centerTemplate", &World::centerTemplate)("tileTemplates", &World::tileTemplates)(
      "items", &World::items)("enemyDifficulty", &World::enemyDifficulty)(
      "enemyDistance", &World::enemyDistance)("enemyTemplate", &World::enemyTemplate)(
      "enemyLevels", &World::enemyLevels)("isBonus", &World::isBonus)(
      "gemTreasureMax", &World::gemTreasureMax)("goldTreasureMax", &World::goldTreasureMax)(
      "levelUpMax", &World::levelUpMax)("magnetMax", &World::magnetMax);
})

namespace {

constexpr int kWaves = 3;

// A track's step; a track that is not there counts as the default step of 1.
int Step(UpgradeType type) {
  const UpgradeButton* button = Upgrade::Active(type);
  return button ? button->addValue : 1;
}

}  // namespace

int World::maxLevel() const {
  return enemyLevels.empty() ? 0 : enemyLevels.back() * 2;
}

int World::level() const {
  return Step(UpgradeType::Level) * (Data::world() + 1);
}

int World::damage() const {
  return Step(UpgradeType::Damage) * (Data::world() + 1);
}

int World::food() const {
  return Step(UpgradeType::Food) * (Data::world() + 1);
}

int World::GetWaveLevel(int index) const {
  float base =
      index != 0 ? static_cast<float>(GetWaveLevel(index - 1)) * 2.1f : static_cast<float>(level());
  base += (static_cast<float>(Data::world()) * 0.5f + static_cast<float>(4 * index + 8)) *
          static_cast<float>(food());
  if (index == 2) base += static_cast<float>(damage()) * 10.f;
  return RoundHalfEven(base * enemyDifficulty);
}

void World::AutoLevel() {
  Game* game = Game::active();
  const Creature* creature = game && game->player ? game->player->creature.get() : nullptr;
  int n = 0;
  if (creature) n = isBonus ? static_cast<int>(creature->evolves.size()) : creature->enemiesCount();
  const int a = (n - 1) / 2;
  enemyCounts = {n - 1 - a, a, 1};
  enemyLevels.assign(kWaves, 0);
  for (int i = 0; i < kWaves; ++i) enemyLevels[i] = GetWaveLevel(i);
}

void World::AddEnemies() {
  // Spawning the waves around the player lands with the enemies themselves; until then the
  // fight starts with none.
  wave = -1;
  enemiesAreActive = true;
}

void World::ResetEnemies() {
  for (const Ref<Enemy>& enemy : enemies)
    if (enemy && enemy->alive && enemy->wave == wave && enemy->level)
      enemy->level->Set(enemy->startLevel);
}

void World::Toggle(bool active) {
  enemiesAreActive = active;
  for (const Ref<Enemy>& enemy : enemies)
    if (enemy) enemy->Toggle(active);
}

bool World::oldEyes() {
  return Data::Get(keys::OldEyes, keys::kOldEyesDefault);
}

void World::SetOldEyes(bool old) {
  Data::Set(keys::OldEyes, old);
}

}  // namespace hatch
