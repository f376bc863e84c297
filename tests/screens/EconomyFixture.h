#pragma once
// The shipped scene with the parts of the economy screens it does not lay out yet, built
// here: the gem offer panel, every label, tag and bar of the three upgrade tracks, the
// upgrade screen's entries and the HUD's gem plus. Sound counts stand for the feedback
// heard ("clicks()", "noMoney()").
#include <string>

#include "core/Effect.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/GemStore.h"
#include "screens/Upgrade.h"
#include "screens/UpgradeButton.h"
#include "services/Ad.h"
#include "tests/world/EntityFixture.h"

namespace hatch::testing {

class EconomyFixture : public EntityFixture {
 protected:
  void SetUp() override {
    EntityFixture::SetUp();
    if (HasFatalFailure()) return;
    game = Game::active();
    upgrade = game->upgrade.get();
    ASSERT_NE(upgrade, nullptr);
    for (UpgradeButton* track : {upgrade->level.get(), upgrade->damage.get(), upgrade->food.get()})
      Dress(*track);
    BuildGemStore();
    BuildEntries();
    info->gemPlus = GameObject::Create("GemPlus", &info->transform());
    info->gemLabel =
        GameObject::Create("GemLabel", &info->transform())->AddComponent<RectTransform>();
  }

  Currency& money() { return *info->money; }
  Currency& gems() { return *info->gems; }
  int clicks() const { return Effect::active()->clickSound->playCount(); }
  int noMoney() const { return Effect::active()->noMoneySound->playCount(); }
  static bool Shown(const Component* c) { return c->gameObject().activeSelf(); }
  // Rewarded advertisements: granted at once (off), or never loaded (on: no network).
  static void GrantAds(bool grant) { Ad::SetOn(!grant); }

  Game* game = nullptr;
  Upgrade* upgrade = nullptr;
  GemStore* gemStore = nullptr;

 private:
  template <class T>
  static T* Part(const char* name, Transform& parent) {
    return GameObject::Create(name, &parent)->AddComponent<T>();
  }
  static void Dress(UpgradeButton& track) {
    Transform& t = track.transform();
    track.valueLabel = Part<Label>("Value", t);
    track.costLabel = Part<Label>("Cost", t);
    track.deltaLabel = Part<Label>("Delta", t);
    track.bonusLabel = Part<Label>("Bonus", t);
    track.deltaPanel = Part<RectTransform>("DeltaPanel", t);
    track.money = Part<RectTransform>("Money", t);
    track.adIcon = Part<RectTransform>("AdIcon", t);
    track.bonusIcon = Part<RectTransform>("BonusIcon", t);
    track.progressBar = Part<Image>("Bar", t);
  }
  // Woken only once its fields are set, as a loaded panel is.
  void BuildGemStore() {
    GameObject* holder = GameObject::Create("GemStoreHolder");
    holder->SetActive(false);
    GameObject* object = GameObject::Create("GemStore", &holder->transform());
    Canvas* canvas = object->AddComponent<Canvas>();
    GraphicRaycaster* raycaster = object->AddComponent<GraphicRaycaster>();
    gemStore = object->AddComponent<GemStore>();
    gemStore->canvas = canvas;
    gemStore->raycaster = raycaster;
    gemStore->panel = &GameObject::Create("Panel", &object->transform())->transform();
    gemStore->amount20 = &GameObject::Create("Amount20", gemStore->panel.get())->transform();
    holder->SetActive(true);
    game->gemStore = gemStore;
  }
  void BuildEntries() {
    Transform& screen = upgrade->transform();
    upgrade->globalProgress = Part<WorldProgressBar>("GlobalProgress", screen);
    upgrade->buttons = &GameObject::Create("Buttons", &screen)->transform();
    for (Ref<Scaling>* entry :
         {&upgrade->achievement, &upgrade->skinPanel, &upgrade->dailyReward}) {
      *entry = Part<Scaling>("Entry", screen);
      (*entry)->annotation = Part<Image>("Badge", (*entry)->transform());
      (*entry)->annotation->SetEnabled(false);
    }
  }
};

}  // namespace hatch::testing
