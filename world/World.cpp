// World: sections
//   lifecycle and layout: checks of the authored ring, the layout, Destroy
//   tiles: drawing a layout, recycling the ring under the player, the nearest tile
//   the pool's reserve: how many of each item the ring may hold at once
//   item templates: what a place receives, and the quotas of the rare kinds
//   waves: levels and sizes of the three waves, spawning, freezing
//   eyes: the old-style eyes of every head
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "core/Pool.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Head.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/math/Numbers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "screens/Upgrade.h"
#include "world/Item.h"
#include "world/Place.h"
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

// Not a free setting: AutoLevel writes exactly three wave sizes, GetWaveLevel adds the damage term
// at index 2, and AddEnemies divides by kWaves - 1. Change them together.
constexpr int kWaves = 3;
constexpr float kMoveTilesRate = 0.25f;         // seconds of game time between recycling passes
constexpr float kLandReach = 250.f;             // the ground plane follows beyond this
constexpr float kLandDepth = -0.01f;            // just under the tiles' own ground
constexpr std::uint64_t kReserveSeed = 0x9001;  // the pool's reserved copies draw from this

// "Food|Trap": the kinds of a mask, for messages.
std::string KindNames(ItemType types) {
  std::string text;
  for (const auto& [name, value] : EnumNames<ItemType>().values) {
    // A name is listed only when all its bits are in the mask, and zero is skipped because it
    // would match every mask.
    if (value == 0 || (static_cast<std::int32_t>(types) & value) != value) continue;
    if (!text.empty()) text += '|';
    text += name;
  }
  return text.empty() ? "None" : text;
}

// Every bit of the type must be in the mask, so an item of two kinds needs a place that takes
// both. A type of None fits any mask.
bool Fits(ItemType type, ItemType mask) {
  return (type & ~mask) == ItemType::None;
}

// A track's step; a track that is not there counts as the default step of 1.
int Step(UpgradeType type) {
  const UpgradeButton* button = Upgrade::Active(type);
  return button ? button->addValue : 1;
}

}  // namespace

// ---- lifecycle and layout ---------------------------------------------------------

void World::Awake() {
  CheckTiles();
}

// What a ring needs to fill itself; each message says how to mend it. The world plays on
// without what is missing: cells without a template stay bare, places that fit nothing
// stay empty.
void World::CheckTiles() const {
  const std::string where = gameObject().name + ": World: ";
  const int cells = tileCount.x * tileCount.y;
  if (cells > 0 && !centerTemplate)
    Log::Error(where +
               "centerTemplate: the ring needs a tile under the egg; give "
               "\"@world/tiles/<name>\"");
  float total = 0.f;
  for (const Ref<Tile>& tile : tileTemplates) total += tile ? tile->weight : 0.f;
  if (cells > 1 && tileTemplates.empty())
    Log::Error(where + "tileTemplates: a ring of " + std::to_string(cells) +
               " tiles draws every cell but the centre from here; list \"@world/tiles/<name>\"");
  else if (cells > 1 && total <= 0.f)
    Log::Error(where + "tileTemplates: the weights add up to " + std::to_string(total) +
               "; give at least one tile a positive weight");

  ItemType accepted = ItemType::None;  // every kind some place takes
  auto checkTile = [&](const Tile* tile, const std::string& field) {
    if (!tile) {
      Log::Error(where + field + ": names no tile template; give \"@world/tiles/<name>\"");
      return;
    }
    const std::string at = where + field + " (" + tile->gameObject().name + ") ";
    for (std::size_t j = 0; j < tile->places.size(); ++j) {
      const Place* place = tile->places[j].get();
      const std::string field2 = at + "places[" + std::to_string(j) + "]";
      if (!place) {
        Log::Error(field2 + ": names no place; give \"#<path>:Place\"");
        continue;
      }
      // Custom places also stay out of `accepted`, since no item is ever drawn for them and they
      // cannot make a world item useful.
      if (tile->isCustom) continue;  // its items are fixed by customItems
      accepted = accepted | place->types;
      bool fits = false;
      for (const Ref<Item>& item : items) fits = fits || (item && Fits(item->type, place->types));
      if (!fits)
        Log::Error(field2 + ".types: " + KindNames(place->types) +
                   " fits none of the world's items; add such an item to items or widen the "
                   "place's types");
    }
  };
  // The centre template is checked on its own only when the draw list does not hold it too;
  // otherwise its messages would appear twice.
  if (centerTemplate &&
      std::find(tileTemplates.begin(), tileTemplates.end(), centerTemplate) == tileTemplates.end())
    checkTile(centerTemplate.get(), "centerTemplate");
  for (std::size_t i = 0; i < tileTemplates.size(); ++i)
    checkTile(tileTemplates[i].get(), "tileTemplates[" + std::to_string(i) + "]");

  for (std::size_t k = 0; k < items.size(); ++k) {
    const Item* item = items[k].get();
    const std::string field = where + "items[" + std::to_string(k) + "]";
    if (!item) {
      Log::Error(field + ": names no item template; give \"@world/items/<name>\"");
      continue;
    }
    const std::string at = field + " (" + item->gameObject().name + ")";
    if (!item->coll)
      Log::Error(at +
                 ": Item: coll: an item needs its solid collider; name it, e.g. "
                 "\"#:BoxCollider\"");
    // With `accepted` still None no place draws at all, and the test is skipped rather than
    // reporting every item in the list.
    if (accepted != ItemType::None && !Fits(item->type, accepted))
      Log::Error(at + ": Item: type: no place of the world's tiles takes " + KindNames(item->type) +
                 "; add it to a place's types or drop the item");
  }
}

