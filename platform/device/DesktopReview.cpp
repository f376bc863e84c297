/*
 * Grants each request at once under a new flow number. The caller and launch_ share one
 * ReviewLaunch, so ClosePrompt setting done is what a polling caller sees.
 */
#include "platform/device/DesktopReview.h"

namespace hatch {

std::shared_ptr<const ReviewRequest> DesktopReview::RequestReviewFlow() {
  return std::make_shared<ReviewRequest>(
      ReviewRequest{.done = true, .failed = false, .info = {.flow = ++flows_}});
}

std::shared_ptr<const ReviewLaunch> DesktopReview::LaunchReviewFlow(const ReviewInfo&) {
  ClosePrompt();
  launch_ = std::make_shared<ReviewLaunch>();
  return launch_;
}

void DesktopReview::ClosePrompt() {
  if (!launch_) return;
  // Mark it done before letting go: the caller may still hold this object.
  launch_->done = true;
  launch_.reset();
}

}  // namespace hatch
