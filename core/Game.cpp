// Sections: lifecycle and checks; building worlds; playing; speed and connection.
#include "core/Game.h"

#include <algorithm>
#include <string>

#include "core/Data.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "hud/Info.h"
#include "hud/View.h"
#include "platform/assets/AuthoredProblem.h"
#include "platform/device/Device.h"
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
#include "screens/DailyBonus.h"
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

namespace {

constexpr float kFade = 0.5f;      // the cover's fade, each way
constexpr float kUncover = 0.25f;  // the rebuilt world settles this long before it shows
constexpr float kOnline = 5.f;     // seconds between connection checks
constexpr float kOffline = 1.f;    // the same while offline
constexpr std::string_view kCheck = "CheckInternetConnection";
constexpr std::string_view kCreate = "Create";

// The local date as yyyymmdd, so later dates are larger numbers.
int Today() {
  const LocalTime now = Device::Current().clock->Now();
  return now.year * 10000 + now.month * 100 + now.day;
}

}  // namespace

HATCH_REGISTER(Game, [](auto& f) {
  f("info", &Game::info)("settings", &Game::settings)("achievement", &Game::achievement)(
      "creatures", &Game::creatures)("connection", &Game::connection)("upgrade", &Game::upgrade)(
      "bossFight", &Game::bossFight)("fail", &Game::fail)("win", &Game::win)(
      "loading", &Game::loading)("rate", &Game::rate)("gemStore", &Game::gemStore)(
      "dailyReward", &Game::dailyReward)("dailyBonus", &Game::dailyBonus)(
      "adBonus", &Game::adBonus)("worldTemplates", &Game::worldTemplates)(
      "creatureTemplates", &Game::creatureTemplates)("playerTemplate", &Game::playerTemplate)(
      "world", &Game::world);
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

// ---- lifecycle and checks ------------------------------------------------------------

void Game::Awake() {
  Time::SetTargetFrameRate(frameRate);
  SetSpeed(Data::speed());
  if (loading) loading->color = Color(0.f, 0.f, 0.f, 1.f);
  if (Data::lastDay() < 0) {
    Data::SetLastDay(Device::Current().clock->DayOfMonth());
    Data::SetLastDate(Today());
  }
  frame = RoundHalfEven(Time::time() * static_cast<float>(frameRate));
  ReportMissing();
}

void Game::Start() {
  lastIsFail = false;
  if (!worldTemplates.empty()) {
    Load(0);
    return;
  }
  // A developer view brought its own world: nothing is rebuilt, so nothing hides it.
  if (loading) loading->color.a = 0.f;
}

void Game::Update() {
  frame = RoundHalfEven(Time::time() * static_cast<float>(frameRate));
}

void Game::ReportMissing() const {
  // A developer view hands the Game its world and needs none of the rest.
  if (worldTemplates.empty() && world) return;
  auto need = [this](bool present, std::string_view field, std::string_view fix) {
    if (!present) ReportAuthored(*this, field, fix);
  };
  need(!worldTemplates.empty(), "worldTemplates",
       "list the world templates (\"@world/worlds/world_00\", ...); the worlds repeat in order");
  for (size_t i = 0; i < worldTemplates.size(); ++i)
    need(worldTemplates[i] != nullptr, "worldTemplates[" + std::to_string(i) + "]",
         "names no World template; name one whose root has a World component");
  need(!creatureTemplates.empty(), "creatureTemplates",
       "list the player's bodies (\"@creatures/newt\", ...), the starter first");
  for (size_t i = 0; i < creatureTemplates.size(); ++i)
    need(creatureTemplates[i] != nullptr, "creatureTemplates[" + std::to_string(i) + "]",
         "names no Creature template");
  need(playerTemplate != nullptr, "playerTemplate",
       "name the Player template (\"@creatures/player\")");
  need(info != nullptr, "info", "name the HUD's Info component; it holds the wallets");
  need(upgrade != nullptr, "upgrade",
       "name the upgrade screen; without it each world starts at once");
  need(win != nullptr, "win", "name the win screen");
  need(fail != nullptr, "fail", "name the fail screen");
  need(bossFight != nullptr, "bossFight", "name the boss fight screen");
  need(loading != nullptr, "loading",
       "name the full-screen cover Image that hides each rebuild (\"#Cover/Black:Image\")");
  need(adBonus != nullptr, "adBonus", "name the AdBonus popup; every world load passes through it");
  if (info) {
    if (!info->money) ReportAuthored(*info, "money", "name the money wallet (a Currency)");
    if (!info->gems) ReportAuthored(*info, "gems", "name the gems wallet (a Currency)");
  }
  if (upgrade) {
    if (!upgrade->level)
      ReportAuthored(*upgrade, "level", "name the Level track (an UpgradeButton)");
    if (!upgrade->damage)
      ReportAuthored(*upgrade, "damage", "name the Damage track (an UpgradeButton)");
    if (!upgrade->food) ReportAuthored(*upgrade, "food", "name the Food track (an UpgradeButton)");
  }
}

// ---- building worlds --------------------------------------------------------------

void Game::FadeCover(float alpha, float delay, std::function<void()> done) {
  // A cover already where it is going (opaque at the start) has nothing to wait for.
  if (!loading || (delay <= 0.f && alpha >= 1.f && loading->color.a >= 1.f)) {
    if (done) done();
    return;
  }
  Tweens::Kill(loading.get());
  // The game owns its fades, whoever asked for the load (a screen, a button).
  Tween fade =
      Tweens::Fade(*loading, alpha, kFade).SetEase(Ease::Linear).SetUpdate(true).SetLink(this);
  if (delay > 0.f) fade.SetDelay(delay);
  if (done) fade.OnComplete([done = std::move(done)] { done(); });
}

void Game::Load(int delta) {
  FadeCover(1.f, 0.f, [this, delta] {
    auto rebuild = [this, delta] { ClearAndCreate(delta); };
    if (adBonus)
      adBonus->Show("Win", rebuild, false);
    else
      rebuild();
  });
}

void Game::ClearAndCreate(int delta) {
  // The template index is the world mod the templates: it must never go below 0.
  Data::SetWorld(std::max(0, Data::world() + delta));
  ClearThen([this] {
    Create(false);
    FadeCover(0.f, kUncover, {});
  });
}

void Game::ClearThen(Callback<void()> create) {
  CancelInvoke(kCreate);  // a load asked for again replaces the pending one
  if (!world && !player) {
    create();  // nothing to free (the first load)
    return;
  }
  Clear();
  // The old world is freed at the end of this frame; building the new one a frame later keeps
  // two worlds from ever being alive at once, so a long session's peak memory stays flat.
  Invoke(kCreate, 0.f, std::move(create));
}

void Game::Clear() {
  Tweens::KillAll();
  if (player) player->Destroy();
  player = nullptr;
  if (world) Destroy(&world->gameObject());
  world = nullptr;
}

void Game::RollDay() {
  const int today = Today();
  const int last = Data::lastDate();
  // A clock set back counts nothing and keeps the latest date seen, so no date counts twice.
  if (last >= 0 && today <= last) return;
  // A save without a date compares the day of the month, once.
  const int dayOfMonth = today % 100;
  if (last >= 0 || (Data::lastDay() > 0 && Data::lastDay() != dayOfMonth))
    Data::SetDay(std::max(0, Data::day()) + 1);
  Data::SetLastDate(today);
  Data::SetLastDay(dayOfMonth);
}

void Game::Create(bool isBonus) {
  if (worldTemplates.empty()) return;
  RollDay();
  const int n = static_cast<int>(worldTemplates.size());
  if (const World* templ = worldTemplates[static_cast<size_t>(Data::world() % n)].get())
    world = Instantiate(*templ);
  if (info) info->SetWorldIndex(false, Data::world() + 1);
  if (adBonus && world) adBonus->reward = world->GetWaveLevel(2) / 2;
  SetCreature();
  if (!isBonus) {
    // With no upgrade screen nothing would press play: the world starts at once.
    if (upgrade)
      upgrade->Show();
    else
      Play();
  }
  if (rate && rate->canShow()) rate->Offer();
  CheckInternetConnection();
}

void Game::SetCreature() {
  if (player) player->Destroy();
  player = nullptr;
  const size_t index = static_cast<size_t>(Data::creature());
  if (!playerTemplate || index >= creatureTemplates.size() || !creatureTemplates[index]) return;
  player = Instantiate(*playerTemplate);
  player->Initialize(*creatureTemplates[index]);
}

void Game::BonusWorld() {
  if (creatures) creatures->Hide();
  if (upgrade) upgrade->Hide(false);
  FadeCover(1.f, 0.f, [this] {
    ClearThen([this] {
      Create(true);
      FadeCover(0.f, kUncover, [this] { Play(); });
    });
  });
}

void Game::ResetProgress() {
  Clear();
  Data::Clear();
  if (info) info->Clear();
  if (View* view = View::active()) view->SetZoom(Data::zoom(), 0.5f);
  if (upgrade && upgrade->canvas && upgrade->canvas->enabled()) upgrade->ForceHide();
  if (settings && settings->shown()) settings->ForceHide();
  if (creatures) creatures->Clear();
  if (Control* control = Control::active()) control->HideStick(0.5f);
  SetSpeed(Data::speed());  // the stored speed is gone: 1×
  Load(0);
}

// ---- playing ----------------------------------------------------------------------

void Game::Play() {
  if (player) {
    if (player->creature) Analytics::Start(player->creature->id, player->creature->stage());
    player->Play();
  }
  if (Data::world() == 1)
    if (Ad* ad = Ad::active()) ad->ResetInterstitialTimer();
}

void Game::Pause() {
  if (player) player->Toggle(false);
  if (world) world->Toggle(false);
}

void Game::Unpause() {
  if (player) player->Toggle(true);
  if (world) world->Toggle(true);
}

void Game::Retry() {
  Load(0);
}

void Game::BossFight() {
  // Without the tap fight the boss is simply beaten: the world must still end.
  if (bossFight)
    bossFight->Show();
  else
    Win(0);
}

void Game::Fail() {
  lastIsFail = true;
  if (player && player->level) Analytics::Fail(player->level->value());
  if (fail)
    fail->Show();
  else
    Retry();
}

void Game::Win(int taps) {
  lastIsFail = false;
  auto value = [](const UpgradeButton* track) { return track ? track->value() : 0; };
  const Upgrade* u = upgrade.get();
  Analytics::Complete(player && player->level ? player->level->value() : 0, taps,
                      value(u ? u->level.get() : nullptr), value(u ? u->damage.get() : nullptr),
                      value(u ? u->food.get() : nullptr));
  if (win)
    win->Show();
  else
    NextCreature();
}

void Game::NextCreature() {
  if (creatures && creatures->ShowNext()) return;
  LoadNext();
}

void Game::LoadNext() {
  if (Data::world() == 0)
    if (Ad* ad = Ad::active()) ad->ResetInterstitialTimer();
  Load(1);
}

// ---- speed and connection ---------------------------------------------------------

void Game::SetSpeed(int speed) {
  timeScale = timeScales[static_cast<size_t>(std::clamp(speed, 0, 2))];
  Time::SetTimeScale(timeScale);
}

void Game::CheckInternetConnection() {
  CancelInvoke(kCheck);
  const bool online = Device::Current().reachability->IsReachable();
  if (connection) {
    if (online)
      connection->Hide();
    else
      connection->Show();
  }
  Invoke(kCheck, online ? kOnline : kOffline, &Game::CheckInternetConnection);
}

}  // namespace hatch