// The order matters: the weights are summed before AddTiles, because GetTileTemplate draws within
// that total, and ReserveItems comes after it, because it counts the items already standing on the
// tiles. The quota counts are cleared first, as filling the tiles takes from them.
void World::Start() {
  gemTreasureCount = goldTreasureCount = levelUpCount = magnetCount = 0;
  step = Vec2(static_cast<float>(tileCount.x) * Tile::size,
              static_cast<float>(tileCount.y) * Tile::size);
  center = Vec3(0.f);
  tilesTotalChance = 0.f;
  for (const Ref<Tile>& tile : tileTemplates)
    if (tile) tilesTotalChance += tile->weight;
  AddTiles();
  ReserveItems();
  InvokeRepeating("MoveTiles", kMoveTilesRate, kMoveTilesRate, &World::MoveTiles);
}

void World::AddTiles() {
  tiles.reserve(static_cast<std::size_t>(std::max(tileCount.x * tileCount.y, 0)));
  for (int i = 0; i < tileCount.x; ++i) {
    for (int j = 0; j < tileCount.y; ++j) {
      // Halving rounds down, so 5 tiles run from -2 to 2 and 4 tiles from -2 to 1. For a positive
      // count one cell always has offset 0, and that one gets the centre template.
      const IVec2 offset(i - tileCount.x / 2, j - tileCount.y / 2);
      const Tile* templ = offset == IVec2(0) ? centerTemplate.get() : GetTileTemplate();
      if (!templ) continue;  // reported when the world woke
      Tile* tile = Instantiate(*templ, &transform());
      tile->transform().SetPosition(Vec3(static_cast<float>(offset.x) * Tile::size, 0.f,
                                         static_cast<float>(offset.y) * Tile::size));
      tile->Randomize(nullptr, true);
      tiles.emplace_back(tile);
    }
  }
}

void World::Destroy() {
  // The namespace is spelled out because this method's own name hides the free function.
  hatch::Destroy(&gameObject());
}

// ---- tiles ------------------------------------------------------------------------

Tile* World::GetTileTemplate() {
  // Walks the weights until the draw is used up. With weights 1 and 2 the total is 3; a draw of
  // 2.5 passes the first tile, leaves 1.5 and stops at the second, which therefore comes up twice
  // as often.
  float r = Device::Current().random->Range(0.f, tilesTotalChance);
  Tile* last = nullptr;
  for (const Ref<Tile>& tile : tileTemplates) {
    if (!tile) continue;
    if (tile->weight >= r) return tile.get();
    r -= tile->weight;
    last = tile.get();
  }
  return last;  // only rounding gets here
}

