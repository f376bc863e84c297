/*
 * Mirrors the simulated network's ad on screen into UI widgets by polling it, and sends taps back.
 * Awake connects the two buttons and hides the canvas; Update then asks showing() each frame and
 * rewrites only what differs from the last frame. With no ad up, or another kind of network
 * installed, the canvas is off.
 */
#include "platform/sdk/SimulatedAdView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/sdk/Sdk.h"

namespace hatch {

HATCH_REGISTER(SimulatedAdView, [](auto& f) {
  f("canvas", &SimulatedAdView::canvas)("title", &SimulatedAdView::title)(
      "placement", &SimulatedAdView::placement)("countdown", &SimulatedAdView::countdown)(
      "close", &SimulatedAdView::close)("body", &SimulatedAdView::body);
})

namespace {

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Rewarded video";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Banner:
      break;
  }
  return "Banner";
}

// Labels lay out again when their text changes: only then.
void SetText(Label* label, std::string_view text) {
  // An unset label is skipped, so a layout may leave fields out.
  if (label && label->text != text) label->text = text;
}

}  // namespace

SimulatedAdNetwork* SimulatedAdView::network() {
  return dynamic_cast<SimulatedAdNetwork*>(Sdk::Current().ads);
}

void SimulatedAdView::Awake() {
  // The network is looked up on every tap: tests install their own after the scene wakes.
  if (close)
    close->onClick.AddListener(
        [] {
          if (SimulatedAdNetwork* ads = network()) ads->Close();
        },
        this);
  if (body)
    body->onClick.AddListener(
        [] {
          if (SimulatedAdNetwork* ads = network()) ads->Click();
        },
        this);
  Show(false);
}

void SimulatedAdView::Show(bool on) {
  if (canvas && canvas->enabled() != on) canvas->SetEnabled(on);
  if (!on) {
    // Forgets the last ad's texts, so the next one writes its title and countdown afresh; -1
    // matches no real count, as those start at 0.
    shownSeconds_ = -1;
    shownFormat_.reset();
  }
}

void SimulatedAdView::Update() {
  const SimulatedAdNetwork* ads = network();
  const ShownAd* ad = ads ? ads->showing() : nullptr;
  Show(ad != nullptr);
  if (!ad) return;
  // Every frame while an ad is up: texts are built only when they change.
  if (ad->format != shownFormat_) {
    SetText(title.get(), std::string("Advertisement\n") + FormatName(ad->format));
    shownFormat_ = ad->format;
  }
  SetText(placement.get(), ad->info.placement.empty() ? std::string_view("-")
                                                      : std::string_view(ad->info.placement));
  // Rounded up: 4.2 s left reads 5 and 0.3 reads 1. 0 is kept for a closable ad, so becoming
  // closable always changes the number, and the text with it.
  const int seconds = ad->closable ? 0 : std::max(1, int(std::ceil(ad->countdown)));
  if (seconds != shownSeconds_)
    SetText(countdown.get(), ad->closable ? std::string("You can close the ad now")
                                          : "Close in " + std::to_string(seconds) + " s");
  shownSeconds_ = seconds;
  if (close && close->gameObject().activeSelf() != ad->closable)
    close->gameObject().SetActive(ad->closable);
}

}  // namespace hatch
