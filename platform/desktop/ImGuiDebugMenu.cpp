#include "platform/desktop/ImGuiDebugMenu.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace hatch {

bool ImGuiDebugMenu::Begin(std::string_view title, Vec2 anchor) {
  if (!overlay_.framing()) return false;
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(anchor.x * screen.x, anchor.y * screen.y), ImGuiCond_Appearing,
                          ImVec2(anchor.x, anchor.y));
  // Sized to its widgets, but never narrower than its title (a counter's few digits).
  const char* name = Terminated(title);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float titleWidth = ImGui::CalcTextSize(name).x + ImGui::GetFontSize() +
                           style.FramePadding.x * 2.f + style.WindowPadding.x * 2.f;
  ImGui::SetNextWindowSizeConstraints(ImVec2(titleWidth, 0.f), ImVec2(FLT_MAX, FLT_MAX));
  return ImGui::Begin(name, nullptr,
                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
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
  if (overlay_.framing()) ImGui::End();
}

const char* ImGuiDebugMenu::Terminated(std::string_view text) {
  const std::size_t n = std::min(text.size(), buffer_.size() - 1);
  std::memcpy(buffer_.data(), text.data(), n);
  buffer_[n] = '\0';
  return buffer_.data();
}

}  // namespace hatch
