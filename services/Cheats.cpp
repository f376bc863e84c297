// Sections: lifecycle; shortcuts; the menu; operations.
#include "services/Cheats.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "hud/Level.h"
#include "hud/View.h"
#include "platform/input/Input.h"
#include "platform/math/Numbers.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/DebugMenu.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/Currency.h"
#include "screens/Upgrade.h"
#include "services/Ad.h"
#include "services/Analytics.h"
#include "world/World.h"

namespace hatch {
namespace {

// Indexed by the speed setting, 0 to 2; ChangeSpeed wraps at 3, so a new label needs that number
// and the clamp in Awake changed too.
constexpr std::array<std::string_view, 3> kSpeedLabels{"normal speed", "1.5x speed", "2x speed"};

std::string_view OnOff(bool on, std::string_view onText, std::string_view offText) {
  return on ? onText : offText;
}

// What the keys do, in the order they are read each frame.
struct Shortcut {
  std::string_view key;
  // A plain function pointer: the lambdas below capture nothing, so they convert to it and the
  // table can be constexpr.
  void (*action)(Cheats&);
};
// The size must match the list: an extra entry does not compile, and a missing one leaves an
// element with an empty key and a null action.
constexpr std::array<Shortcut, 14> kShortcuts{{
    {"r", [](Cheats& c) { c.Retry(); }},
    {"d", [](Cheats& c) { c.Day(); }},
    {"m", [](Cheats& c) { c.Money(10000); }},
    {"g", [](Cheats& c) { c.Gem(10); }},
    {"f", [](Cheats& c) { c.AddFood(); }},
    {"c", [](Cheats& c) { c.ResetProgress(); }},
    {"l", [](Cheats& c) { c.menuShown = !c.menuShown; }},
    {"e", [](Cheats& c) { c.Evolve(); }},
    {"n", [](Cheats& c) { c.Next(); }},
    {"b", [](Cheats& c) { c.Back(); }},
    {"u", [](Cheats& c) { c.UnlockEvolution(); }},
    {"q", [](Cheats& c) { c.ChangeCreature(-1); }},
    {"w", [](Cheats& c) { c.ChangeCreature(+1); }},
    {"space", [](Cheats& c) { c.Play(); }},
}};

}  // namespace

HATCH_REGISTER(Cheats, [](auto& f) {
  f("spot", &Cheats::spot)("hud", &Cheats::hud)("maxCounter", &Cheats::maxCounter)(
      "showInBuild", &Cheats::showInBuild);
})

// ---- lifecycle ----------------------------------------------------------------------

void Cheats::Awake() {
  counter = 0;
  // The captions are rebuilt from the stored settings, so the menu agrees with what an earlier
  // session left behind.
  creative = OnOff(Data::creative(), "Creative on", "Creative off");
  if (hud) hud->SetEnabled(!Data::creative());
  ads = OnOff(Ad::on(), "Ads on", "Ads off");
  // The clamp keeps a stored value outside the range from indexing past the labels: 7 reads as 2,
  // "2x speed".
  setSpeed = kSpeedLabels[static_cast<size_t>(std::clamp(Data::speed(), 0, 2))];
  menuShown = false;
  fpsShown = false;
  // The empty check matters beyond the lookup: with no zooms `last` would be -1, and std::clamp
  // requires its lower bound not to exceed the upper one.
  if (const View* view = View::active(); view && !view->zooms.empty()) {
    const int last = static_cast<int>(view->zooms.size()) - 1;
    zoomSize = view->zooms[static_cast<size_t>(std::clamp(Data::zoom(), 0, last))];
  }
  oldEyes = false;
  eyesLabel = OnOff(oldEyes, "new eyes", "old eyes");
  if (spot) spot->onClick.AddListener([this] { Show(); }, this);
}

void Cheats::Start() {
  // Analytics draws a missing group in its own Awake; a label built before that would read -1.
  groupLabel = fmt::format("A/B Group {0}", Analytics::group());
}

void Cheats::Update() {
  // Keys are read before drawing, so a change made by a shortcut shows in the menu of the same
  // frame.
  Shortcuts();
  // Unscaled time keeps the figure true when the game runs faster or is paused, and the test
  // avoids dividing by zero. A frame of 0.02 s shows 50.
  if (fpsShown && Time::unscaledDeltaTime() > 0.f)
    fps = fmt::format("{0}", RoundHalfEven(1.f / Time::unscaledDeltaTime()));
  DrawMenu();
}

// ---- shortcuts ----------------------------------------------------------------------

void Cheats::Shortcuts() {
  // The loop does not stop at the first match: keys pressed in the same frame all act, in table
  // order.
  for (const Shortcut& shortcut : kShortcuts)
    if (Input::GetKeyDown(shortcut.key)) shortcut.action(*this);
}

// ---- the menu -----------------------------------------------------------------------

void Cheats::DrawMenu() {
  // The windows are described afresh each frame, and Button returns true when pressed, so an
  // operation runs in the middle of drawing. Each Begin needs its End, which is why the early
  // return sits between the two windows.
  DebugMenu& ui = DebugMenu::Current();
  if (fpsShown) {
    ui.Begin("fps", {1.f, 1.f});  // bottom right, clear of the HUD
    ui.Text(fps);
    ui.End();
  }
  if (!menuShown) return;
  ui.Begin("Cheats", {0.5f, 0.5f});
  // Hide only clears the flag: the rest of this window is still drawn up to End, and the menu is
  // gone from the next frame.
  if (ui.Button("Hide")) Hide();
  ui.SameLine();
  if (ui.Button("Fps")) Fps();

  if (ui.Button("Day +1")) Day();
  ui.SameLine();
  if (ui.Button("Retry")) Retry();
  ui.SameLine();
  if (ui.Button("Reset progress")) ResetProgress();

  if (ui.Button("+1000 money")) Money(1000);
  ui.SameLine();
  if (ui.Button("+10000 money")) Money(10000);
  ui.SameLine();
  if (ui.Button("+100000 money")) Money(100000);

  if (ui.Button("+10 gems")) Gem(10);
  ui.SameLine();
  if (ui.Button("+100 gems")) Gem(100);

  if (ui.Button("Food")) AddFood();
  ui.SameLine();
  if (ui.Button("Evolve")) Evolve();
  ui.SameLine();
  if (ui.Button("Next stage")) UnlockEvolution();

  if (ui.Button("Back")) Back();
  ui.SameLine();
  if (ui.Button("Next")) Next();
  ui.SameLine();
  if (ui.Button("Unlock all creatures")) UnlockAllCreatures();

  if (ui.Button("Size -")) SizeMinus();
  ui.SameLine();
  ui.Text(fmt::format("{0}", zoomSize));
  ui.SameLine();
  if (ui.Button("Size +")) SizePlus();

  // The caption is the current state, held in a string that the operation rewrites; the new text
  // appears on the next draw.
  if (ui.Button(setSpeed)) ChangeSpeed();
  ui.SameLine();
  if (ui.Button(eyesLabel)) SetEyes();

  if (ui.Button(creative)) Creative();
  ui.SameLine();
  if (ui.Button(ads)) Ads();
  ui.SameLine();
  if (ui.Button(groupLabel)) ToggleGroup();
  ui.End();
}

// ---- operations ---------------------------------------------------------------------

void Cheats::Show() {
  ++counter;
  // Opens on exactly the maxCounter-th click. With 5, clicks 1 to 4 do nothing and the fifth opens
  // the menu; the two assignments below then make a single click enough until the component is
  // created anew.
  if (!showInBuild || counter != maxCounter) return;
  menuShown = true;
  counter = 0;
  maxCounter = 1;
  if (Game* game = Game::active()) game->Pause();
}

void Cheats::Hide() {
  menuShown = false;
  if (Game* game = Game::active()) game->Unpause();
}

void Cheats::Fps() {
  fpsShown = !fpsShown;
}

void Cheats::Day() {
  Data::SetDay(Data::day() + 1);
}

void Cheats::Retry() {
  if (Game* game = Game::active()) game->Retry();
}

void Cheats::ResetProgress() {
  if (Game* game = Game::active()) game->ResetProgress();
}

void Cheats::Money(int amount) {
  if (const Game* game = Game::active(); game && game->info && game->info->money)
    game->info->money->Add(amount);
}

void Cheats::Gem(int amount) {
  if (const Game* game = Game::active(); game && game->info && game->info->gems)
    game->info->gems->Add(amount);
}

void Cheats::AddFood() {
  const World* world = Game::ActiveWorld();
  Player* player = Game::ActivePlayer();
  // The step scales with the world: each press adds an eighth of its maxLevel().
  if (world && player && player->level) player->level->Add(world->maxLevel() / 8);
}

void Cheats::Evolve() {
  if (Player* player = Game::ActivePlayer(); player && player->creature)
    player->creature->Evolve(true);
}

void Cheats::Next() {
  if (Game* game = Game::active()) game->Load(1);
}

void Cheats::Back() {
  if (Game* game = Game::active()) game->Load(-1);
}

void Cheats::UnlockEvolution() {
  if (Player* player = Game::ActivePlayer(); player && player->creature)
    player->creature->NextStage();
}

void Cheats::ChangeCreature(int step) {
  const Game* game = Game::active();
  // Besides having nothing to choose from, an empty list would make the modulo below divide by
  // zero.
  if (!game || game->creatureTemplates.empty()) return;
  const int count = static_cast<int>(game->creatureTemplates.size());
  // Wraps both ways. With 5 creatures, stepping -1 from 0 gives -1, plus 5 is 4; stepping +1 from
  // 4 gives 5, which wraps to 0.
  const int index = ((Data::creature() + step) % count + count) % count;
  Data::SetCreature(index);
  if (Creature* templ = game->creatureTemplates[static_cast<size_t>(index)].get())
    templ->SetStage(0);
  // Comes last, so the restart happens with the new index stored and the template back at stage 0.
  Retry();
}

void Cheats::Play() {
  if (const Game* game = Game::active(); game && game->upgrade) game->upgrade->Play();
}

void Cheats::Creative() {
  const bool on = !Data::creative();
  Data::SetCreative(on);
  creative = OnOff(on, "Creative on", "Creative off");
  if (hud) hud->SetEnabled(!on);
  // Toggling creative mode in either direction switches ads off if they are on, and does not
  // switch them back on. The level restarts only in that case, through Ads.
  if (Ad::on()) Ads();
}

void Cheats::Ads() {
  const bool on = !Ad::on();
  // Stored first, so the banner update and the restart below both run under the new setting.
  Ad::SetOn(on);
  ads = OnOff(on, "Ads on", "Ads off");
  if (Ad* ad = Ad::active()) ad->UpdateBanner();
  Retry();
}

void Cheats::SizeMinus() {
  // At the limit the size stays as it is: a step below kZoomMin is raised back to it, and SizePlus
  // does the same at kZoomMax.
  SetZoomSize(std::max(kZoomMin, zoomSize - 1));
}

void Cheats::SizePlus() {
  SetZoomSize(std::min(kZoomMax, zoomSize + 1));
}

void Cheats::SetZoomSize(int size) {
  // Set even when there is no camera, so the menu's number still follows the buttons. Nothing is
  // written to Data, so the next Awake with a view goes back to the stored zoom.
  zoomSize = size;
  const View* view = View::active();
  Camera* camera = view ? view->cam.get() : nullptr;
  if (!camera) return;
  Tweens::Kill(camera);  // a zoom under way would undo the new lens
  // One number serves both projections, as orthographic size or as field of view, whichever this
  // camera uses.
  if (camera->orthographic)
    camera->orthographicSize = static_cast<float>(zoomSize);
  else
    camera->fieldOfView = static_cast<float>(zoomSize);
}

void Cheats::ChangeSpeed() {
  // Cycles 0, 1, 2 and back to 0, which keeps the label index below in range.
  speed = (speed + 1) % 3;
  Data::SetSpeed(speed);
  if (Game* game = Game::active()) game->SetSpeed(speed);
  setSpeed = kSpeedLabels[static_cast<size_t>(speed)];
}

void Cheats::UnlockAllCreatures() {
  const Game* game = Game::active();
  if (!game) return;
  for (const Ref<Creature>& templ : game->creatureTemplates) {
    if (!templ) continue;
    // The target stage is the number of evolvesCount entries. The loop relies on NextStage raising
    // stage(); if a call left it unchanged, this would not end.
    const int stages = static_cast<int>(templ->evolvesCount.size());
    while (templ->stage() < stages) templ->NextStage();
  }
  // The templates are raised even without a creatures screen; only the slots depend on it.
  if (!game->creatures) return;
  for (const Ref<CreatureButton>& slot : game->creatures->creatures) {
    if (!slot) continue;
    slot->SetUnlocked(true);
    slot->UseBonus();
    // Refreshed last, after the unlock and the bonus have changed the slot.
    slot->UpdateState(false);
  }
}

void Cheats::SetEyes() {
  oldEyes = !oldEyes;
  if (World* world = Game::ActiveWorld()) world->SetEyes(oldEyes);
  // This caption names what a press will bring, not the current state: while the old eyes are on
  // it reads "new eyes".
  eyesLabel = OnOff(oldEyes, "new eyes", "old eyes");
}

void Cheats::ToggleGroup() {
  // SetGroup folds the sum modulo 2, so 1 becomes 2 and is stored as 0, and a wiped group of -1
  // becomes 0. The label reads the stored value back for that reason.
  Analytics::SetGroup(Analytics::group() + 1);
  groupLabel = fmt::format("A/B Group {0}", Analytics::group());
}

}  // namespace hatch
