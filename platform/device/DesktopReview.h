#pragma once
#include "platform/device/InAppReview.h"

namespace hatch {

// The desktop has no store: every request is granted at once, and a launched flow is the
// game's own small prompt (prompting() is true) until the player answers it. A launch made
// while a prompt is up ends the earlier one.
class DesktopReview final : public InAppReview {
 public:
  std::shared_ptr<const ReviewRequest> RequestReviewFlow() override;
  std::shared_ptr<const ReviewLaunch> LaunchReviewFlow(const ReviewInfo& info) override;
  bool prompting() const override { return launch_ != nullptr; }
  void ClosePrompt() override;

 private:
  std::shared_ptr<ReviewLaunch> launch_;  // the prompt up, or none
  int flows_ = 0;
};

}  // namespace hatch
