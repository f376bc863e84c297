/*
 * Prepares a pooled boost out of sight when the offer opens, then reveals that same object once it
 * is paid for. Toggle(true) fills boost_ and Add spends the gems and activates it. Whether boost_
 * is active thus records whether it was bought, which the next Toggle reads.
 */
#include "screens/BoostButton.h"

#include <fmt/format.h>

#include "core/Game.h"
#include "core/Pool.h"
#include "hud/Info.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "services/Analytics.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(BoostButton, [](auto& f) {
  f("cost", &BoostButton::cost)("costLabel", &BoostButton::costLabel)("label", &BoostButton::label)(
      "boostTemplate", &BoostButton::boostTemplate)("position", &BoostButton::position);
})

namespace {

constexpr float kGrowTime = 0.5f;

}  // namespace

void BoostButton::Awake() {
  if (costLabel) {
    const Currency* gems = Currency::Active(CurrencyType::Gems);
    costLabel->text = fmt::format("{0}{1}", gems ? gems->icon : std::string(), cost);
  }
  if (Button* button = gameObject().GetComponent<Button>())
    button->onClick.AddListener([this] { Add(); }, this);
}

void BoostButton::Toggle(bool active) {
  gameObject().SetActive(active);
  // Hiding leaves boost_ alone: a bought boost stays in the world, an unsold one waits for the
  // next opening.
  if (!active) return;
  Pool* pool = Pool::active();
  World* world = Game::ActiveWorld();
  if (!pool || !world || !boostTemplate) return;
  // An offer not bought in the last world goes back before this world's is prepared.
  if (boost_ && !boost_->gameObject().activeSelf()) pool->Put(boost_.get());
  boost_ = pool->Get(boostTemplate.get(), &world->transform());
  Transform& t = boost_->transform();
  t.SetPosition(position);
  // Add grows the boost from this zero scale to 1.
  t.SetLocalScale(Vec3(0.f));
  boost_->gameObject().SetActive(false);
  boost_->useCount = false;  // no quota of the world
  boost_->Randomize();
  // Copied after Randomize, so the offer shows the caption this boost carries by then.
  if (label && boost_->label) label->text = boost_->label->text;
}

void BoostButton::Add() {
  Currency* gems = Currency::Active(CurrencyType::Gems);
  if (!gems || !gems->Check(cost)) return;
  const std::string name = boostTemplate ? boostTemplate->gameObject().name : std::string();
  Analytics::Event("Gems", "Boost:" + name, static_cast<float>(-cost));
  gems->Add(-cost);
  if (boost_) {
    boost_->gameObject().SetActive(true);
    Tweens::Scale(boost_->transform(), 1.f, kGrowTime).SetEase(Ease::OutBack).SetLink(boost_.get());
  }
  // Hiding the button also ends its taps, so one opening sells one boost.
  gameObject().SetActive(false);
}

}  // namespace hatch
