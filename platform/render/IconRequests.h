#pragma once
// Pictures of scene objects for the UI, taken once by the platform's renderer into sprites
// that images can then name. Game code posts a request for a subject standing somewhere in
// the scene, framed by a small camera; the renderer, where there is one, takes the pending
// requests once a frame is presented, before the next step, paints each into its sprite and calls
// `done` with true. Without a renderer (headless) nothing is ever taken: check `available()`
// before posting and keep a placeholder picture otherwise.
//
//   if (IconRequests::available())
//     IconRequests::Post({.sprite = "creature:Newt:2", .subject = &body->transform(),
//                         .shot = {.view = {1, 0.5f, 0.5f}},
//                         .done = [this](bool ok) { Use(ok); }});
//
// The subject must be active when the renderer takes the request, and is drawn as it stands
// then (post it the frame it is posed); the caller may destroy it in `done`. Each picture costs
// a draw of the scene: post a few a frame. Everything within twice the subject's size of it is
// drawn too, so subjects stand apart from the world and from each other. Only a window takes
// requests: posing a subject must not change the game (draw from its random source, feed its
// pools), or a run in a window plays differently from the same run headless.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace hatch {

// The camera looks at the middle of the subject's drawn meshes from `view`, as far away as
// makes their longest half side plus the margin fill half the picture.
struct IconShot {
  Vec3 view{0.f, 0.f, 1.f};  // from the subject towards the camera
  float fieldOfView = 30.f;  // vertical, degrees
  float margin = 1.1f;
};

struct IconRequest {
  std::string sprite;  // the name images will use
  Ref<Transform> subject;
  IconShot shot;
  std::function<void(bool painted)> done;
};

class IconRequests {
 public:
  static bool available();
  // Called by the renderer that fulfils requests when it starts, and when it stops.
  static void SetAvailable(bool value);
  static void Post(IconRequest request);
  // The pending requests, oldest first; the queue is left empty.
  static std::vector<IconRequest> TakeAll();
};

}  // namespace hatch
