#pragma once
#include <vector>

#include "platform/device/InAppReview.h"

namespace hatch {

// Test double: keeps every request and launch it was asked for. They stay pending until
// Complete(); requests then fail when `fail` is set. It never asks for a prompt.
class RecordingReview final : public InAppReview {
 public:
  std::shared_ptr<const ReviewRequest> RequestReviewFlow() override {
    requests.push_back(std::make_shared<ReviewRequest>());
    requests.back()->info.flow = static_cast<int>(requests.size());
    return requests.back();
  }
  std::shared_ptr<const ReviewLaunch> LaunchReviewFlow(const ReviewInfo& info) override {
    launched.push_back(info.flow);
    launches.push_back(std::make_shared<ReviewLaunch>());
    return launches.back();
  }
  bool prompting() const override { return false; }
  void ClosePrompt() override {}

  // Everything asked for so far completes.
  void Complete() {
    for (auto& request : requests) {
      request->done = true;
      request->failed = fail;
    }
    for (auto& launch : launches) launch->done = true;
  }

  bool fail = false;
  std::vector<std::shared_ptr<ReviewRequest>> requests;
  std::vector<std::shared_ptr<ReviewLaunch>> launches;
  std::vector<int> launched;  // the flow each launch was given
};

}  // namespace hatch
