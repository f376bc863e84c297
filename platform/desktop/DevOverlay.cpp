/*
 * Runs the ImGui frame around the game's own step and draws the developer windows into it. Init
 * connects ImGui to the window and GL; HandleEvent feeds it input and flips the toggles;
 * BeginFrame opens a frame that Render fills, draws and closes. The framing_ flag ties the last
 * two together, and ready_ turns events and frames into no-ops until Init has succeeded. The
 * inspector walks the live scene and edits component fields in place.
 */
#include "platform/desktop/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"

namespace hatch {

DevOverlay::~DevOverlay() {
  // The backends keep their data in the ImGui context, so they shut down before it is destroyed.
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DevOverlay::Init(SDL_Window* window, void* glContext, ShaderDialect dialect) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Without a file name ImGui saves no layout, so the first-use positions and sizes in Render
  // apply on every start.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  // The GLSL version line must match the context that was created, or ImGui's shaders would not
  // compile.
  ready_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext) &&
           ImGui_ImplOpenGL3_Init(dialect == ShaderDialect::Gles30 ? "#version 300 es"
                                                                   : "#version 330 core");
  return ready_;
}

bool DevOverlay::HandleEvent(const SDL_Event& event) {
  if (!ready_) return false;
  // Key repeats are skipped, or holding F1 or F2 would flicker the overlay.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    if (event.key.keysym.sym == SDLK_F1) showFigures_ = !showFigures_;
    if (event.key.keysym.sym == SDLK_F2) showInspector_ = !showInspector_;
  }
  // Every event, so a game's debug panel hears the mouse whether or not an overlay is on.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (event.type == SDL_MOUSEMOTION) pointer_ = {event.motion.x, event.motion.y};
  // Clicks update the position as well, since a scripted click may arrive without any motion
  // before it.
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
    pointer_ = {event.button.x, event.button.y};
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                     event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
  const bool keys =
      event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  // ImGui works out these capture flags in NewFrame, so the answer reflects the windows as of the
  // latest frame begun.
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::BeginFrame() {
  // A second call within one frame does nothing; ImGui does not allow NewFrame twice without
  // closing the first.
  if (!ready_ || framing_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The backend reads the mouse of a focused or hovered window only; offscreen, or for clicks
  // the run makes itself, the mouse is where its last event put it.
  ImGuiIO& io = ImGui::GetIO();
  // This must sit after the SDL backend, which may write the mouse position, and before NewFrame,
  // which reads it.
  if (!ImGui::IsMousePosValid(&io.MousePos) && pointer_)
    io.MousePos = ImVec2(static_cast<float>(pointer_->x), static_cast<float>(pointer_->y));
  ImGui::NewFrame();
  framing_ = true;
}

void DevOverlay::Render(Scene& scene, const OverlayFigures& figures) {
  // Without an open frame there is nothing to close, and ImGui calls here would fail.
  if (!framing_) return;
  if (showFigures_) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    // The window's close button clears the same flag that F1 toggles, so either can undo the
    // other.
    ImGui::Begin("Frame", &showFigures_, ImGuiWindowFlags_AlwaysAutoResize);
    // A frame time of 16.67 ms reads as 60 fps; zero, before anything is measured, reads as 0 fps
    // instead of dividing by it.
    ImGui::Text("%.2f ms  (%.0f fps)", static_cast<double>(figures.frameMs),
                figures.frameMs > 0.f ? 1000.0 / static_cast<double>(figures.frameMs) : 0.0);
    ImGui::Text("%d draw calls", figures.drawCalls);
    ImGui::Text("%zu triangles", figures.triangles);
    ImGui::End();
  }
  if (showInspector_) {
    ImGui::SetNextWindowSize(ImVec2(360, 480), ImGuiCond_FirstUseEver);
    ImGui::Begin("Scene", &showInspector_);
    for (Transform* root : scene.roots()) Inspect(*root);
    ImGui::End();
  }
  if (!banner_.empty()) DrawBanner();
  // Reached even with both overlays off, because the game's panels may have drawn into this frame.
  ImGui::Render();
  framing_ = false;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The window spans the viewport and lets input through to the game. Its text scales with the
// width: 1080 across gives a scale of 2, and 540 or less stays at 1.
void DevOverlay::DrawBanner() {
  const ImGuiViewport* view = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(view->Pos);
  // A height of zero lets ImGui fit the window to the wrapped text.
  ImGui::SetNextWindowSize(ImVec2(view->Size.x, 0.f));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(150, 20, 20, 235));
  ImGui::Begin("##banner", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoInputs);
  // Large enough to read at a glance on a high-density drawable.
  ImGui::SetWindowFontScale(std::max(1.f, view->Size.x / 540.f));
  // Zero wraps at the window's right edge.
  ImGui::PushTextWrapPos(0.f);
  ImGui::TextUnformatted(banner_.c_str());
  ImGui::PopTextWrapPos();
  ImGui::End();
  ImGui::PopStyleColor();
}

