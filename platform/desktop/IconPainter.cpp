/*
 * Turns queued icon requests into sprite pictures by rendering the scene through a temporary
 * camera into an offscreen framebuffer and reading back the middle square. Init creates the GL
 * objects and announces that icons are available, and the destructor withdraws that. Paint takes
 * the whole queue, refits the target through Resize when the screen's shape has changed, frames
 * each subject by its mesh bounds, and hands the keyed pixels to the UI. It restores the
 * framebuffer binding, viewport and pack alignment before it returns.
 */
#include "platform/desktop/IconPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/desktop/SpriteAtlas.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/IconRequests.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hatch {
namespace {

constexpr int kSide = SpriteAtlas::kCellPixels;
// Drawn behind the subject and keyed out: no authored colour is this pure magenta.
constexpr Color kKey{1.f, 0.f, 1.f, 1.f};

// Allows a few steps of rounding around 255, 0, 255.
bool IsKey(const std::uint8_t* p) {
  return p[0] >= 250 && p[1] <= 5 && p[2] >= 250;
}

// Around the meshes drawn under `subject`, as they stand now.
Bounds DrawnBounds(const Transform& subject) {
  // Without an active mesh, the result is an empty box at the subject's position.
  Bounds bounds{subject.position(), Vec3(0.f)};
  bool first = true;
  for (const MeshRenderer* part : subject.gameObject().GetComponentsInChildren<MeshRenderer>()) {
    if (!part->isActiveAndEnabled()) continue;
    const Bounds b = part->bounds();
    // The first mesh replaces the starting box, so the subject's own origin does not stretch the
    // result.
    if (first) bounds = b, first = false;
    bounds.Encapsulate(b.min());
    bounds.Encapsulate(b.max());
  }
  return bounds;
}

}  // namespace

// The names are still 0 if Init never ran.
IconPainter::~IconPainter() {
  IconRequests::SetAvailable(false);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool IconPainter::Init() {
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  // Icons are announced only after the framebuffer has proved complete; otherwise requests would
  // be invited that cannot be painted.
  if (!Resize(kSide, kSide)) return false;
  IconRequests::SetAvailable(true);
  return true;
}

bool IconPainter::Resize(int width, int height) {
  if (width == width_ && height == height_) return true;
  GLint boundFramebuffer = 0, boundTexture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // Null pixels only reserve storage; each render fills it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  if (!complete) {
    Log::Error("the icon framebuffer is incomplete: creature pictures stay placeholders");
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void IconPainter::Paint(Scene& scene, const RenderRegistry& registry, SceneRenderer& renderer,
                        UiRenderer& ui) {
  std::vector<IconRequest> requests = IconRequests::TakeAll();
  if (requests.empty()) return;
  // The camera's aspect is the screen's: the picture is the middle square of a frame of that
  // shape, and the lens opens so that the square spans the shot's field of view.
  const Vec2 screen = Screen::size();
  const float aspect = screen.y > 0.f ? screen.x / screen.y : 1.f;
  // On a 1600 by 900 screen the frame is kSide high and 16/9 of kSide wide; on a portrait screen
  // the width is kSide and the height grows. Rounding up keeps the middle square inside the frame.
  const int width = aspect < 1.f ? kSide : static_cast<int>(std::ceil(kSide * aspect));
  const int height = aspect < 1.f ? static_cast<int>(std::ceil(kSide / aspect)) : kSide;
  const bool ready = Resize(width, height);

  GameObject* eye = GameObject::Create("IconCamera");
  Camera* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = kKey;
  camera->SetEnabled(false);  // never the main camera
  GLint boundFramebuffer = 0, viewport[4] = {0, 0, 0, 0}, packAlignment = 4;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Both buffers are reused for each request, and each painting overwrites them completely.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide * kSide * 4));
  std::vector<std::uint8_t> picture(pixels.size());
  for (IconRequest& request : requests) {
    bool painted = false;
    if (ready && request.subject && request.subject->gameObject().activeInHierarchy()) {
      const IconShot& shot = request.shot;
      const Bounds bounds = DrawnBounds(*request.subject);
      const Vec3& e = bounds.extents;
      // The field of view must lie between 0 and 180 degrees and `view` must not be zero, or the
      // position below is not finite.
      const float tangent = std::tan(glm::radians(shot.fieldOfView * 0.5f));
      // The floor of 0.05 keeps the camera off the centre of a subject with no size.
      const float radius = std::max({e.x, e.y, e.z, 0.05f}) * shot.margin;
      // At a field of view of 90 degrees the tangent is 1, so the camera stands one radius away;
      // narrower shots stand further back.
      const float distance = radius / tangent;
      eye->transform().SetPosition(bounds.center + glm::normalize(shot.view) * distance);
      eye->transform().LookAt(bounds.center);
      // Widens the lens by the frame's height over the square's. In landscape the two are equal
      // and the shot's angle stays; at 60 degrees with a height of twice kSide it becomes about
      // 98.
      camera->fieldOfView = glm::degrees(
          2.f * std::atan(tangent * static_cast<float>(height) / static_cast<float>(kSide)));
      // Clips closely around the subject: distance 4 and radius 1 give planes at 2 and 6. The
      // floor keeps the near plane positive when a wide shot brings the camera close.
      camera->nearClipPlane = std::max(distance - radius * 2.f, 0.05f);
      camera->farClipPlane = distance + radius * 2.f;
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
      renderer.Render(scene, registry, width, height, nullptr, camera);
      // One of the two offsets is 0, as the frame is longer than kSide in one direction at most.
      glReadPixels((width - kSide) / 2, (height - kSide) / 2, kSide, kSide, GL_RGBA,
                   GL_UNSIGNED_BYTE, pixels.data());
      // GL rows run bottom-up, the atlas's top-down.
      for (int y = 0; y < kSide; ++y) {
        const std::uint8_t* from = &pixels[static_cast<std::size_t>((kSide - 1 - y) * kSide * 4)];
        std::uint8_t* to = &picture[static_cast<std::size_t>(y * kSide * 4)];
        for (int x = 0; x < kSide; ++x, from += 4, to += 4) {
          std::copy(from, from + 4, to);
          // Alpha comes from the key alone, whatever the renderer left there: background is clear,
          // the rest opaque.
          to[3] = IsKey(from) ? 0 : 255;
        }
      }
      painted = ui.AddPicture(request.sprite, picture);
    }
    // Called for failures too, with false, such as a subject that is gone or inactive, or a
    // framebuffer that could not be resized.
    if (request.done) request.done(painted);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // Removed at once, so the camera does not outlive this call in the scene.
  DestroyImmediate(eye);
}

}  // namespace hatch
