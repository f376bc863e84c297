/*
 * Records the prompt as shown for the current world, then runs a routine that requests and
 * launches the review flow. The panel itself pops in only if the service reports that it is
 * prompting after the launch. Hide then closes that prompt through `manager_`, while the routine
 * waits for the launch to be done.
 */
#include "screens/RateUs.h"

#include <algorithm>
#include <memory>

#include "core/Data.h"
#include "core/Effect.h"
#include "platform/device/Device.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(RateUs, [](auto& f) {
  f("levels", &RateUs::levels)("rateButton", &RateUs::rateButton)("later", &RateUs::later);
})

void RateUs::Awake() {
  Panel::Awake();
  if (rateButton) rateButton->onClick.AddListener([this] { Hide(); }, this);
  if (later) later->onClick.AddListener([this] { Hide(); }, this);
}

bool RateUs::canShow() const {
  const int world = Data::world();
  // With levels {2, 5}, world 2 passes while the stored value is 1; Show stores 2, so nothing
  // passes again until world 5.
  if (Data::rated() || Data::rateShowed() >= world) return false;
  return std::find(levels.begin(), levels.end(), world) != levels.end();
}

void RateUs::Show(bool) {
  // Stored before the request, so a refused one also uses up this world's showing.
  Data::SetRateShowed(Data::world());
  Android();
  Analytics::Event("Settings", "Rate", 1.f);
}

void RateUs::Offer() {
  ShowAlone([this] { Show(true); });
}

void RateUs::Android() {
  StartRoutine(StartReview());
}

Routine RateUs::StartReview() {
  manager_ = Device::Current().review;
  InAppReview* review = manager_;
  const std::shared_ptr<const ReviewRequest> request = review->RequestReviewFlow();
  // The frame keeps the request alive: the wait looks at it through a plain pointer.
  co_await Until([r = request.get()] { return r->done; });
  if (request->failed) co_return;
  const std::shared_ptr<const ReviewLaunch> launch = review->LaunchReviewFlow(request->info);
  if (review->prompting() && !shown()) Panel::Show();
  co_await Until([l = launch.get()] { return l->done; });
}

void RateUs::Hide() {
  if (!enabled()) return;
  if (Effect* effect = Effect::active()) effect->Click();
  if (manager_) manager_->ClosePrompt();
  Panel::Hide();
}

}  // namespace hatch