void DevOverlay::Inspect(Transform& t) {
  GameObject& object = t.gameObject();
  // All object nodes share the label "##object", so the address is what keeps siblings, even of
  // the same name, apart.
  ImGui::PushID(&object);
  const bool open = ImGui::TreeNode("##object", "%s%s", object.name.c_str(),
                                    object.activeSelf() ? "" : " (inactive)");
  // Components and children are visited only under an open node, so a collapsed branch costs one
  // line. TreePop belongs to an open node alone, while PopID is always due.
  if (open) {
    for (const auto& component : object.components()) InspectComponent(*component);
    for (int i = 0; i < t.childCount(); ++i) Inspect(*t.GetChild(i));
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void DevOverlay::InspectComponent(Component& c) {
  const ComponentType& type = c.GetType();
  ImGui::PushID(&c);
  if (ImGui::TreeNode("##component", "[%s]", type.name.c_str())) {
    for (const FieldInfo* field : type.AllFields()) {
      // This points into the component itself, so the widgets below write straight to the live
      // value. Each cast relies on the kind matching the field's real type.
      void* value = field->address(c);
      const char* name = field->name.c_str();
      switch (field->type->kind) {
        case ValueKind::Bool:
          ImGui::Checkbox(name, static_cast<bool*>(value));
          break;
        case ValueKind::Int:
          ImGui::InputInt(name, static_cast<int*>(value));
          break;
        case ValueKind::Float:
          ImGui::DragFloat(name, static_cast<float*>(value), 0.05f);
          break;
        case ValueKind::Vec2:
          // ImGui takes the address of the first float and reads the rest after it, so the vector
          // and colour members must stay contiguous and in order.
          ImGui::DragFloat2(name, &static_cast<Vec2*>(value)->x, 0.05f);
          break;
        case ValueKind::Vec3:
          ImGui::DragFloat3(name, &static_cast<Vec3*>(value)->x, 0.05f);
          break;
        case ValueKind::Color:
          ImGui::ColorEdit4(name, &static_cast<Color*>(value)->r);
          break;
        case ValueKind::String:
          ImGui::Text("%s: %s", name, static_cast<std::string*>(value)->c_str());
          break;
        case ValueKind::Enum:
        case ValueKind::Flags: {
          const std::int32_t v = field->type->getInt(value);
          const std::string_view label = field->type->enumInfo()->NameOf(v);
          // A string_view need not end in a null, so its length is passed along.
          ImGui::Text("%s: %.*s (%d)", name, static_cast<int>(label.size()), label.data(), v);
          break;
        }
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: {
          // Just whether the reference is set is shown; the target is not followed, which also
          // keeps cycles out of the walk.
          Object* target = field->type->getRef(value);
          ImGui::Text("%s: %s", name, target ? "set" : "none");
          break;
        }
        case ValueKind::Array:
          ImGui::Text("%s: %zu items", name, field->type->size(value));
          break;
        default:
          ImGui::Text("%s", name);
          break;
      }
    }
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace hatch
