#include "world/World.h"

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/device/Device.h"
#include "platform/math/Numbers.h"
#include "platform/scene/Instantiate.h"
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

// ---- waves ------------------------------------------------------------------------

Enemy* World::boss() const {
  return enemies.empty() ? nullptr : enemies.back().get();
}

void World::AddEnemies() {
  Game* game = Game::active();
  const std::size_t kinds = game ? game->creatureTemplates.size() : 0;
  // The enemy species changes every three worlds.
  const Creature* kind =
      kinds ? game->creatureTemplates[static_cast<std::size_t>(Data::world() / 3) % kinds].get()
            : nullptr;
  int g = 0;  // enemies over all waves
  for (int w = 0; w < kWaves; ++w) {
    const int total = w < static_cast<int>(enemyLevels.size()) ? enemyLevels[w] : 0;
    const int c = w < static_cast<int>(enemyCounts.size()) ? enemyCounts[w] : 0;
    const float b = Device::Current().random->Value() * 360.f;
    for (int i = 0; i < c; ++i, ++g) {
      const float fi = static_cast<float>(i), fc = static_cast<float>(c);
      Enemy::Spawn spawn;
      spawn.wave = w;
      spawn.evolve = g + 1;
      spawn.startLevel = RoundHalfEven(static_cast<float>(total) * 0.5f / fc);
      if (i == c - 1) spawn.startLevel += total / 2;  // the last of a wave is the strongest
      spawn.range =
          enemyDistance *
          ((fi / fc + static_cast<float>(w)) * 0.4f / static_cast<float>(kWaves - 1) + 0.6f);
      spawn.angle = b + fi * 360.f / fc;
      spawn.isBoss = w == kWaves - 1;
      spawn.index = i;
      if (kind) AddEnemy(*kind, spawn);
    }
  }
  if (Info* hud = game ? game->info.get() : nullptr) hud->SetEnemies(enemies);
  wave = -1;
  enemiesAreActive = true;
  NextWave();
}

void World::AddEnemy(const Creature& kind, const Enemy::Spawn& spawn) {
  if (!enemyTemplate) return;
  Enemy* enemy = Instantiate(*enemyTemplate, &transform());
  enemy->Initialize(kind, spawn);
  killListeners_[enemy] = enemy->onKill.AddListener([this](Character* c) { OnEnemyKill(c); }, this);
  enemies.emplace_back(enemy);
}

void World::NextWave() {
  for (const Ref<Enemy>& enemy : enemies)
    if (enemy && enemy->wave == wave && enemy->alive) return;
  auto start = [this](int next) {
    bool any = false;
    for (const Ref<Enemy>& enemy : enemies) {
      if (!enemy || enemy->wave != next || !enemy->alive) continue;
      enemy->Chase();
      enemy->Toggle(enemiesAreActive);
      any = true;
    }
    return any;
  };
  // A wave without enemies is passed over: no kill would ever end it.
  do {
    ++wave;
  } while (!start(wave) && wave < kWaves - 1);
}

void World::OnEnemyKill(Character* creature) {
  if (auto found = killListeners_.find(creature); found != killListeners_.end()) {
    creature->onKill.RemoveListener(found->second);
    killListeners_.erase(found);
  }
  Invoke("NextWave", 0.6f, &World::NextWave);
}

void World::ResetEnemies() {
  for (const Ref<Enemy>& enemy : enemies) {
    if (!enemy || !enemy->alive || enemy->wave != wave) continue;
    if (enemy->level) enemy->level->Set(enemy->startLevel);
    enemy->Chase();
  }
}

void World::Toggle(bool active) {
  enemiesAreActive = active;
  for (const Ref<Enemy>& enemy : enemies) {
    if (!enemy) continue;
    enemy->Toggle(active);
    enemy->ActivateSpeedUp(active);
  }
}

bool World::oldEyes() {
  return Data::Get(keys::OldEyes, keys::kOldEyesDefault);
}

void World::SetOldEyes(bool old) {
  Data::Set(keys::OldEyes, old);
}

}  // namespace hatch
