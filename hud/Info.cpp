/*
 * Fills the HUD from the world's data and forwards its buttons. Awake connects the gear to the
 * settings and the gem button to the wallet's store. SetWorldIndex writes the caption and flies it
 * into place as one sequence. SetEnemies grows the entry list through AddEntry if needed, then
 * binds and toggles the entries, which listen to their enemies by themselves.
 */
#include "hud/Info.h"

#include <string>

#include "core/Effect.h"
#include "core/Game.h"
#include "core/Localization.h"
#include "creatures/Enemy.h"
#include "hud/Mark.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "screens/Settings.h"

namespace hatch {

HATCH_REGISTER(Info, [](auto& f) {
  f("canvas", &Info::canvas)("settingsButton", &Info::settingsButton)(
      "worldIndex", &Info::worldIndex)("worldTop", &Info::worldTop)("money", &Info::money)(
      "gems", &Info::gems)("gemLabel", &Info::gemLabel)("gemPlus", &Info::gemPlus)(
      "enemiesPanel", &Info::enemiesPanel)("enemyUIs", &Info::enemyUIs)("bossUI", &Info::bossUI)(
      "dead", &Info::dead)("alive", &Info::alive);
})

void Info::Awake() {
  if (settingsButton) settingsButton->onClick.AddListener([this] { Settings(); }, this);
  if (Button* plus = gemPlus ? gemPlus->GetComponent<Button>() : nullptr)
    plus->onClick.AddListener(
        [this] {
          if (gems) gems->ShowStore();
        },
        this);
}

void Info::SetWorldIndex(bool isBonus, int index) {
  if (!worldIndex) return;
  std::string text = L10n::T(isBonus ? "Bonus #" : "World #");
  const std::string number = std::to_string(index);
  // The search resumes after the inserted digits, so every # in the translation is replaced.
  for (std::size_t at = text.find('#'); at != std::string::npos;
       at = text.find('#', at + number.size()))
    text.replace(at, 1, number);
  worldIndex->text = text;

  // A world built while the last caption still flies restarts it.
  caption_.Kill();
  Transform& caption = worldIndex->transform();
  caption.SetLocalScale(Vec3(0.f));
  caption.SetLocalPosition(Vec3(0.f, 550.f, 0.f));
  // With worldTop set, the caption waits until 0.5 s, pops to scale 2 by 1 s, and flies while
  // shrinking to 1 by 1.5 s.
  caption_ = Tweens::NewSequence();
  caption_.AppendInterval(0.5f).Append(Tweens::Scale(caption, 2.f, 0.5f).SetEase(Ease::OutBack));
  if (worldTop) caption_.Append(Tweens::Move(caption, worldTop->transform().position(), 0.5f));
  caption_.Join(Tweens::Scale(caption, 1.f, 0.5f));
  caption_.SetLink(this);  // the HUD's, whoever announced the world
}

void Info::ToggleEnemiesPanel(bool active) {
  if (!enemiesPanel) return;
  // Toggling again within the 0.25 s must not leave two scales running against each other.
  Tweens::Kill(enemiesPanel.get());
  Tweens::Scale(*enemiesPanel, active ? 1.f : 0.f, 0.25f)
      .SetEase(active ? Ease::OutBack : Ease::InBack);
}

void Info::SetEnemies(const std::vector<Ref<Enemy>>& list) {
  enemies = list;
  // Six enemies make five ordinary ones and a boss. The empty case is split off because size() - 1
  // would wrap around.
  const std::size_t ordinary = list.empty() ? 0 : list.size() - 1;
  // Stops when AddEntry has no model to copy, which would otherwise loop forever.
  while (enemyUIs.size() < ordinary && AddEntry()) {
  }
  for (std::size_t i = 0; i < ordinary && i < enemyUIs.size(); ++i)
    if (enemyUIs[i]) enemyUIs[i]->SetEnemy(list[i].get());
  for (std::size_t i = 0; i < enemyUIs.size(); ++i)
    if (enemyUIs[i]) enemyUIs[i]->Toggle(i < ordinary);
  if (bossUI && !list.empty()) bossUI->SetEnemy(list.back().get());
}

bool Info::AddEntry() {
  // Recorded before the first copy is added; later calls need this column count, not the grown
  // size.
  if (!authoredEntries_) authoredEntries_ = enemyUIs.size();
  const std::size_t index = enemyUIs.size();
  // With 5 authored entries, index 7 copies entry 2.
  const EnemyUI* model = authoredEntries_ ? enemyUIs[index % authoredEntries_].get() : nullptr;
  if (!model) return false;
  GameObject* copy = Instantiate(model->gameObject(), model->transform().parent());
  copy->name = model->gameObject().name + "+" + std::to_string(index);
  EnemyUI* entry = copy->GetComponent<EnemyUI>();
  // SetEnemy unsubscribes from whatever enemy is held here, so a copy must start with none.
  entry->enemy = nullptr;
  // An arrow on a canvas of its own is copied beside the model's.
  if (const Mark* arrow = model->mark.get();
      arrow && arrow->canvas && !arrow->transform().IsChildOf(model->transform())) {
    const GameObject& surface = arrow->canvas->gameObject();
    GameObject* arrowCopy = Instantiate(surface, surface.transform().parent());
    arrowCopy->name = surface.name + "+" + std::to_string(index);
    // The new entry takes the Mark under the copied canvas, so the two entries do not share an
    // arrow.
    entry->mark = arrowCopy->GetComponentInChildren<Mark>(true);
  }
  // The copy of the first row's entry in the same column, a row further down.
  if (auto* rect = copy->GetComponent<RectTransform>()) {
    // Integer division gives the row: with 5 columns, index 7 is row 1 and index 12 row 2. The
    // model is always a first-row entry, so the offset counts from there.
    const float row = static_cast<float>(index / authoredEntries_);
    rect->anchoredPosition.y -= row * (rect->sizeDelta.y + kRowGap);
  }
  copy->transform().SetLocalScale(Vec3(1.f));
  enemyUIs.emplace_back(entry);
  return true;
}

void Info::Settings() {
  if (Effect* effect = Effect::active()) effect->Click();
  Game* game = Game::active();
  // Inside this class plain Settings names the method, so the type needs its namespace.
  if (hatch::Settings* panel = game ? game->settings.get() : nullptr) panel->Show();
}

void Info::Clear() {
  if (money) money->UpdateLabel();
  if (gems) gems->UpdateLabel();
}

}  // namespace hatch
