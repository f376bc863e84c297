/*
 * Builds the debug panel as Dear ImGui windows for a phone-shaped display. Begin places and scales
 * a window, the widget calls fill it, and End closes it and undoes the style changes. Each call
 * first asks the overlay whether a frame is open, so outside one they return without touching
 * ImGui.
 */
#include "platform/desktop/ImGuiDebugMenu.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace hatch {

namespace {

// The panel is tapped on a phone-shaped window: its text and spacing grow with the window's
// width, one step per 360 points (twice the default at 720, three times at 1080).
constexpr float kPointsPerStep = 360.f;

}  // namespace

bool ImGuiDebugMenu::Begin(std::string_view title, Vec2 anchor) {
  if (!overlay_.framing()) return false;
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const float scale = std::max(1.f, screen.x / kPointsPerStep);
  // The anchor serves as both screen position and window pivot, so {1, 0} puts the window's top
  // right corner on the screen's. It applies only as the window appears, so a dragged window stays
  // where it was put.
  ImGui::SetNextWindowPos(ImVec2(anchor.x * screen.x, anchor.y * screen.y), ImGuiCond_Appearing,
                          ImVec2(anchor.x, anchor.y));
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                      ImVec2(style.WindowPadding.x * scale, style.WindowPadding.y * scale));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(style.FramePadding.x * scale, style.FramePadding.y * scale));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                      ImVec2(style.ItemSpacing.x * scale, style.ItemSpacing.y * scale));
  pushedStyles_ = 3;
  // Sized to its widgets, but never narrower than its title (a counter's few digits).
  const char* name = Terminated(title);
  // `style` refers to the live style, so the paddings read here are already scaled by the pushes
  // above. The measured text is not, as the window's font scale is set later, and so is multiplied
  // here.
  const float titleWidth = (ImGui::CalcTextSize(name).x + ImGui::GetFontSize()) * scale +
                           style.FramePadding.x * 2.f + style.WindowPadding.x * 2.f;
  ImGui::SetNextWindowSizeConstraints(ImVec2(titleWidth, 0.f), ImVec2(FLT_MAX, FLT_MAX));
  const bool open = ImGui::Begin(
      name, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  // Acts on the current window, so it has to follow ImGui::Begin.
  ImGui::SetWindowFontScale(scale);
  return open;
}

bool ImGuiDebugMenu::Button(std::string_view label) {
  return overlay_.framing() && ImGui::Button(Terminated(label));
}

void ImGuiDebugMenu::Text(std::string_view text) {
  if (overlay_.framing()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void ImGuiDebugMenu::SameLine() {
  if (overlay_.framing()) ImGui::SameLine();
}

void ImGuiDebugMenu::End() {
  if (!overlay_.framing()) return;
  // ImGui wants End after every Begin, even one that returned false for a collapsed window.
  ImGui::End();
  ImGui::PopStyleVar(pushedStyles_);
  pushedStyles_ = 0;
}

// Cuts the text to 255 bytes, leaving the last place for the zero.
const char* ImGuiDebugMenu::Terminated(std::string_view text) {
  const std::size_t n = std::min(text.size(), buffer_.size() - 1);
  std::memcpy(buffer_.data(), text.data(), n);
  buffer_[n] = '\0';
  return buffer_.data();
}

}  // namespace hatch