void World::MoveTiles() {
  const Game* game = Game::active();
  if (!game || !game->player) return;
  const Vec3 p = game->player->transform().position();
  const float half = Tile::size / 2.f;
  // Nothing moves while the player is within half a tile of the centre on both axes, so most
  // passes end here without searching the ring.
  if (std::abs(p.x - center.x) <= half && std::abs(p.z - center.z) <= half) return;
  const Tile* nearest = GetNearest(p);
  if (!nearest) return;
  // The new centre is itself a tile of the ring, so its own distance is 0 and it never jumps in
  // this pass.
  center = nearest->transform().position();
  // One jump of a whole ring is enough, since two tiles of the ring are always less than a ring
  // apart. With 5 tiles the ring is 50 wide: when the centre moves from x 0 to 10, the tiles at
  // -20 are 30 behind, more than 25, and land at 30.
  auto shift = [](float d, float ring) {
    if (d > ring / 2.f) return -ring;
    if (d < -ring / 2.f) return ring;
    return 0.f;
  };
  for (const Ref<Tile>& tile : tiles) {
    if (!tile) continue;
    const Vec3 at = tile->transform().position();
    const float sx = shift(at.x - center.x, step.x);
    const float sz = shift(at.z - center.z, step.y);
    if (sx == 0.f && sz == 0.f) continue;
    tile->transform().SetPosition(at + Vec3(sx, 0.f, sz));
    // The tile object stays and only takes over a newly drawn layout. The fill is gradual, so a
    // whole row jumping at once does not place all its items in one frame.
    tile->Randomize(GetTileTemplate(), false);
  }
  if (land && glm::distance(p, land->position()) > kLandReach)
    land->SetPosition(Vec3(p.x, kLandDepth, p.z));
}

Tile* World::GetNearest(const Vec3& point) const {
  Tile* nearest = nullptr;
  float best = 0.f;
  for (const Ref<Tile>& tile : tiles) {
    if (!tile) continue;
    const Vec3 d = tile->transform().position() - point;
    // Squared distances order the tiles just as real ones do, so no root is needed.
    const float d2 = glm::dot(d, d);
    if (!nearest || d2 < best) {
      nearest = tile.get();
      best = d2;
    }
  }
  return nearest;
}

// ---- the pool's reserve -----------------------------------------------------------

namespace {

// One template's share of one tile layout: items expected, their variance, the most it holds.
struct Share {
  double mean = 0.0;
  double var = 0.0;
  int most = 0;
};
using Shares = std::vector<std::pair<const Item*, Share>>;

// Finds the entry or appends an empty one. The reference lasts only until the next append to the
// same list, so use it before calling again. The list keeps the order in which templates were
// first seen, which also fixes the order in which ReserveItems wakes copies from its seeded
// source.
Share& ShareOf(Shares& shares, const Item* templ) {
  for (auto& [item, share] : shares)
    if (item == templ) return share;
  return shares.emplace_back(templ, Share{}).second;
}

}  // namespace

