#include "screens/CreatureIcons.h"

#include <fmt/format.h>

#include <utility>

#include "core/Game.h"
#include "core/Pool.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/device/Device.h"
#include "platform/render/IconRequests.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/Upgrade.h"

namespace hatch {

HATCH_REGISTER(CreatureIcons, [](auto& f) {
  f("body", &CreatureIcons::body)("away", &CreatureIcons::away)("spacing", &CreatureIcons::spacing)(
      "view", &CreatureIcons::view)("fieldOfView", &CreatureIcons::fieldOfView)(
      "margin", &CreatureIcons::margin);
})

std::string CreatureIcons::SpriteName(const std::string& id, int stage) {
  return fmt::format("creature:{}:{}", id, stage);
}

void CreatureIcons::Start() {
  if (!IconRequests::available() || !body) return;
  const Creatures* screen = gameObject().GetComponent<Creatures>();
  if (!screen) return;
  for (const Ref<CreatureButton>& slot : screen->creatures) {
    if (!slot || !slot->creature) continue;
    const int stages = static_cast<int>(slot->creature->evolvesCount.size());
    for (int s = 0; s <= stages && s < static_cast<int>(slot->icons.size()); ++s)
      wanted_.push_back({slot, s});
  }
}

void CreatureIcons::Update() {
  // Bodies are pictured the frame they are posed, before their legs reach for a ground.
  constexpr size_t kPerFrame = 2;
  for (size_t n = 0; n < kPerFrame && next_ < wanted_.size(); ++n, ++next_)
    if (CreatureButton* slot = wanted_[next_].slot.get())
      Request(*slot, wanted_[next_].stage, static_cast<int>(next_));
  if (next_ >= wanted_.size()) SetEnabled(false);
}

void CreatureIcons::Request(CreatureButton& slot, int stage, int order) {
  // Only a window poses bodies, so posing must leave the game as it found it: a run played in
  // a window then plays as the same run headless, and its recording replays. A body draws
  // from a random source of its own, and the organs its stages replace are parked apart and
  // thrown away, never handed to the player's next evolution.
  Pool* pool = Pool::active();
  auto parkedBefore = pool ? std::exchange(pool->data, {}) : decltype(Pool::data){};
  Character* c = nullptr;
  {
    DeviceScope posing(Device::Current().With(poseRandom_));
    c = Instantiate(*body);
    c->transform().SetPosition(away - Vec3(0.f, spacing * static_cast<float>(order), 0.f));
    c->type = Team::Player;
    c->Initialize(*slot.creature);
    c->creature->StartEvolve(stage, 0);
  }
  if (pool) {
    for (const auto& [name, parked] : std::exchange(pool->data, std::move(parkedBefore)))
      for (const Ref<Component>& organ : parked)
        if (organ) Destroy(&organ->gameObject());
  }
  if (c->level) c->level->gameObject().SetActive(false);

  const std::string sprite = SpriteName(slot.creature->id, stage);
  IconRequests::Post({.sprite = sprite,
                      .subject = &c->transform(),
                      .shot = {.view = view, .fieldOfView = fieldOfView, .margin = margin},
                      .done = [slot = Ref<CreatureButton>(&slot), stage, sprite,
                               subject = Ref<Character>(c)](bool painted) {
                        if (subject) Destroy(&subject->gameObject());
                        if (!painted || !slot) return;
                        slot->icons[static_cast<size_t>(stage)] = sprite;
                        // A locked slot shows its first stage as a silhouette.
                        if (stage == 0 && slot->icon && !slot->isUnlocked())
                          slot->icon->sprite = sprite;
                        Refresh();
                      }});
}

void CreatureIcons::Refresh() {
  const Game* game = Game::active();
  const Creatures* screen = game ? game->creatures.get() : nullptr;
  if (!screen) return;
  for (const Ref<CreatureButton>& s : screen->creatures)
    if (s) s->UpdateState();
  const Upgrade* upgrade = game->upgrade.get();
  if (upgrade && upgrade->skinPanelIcon && screen->selected)
    if (std::string icon = screen->selected->iconStart(); !icon.empty())
      upgrade->skinPanelIcon->sprite = std::move(icon);
  if (upgrade && upgrade->globalProgress) upgrade->globalProgress->SetProgress();
}

}  // namespace hatch
