#pragma once
// The platform's in-app review: the game asks the store for a review flow, then launches the
// flow with what the request granted. Both complete later (the store decides when) and the
// game polls them once a frame; the player's answer is never told. Desktop: DesktopReview, a
// small prompt the game draws itself; test double: RecordingReview.
//
//   std::shared_ptr<const ReviewRequest> request = review.RequestReviewFlow();
//   // ... once request->done, unless request->failed:
//   std::shared_ptr<const ReviewLaunch> launch = review.LaunchReviewFlow(request->info);
#include <memory>

namespace hatch {

// What the store granted a request: handed back to launch that flow.
struct ReviewInfo {
  int flow = 0;
};

struct ReviewRequest {
  bool done = false;
  bool failed = false;  // the store refused (no store, no account, asked too often)
  ReviewInfo info;      // once done and not failed
};

struct ReviewLaunch {
  bool done = false;  // the flow is over, whatever the player did in it
};

class InAppReview {
 public:
  virtual ~InAppReview() = default;
  virtual std::shared_ptr<const ReviewRequest> RequestReviewFlow() = 0;
  virtual std::shared_ptr<const ReviewLaunch> LaunchReviewFlow(const ReviewInfo& info) = 0;
  // True while a launched flow waits on a prompt the platform has no dialog for: the game
  // draws its own and calls ClosePrompt when the player has answered, which ends the launch.
  // Platforms whose store shows its own dialog never ask.
  virtual bool prompting() const = 0;
  virtual void ClosePrompt() = 0;
};

}  // namespace hatch