// Estimates how many copies of each template the ring can need, in three steps: the odds of each
// layout, their sum over the cells, then a bound cut by quotas. The odds must mirror
// GetItemTemplate; if the drawing rule changes there, change it here as well.
void World::ReserveItems() {
  Pool* pool = Pool::active();
  if (!pool) return;
  const int cells = std::max(tileCount.x * tileCount.y, 0);
  const int n = static_cast<int>(items.size());
  // What each layout's places draw, template by template, as GetItemTemplate draws them: the
  // first fitting template from a random start.
  auto layout = [&](const Tile& tile) {
    Shares shares;
    for (std::size_t i = 0; i < tile.places.size(); ++i) {
      const Place* place = tile.places[i].get();
      if (!place) continue;
      const double c = std::clamp(static_cast<double>(place->chance), 0.0, 1.0);
      Shares odds;  // this place's chance of each template
      if (tile.isCustom) {
        if (i < tile.customItems.size() && tile.customItems[i])
          ShareOf(odds, tile.customItems[i].get()).mean = c;
      } else {
        // Each start `a` is equally likely and gives its share to the first fitting template after
        // it. With items A, B, C, a place taking only A and C and a chance of 0.6, starts B and C
        // both lead to C, so A gets 0.2 and C gets 0.4.
        for (int a = 0; a < n; ++a) {
          for (int k = 0; k < n; ++k) {
            const Item* templ = items[static_cast<std::size_t>((a + k) % n)].get();
            if (!templ || !Fits(templ->type, place->types)) continue;
            ShareOf(odds, templ).mean += c / n;
            break;
          }
        }
      }
      for (const auto& [templ, p] : odds) {
        Share& share = ShareOf(shares, templ);
        share.mean += p.mean;
        // Each place holds the template or does not, which gives a variance of p(1 - p); the
        // places are taken as independent, so the variances add up.
        share.var += p.mean * (1.0 - p.mean);
        share.most += 1;
      }
    }
    return shares;
  };

  // The centre cell, then every other cell as a draw of the weighted layouts.
  Shares ring;
  if (cells > 0 && centerTemplate) ring = layout(*centerTemplate);
  Shares drawn;  // per template: mean, E[X²] so far, most
  if (cells > 1 && tilesTotalChance > 0.f) {
    for (const Ref<Tile>& tile : tileTemplates) {
      if (!tile || tile->weight <= 0.f) continue;
      const double w = tile->weight / tilesTotalChance;
      for (const auto& [templ, share] : layout(*tile)) {
        Share& d = ShareOf(drawn, templ);
        d.mean += w * share.mean;
        // Here `var` gathers the mean square, and the squared mean is taken off below. This counts
        // the spread between layouts too: two equally likely layouts holding exactly 0 and 2 give
        // a mean of 1, a mean square of 2 and so a variance of 1.
        d.var += w * (share.var + share.mean * share.mean);
        d.most = std::max(d.most, share.most);
      }
    }
  }
  const double others = cells > 1 ? cells - 1 : 0;
  for (const auto& [templ, d] : drawn) {
    Share& share = ShareOf(ring, templ);
    // The other cells are separate draws, so mean and variance both grow with their number, on top
    // of what the centre cell gave.
    share.mean += others * d.mean;
    share.var += others * std::max(d.var - d.mean * d.mean, 0.0);
    share.most += static_cast<int>(others) * d.most;
  }

  // Copies draw as they wake (a frame offset, say) from a source of their own: the game's draws
  // stay the same however many the pool already held.
  Random random(kReserveSeed);
  // The scope swaps the device's random source until the function returns. `random` is declared
  // before it and so outlives it.
  DeviceScope waking(Device::Current().With(random));
  for (const auto& [templ, share] : ring) {
    int most = share.most;
    // A rare kind can never stand more often than its quota allows, whatever the layouts could
    // hold.
    if (const Quota quota = QuotaOf(templ->type); quota.max) most = std::min(most, *quota.max);
    // A mean of 3 with a variance of 2.25 gives 3 + 4 × 1.5 = 9, and one spare makes 10, unless
    // the places or the quota allow fewer.
    const int wanted =
        std::min(most, static_cast<int>(std::ceil(share.mean + 4.0 * std::sqrt(share.var))) + 1);
    int standing = 0;
    for (const Ref<Tile>& tile : tiles) {
      if (!tile) continue;
      // Placed items are copies, so they are matched to their template by object name; renaming a
      // copy would make this count miss it.
      for (const Ref<Item>& item : tile->items)
        standing += item && item->gameObject().name == templ->gameObject().name;
    }
    pool->Reserve(*templ, wanted - standing, standing, &transform());
  }
}

// ---- item templates ---------------------------------------------------------------

World::Quota World::QuotaOf(ItemType type) {
  switch (type) {
    case ItemType::Treasure:
      return {&goldTreasureCount, &goldTreasureMax};
    case ItemType::BoostLevelUp:
      return {&levelUpCount, &levelUpMax};
    case ItemType::GemTreasure:
      return {&gemTreasureCount, &gemTreasureMax};
    case ItemType::BoostMagnet:
      return {&magnetCount, &magnetMax};
    default:
      return {};
  }
}

Item* World::GetItemTemplate(ItemType types) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return nullptr;
  // The list is walked once around from a random start, so a template that follows ones that do
  // not fit also receives their share of the draws.
  const int a = Device::Current().random->Range(0, n);
  for (int k = 0; k < n; ++k) {
    Item* templ = items[static_cast<std::size_t>((a + k) % n)].get();
    if (!templ || !Fits(templ->type, types)) continue;
    const Quota quota = QuotaOf(templ->type);
    // A kind without a quota has no count to raise, and may be drawn without limit.
    if (!quota.count) return templ;
    // A full quota ends the search: the place stays empty rather than taking another kind.
    if (*quota.count >= *quota.max) return nullptr;
    ++*quota.count;
    return templ;
  }
  return nullptr;
}

