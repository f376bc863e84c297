#include "core/Game.h"

#include "core/Data.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/math/Numbers.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "screens/Achievement.h"
#include "screens/AdBonus.h"
#include "screens/BossFight.h"
#include "screens/Connection.h"
#include "screens/Creatures.h"
#include "screens/DailyReward.h"
#include "screens/Fail.h"
#include "screens/GemStore.h"
#include "screens/RateUs.h"
#include "screens/Settings.h"
#include "screens/Upgrade.h"
#include "screens/UpgradeButton.h"
#include "screens/Win.h"
#include "services/Ad.h"
#include "services/Analytics.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Game, [](auto& f) {
  f("info", &Game::info)("settings", &Game::settings)("achievement", &Game::achievement)(
      "creatures", &Game::creatures)("connection", &Game::connection)("upgrade", &Game::upgrade)(
      "bossFight", &Game::bossFight)("fail", &Game::fail)("win", &Game::win)(
      "loading", &Game::loading)("rate", &Game::rate)("gemStore", &Game::gemStore)(
      "dailyReward", &Game::dailyReward)("adBonus", &Game::adBonus)(
      "worldTemplates", &Game::worldTemplates)("creatureTemplates", &Game::creatureTemplates)(
      "playerTemplate", &Game::playerTemplate)("world", &Game::world);
})

Game* Game::active() {
  static Ref<Game> cached;
  if (!cached) cached = FindObjectOfType<Game>(true);
  return cached.get();
}

World* Game::ActiveWorld() {
  const Game* game = active();
  return game ? game->world.get() : nullptr;
}

Player* Game::ActivePlayer() {
  const Game* game = active();
  return game ? game->player.get() : nullptr;
}

// ---- lifecycle --------------------------------------------------------------------

void Game::Awake() {
  Time::SetTargetFrameRate(frameRate);
  frame = RoundHalfEven(Time::time() * static_cast<float>(frameRate));
}

void Game::Start() {
  lastIsFail = false;
  if (!worldTemplates.empty()) Load(0);
}

void Game::Update() {
  frame = RoundHalfEven(Time::time() * static_cast<float>(frameRate));
}

// ---- building worlds --------------------------------------------------------------

void Game::Load(int delta) {
  auto rebuild = [this, delta] { ClearAndCreate(delta); };
  if (adBonus)
    adBonus->Show("Win", rebuild, false);
  else
    rebuild();
}

void Game::ClearAndCreate(int delta) {
  Clear();
  Data::SetWorld(Data::world() + delta);
  Create(false);
}

void Game::Clear() {
  Tweens::KillAll();
  if (player) player->Destroy();
  player = nullptr;
  if (world) Destroy(&world->gameObject());
  world = nullptr;
}

void Game::Create(bool isBonus) {
  if (worldTemplates.empty()) return;
  const int n = static_cast<int>(worldTemplates.size());
  if (const World* templ = worldTemplates[static_cast<size_t>(Data::world() % n)].get())
    world = Instantiate(*templ);
  if (adBonus && world) adBonus->reward = world->GetWaveLevel(2) / 2;
  SetCreature();
  if (!isBonus && upgrade) upgrade->Show();
}

void Game::SetCreature() {
  if (player) player->Destroy();
  player = nullptr;
  const size_t index = static_cast<size_t>(Data::creature());
  if (!playerTemplate || index >= creatureTemplates.size() || !creatureTemplates[index]) return;
  player = Instantiate(*playerTemplate);
  player->Initialize(*creatureTemplates[index]);
}

// ---- playing ----------------------------------------------------------------------

void Game::Play() {
  if (!player) return;
  if (player->creature) Analytics::Start(player->creature->id, player->creature->stage());
  player->Play();
}

void Game::Pause() {
  if (player) player->Toggle(false);
  if (world) world->Toggle(false);
}

void Game::Unpause() {
  if (player) player->Toggle(true);
  if (world) world->Toggle(true);
}

void Game::BossFight() {
  if (bossFight) bossFight->Show();
}

void Game::Fail() {
  lastIsFail = true;
  if (player && player->level) Analytics::Fail(player->level->value());
  if (fail) fail->Show();
}

void Game::Retry() {
  Load(0);
}

void Game::Win(int taps) {
  lastIsFail = false;
  auto track = [this](Ref<UpgradeButton> Upgrade::*button) {
    const UpgradeButton* b = upgrade ? (upgrade.get()->*button).get() : nullptr;
    return b ? b->value() : 0;
  };
  Analytics::Complete(player && player->level ? player->level->value() : 0, taps,
                      track(&Upgrade::level), track(&Upgrade::damage), track(&Upgrade::food));
  if (win) win->Show();
}

void Game::NextCreature() {
  if (!creatures || !creatures->ShowNext()) LoadNext();
}

void Game::LoadNext() {
  if (Data::world() == 0)
    if (Ad* ad = Ad::active()) ad->ResetInterstitialTimer();
  Load(1);
}

}  // namespace hatch