void World::ReturnItemTemplate(ItemType type) {
  if (const Quota quota = QuotaOf(type); quota.count) --*quota.count;
}

// ---- waves ------------------------------------------------------------------------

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
  // Each wave builds on the one before, already rounded and multiplied by the difficulty, so a
  // difficulty above 1 compounds. In world 0 with every step and the difficulty at 1: wave 0 is 1
  // + 8 = 9, wave 1 is 18.9 + 12, rounded to 31, and wave 2 is 65.1 + 16 + 10, rounded to 91.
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
  // One enemy is kept for the last wave and the rest are split, the odd one going to the first: 8
  // gives 4, 3 and 1. Without a creature n is 0 and the first size is -1, which AddEnemies' loop
  // treats as none.
  const int a = (n - 1) / 2;
  enemyCounts = {n - 1 - a, a, 1};
  enemyLevels.assign(kWaves, 0);
  for (int i = 0; i < kWaves; ++i) enemyLevels[i] = GetWaveLevel(i);
}

// Relies on AddEnemies building the waves in order, with the single enemy of the last wave at the
// end.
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
  // Runs on across the waves, so each enemy's `evolve` is one higher than that of the enemy built
  // before it.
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
      // Half of the wave's level is shared evenly and the last enemy gets the other half on top. A
      // level of 91 for one enemy is 45.5, rounded to 46, plus 45, which makes 91 again.
      spawn.startLevel = RoundHalfEven(static_cast<float>(total) * 0.5f / fc);
      if (i == c - 1) spawn.startLevel += total / 2;  // the last of a wave is the strongest
      // Runs from 0.6 of enemyDistance for the first enemy of wave 0 to the full distance for the
      // last wave: with a distance of 30, from 18 to 30.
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
  // No enemy belongs to wave -1, so NextWave finds nobody alive in it and moves on to wave 0. The
  // active flag is set before the call because the starting wave is toggled with it.
  wave = -1;
  enemiesAreActive = true;
  NextWave();
}

void World::AddEnemy(const Creature& kind, const Enemy::Spawn& spawn) {
  if (!enemyTemplate) return;
  Enemy* enemy = Instantiate(*enemyTemplate, &transform());
  enemy->Initialize(kind, spawn);
  // The listener's number is kept under the enemy so that OnEnemyKill can remove exactly this
  // subscription.
  killListeners_[enemy] = enemy->onKill.AddListener([this](Character* c) { OnEnemyKill(c); }, this);
  enemies.emplace_back(enemy);
}

void World::NextWave() {
  // Every kill schedules a call, so this runs while others of the wave still live, and again after
  // the next wave has started; both times a living enemy ends it here.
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
    // After the last wave the number goes to kWaves, where no enemy is found, and the loop ends
    // there.
    ++wave;
  } while (!start(wave) && wave < kWaves - 1);
}

void World::OnEnemyKill(Character* creature) {
  if (auto found = killListeners_.find(creature); found != killListeners_.end()) {
    // Unsubscribing at the first kill means an enemy reports its death to the world only once.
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
  // Stored as well as applied, because NextWave passes it on: a wave that starts during a freeze
  // starts frozen.
  enemiesAreActive = active;
  for (const Ref<Enemy>& enemy : enemies) {
    if (!enemy) continue;
    enemy->Toggle(active);
    enemy->ActivateSpeedUp(active);
  }
}

// ---- eyes -------------------------------------------------------------------------

bool World::oldEyes() {
  return Data::Get(keys::OldEyes, keys::kOldEyesDefault);
}

void World::SetOldEyes(bool old) {
  Data::Set(keys::OldEyes, old);
}

void World::SetEyes(bool old) {
  // Stored before the heads are dressed, since Head::SetEyes is given no style by this call.
  SetOldEyes(old);
  auto dress = [](const Character* character) {
    if (character && character->creature && character->creature->head)
      character->creature->head->SetEyes();
  };
  if (const Game* game = Game::active()) dress(game->player.get());
  for (const Ref<Enemy>& enemy : enemies) dress(enemy.get());
}

}  // namespace hatch
