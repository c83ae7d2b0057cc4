// The ImGui console window and the frame-time overlay.
#include "dev_console.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "frame_stats.h"
#include "platform/console/console.h"
#include "scene_renderer.h"

namespace nk::desktop {

void DevConsole::Toggle() {
  open_ = !open_;
  focusInput_ = open_;
  scrollDown_ = open_;
  recall_ = -1;
}

std::string DevConsole::Recall(int step) {
  if (typed_.empty()) return {};
  if (recall_ < 0) recall_ = step < 0 ? static_cast<int>(typed_.size()) : -1;
  recall_ += step;
  if (recall_ < 0) recall_ = 0;
  if (recall_ >= static_cast<int>(typed_.size())) {
    recall_ = -1;
    return {};
  }
  return typed_[static_cast<size_t>(recall_)];
}

void DevConsole::Draw() {
  if (!open_) return;
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(std::min(900.0f, io.DisplaySize.x - 20), std::min(420.0f, io.DisplaySize.y * 0.6f)),
                           ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(0.88f);
  if (!ImGui::Begin("Console", &open_, ImGuiWindowFlags_NoCollapse)) {
    ImGui::End();
    return;
  }
  float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
  ImGui::BeginChild("history", ImVec2(0, -footer), false, ImGuiWindowFlags_HorizontalScrollbar);
  const auto& lines = console_.history();
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(lines.size()));
  while (clipper.Step())
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const std::string& l = lines[static_cast<size_t>(i)];
      bool error = l.rfind("error:", 0) == 0;
      if (error) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0.45f, 0.4f, 1));
      ImGui::TextUnformatted(l.c_str());
      if (error) ImGui::PopStyleColor();
    }
  if (scrollDown_ || lines.size() != shownLines_) ImGui::SetScrollHereY(1.0f);
  shownLines_ = lines.size();
  scrollDown_ = false;
  ImGui::EndChild();
  ImGui::Separator();

  auto callback = [](ImGuiInputTextCallbackData* d) -> int {
    auto* self = static_cast<DevConsole*>(d->UserData);
    if (d->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
      std::string text = self->Recall(d->EventKey == ImGuiKey_UpArrow ? -1 : 1);
      d->DeleteChars(0, d->BufTextLen);
      d->InsertChars(0, text.c_str());
    }
    return 0;
  };
  ImGui::PushItemWidth(-1);
  if (focusInput_) {
    ImGui::SetKeyboardFocusHere();
    focusInput_ = false;
  }
  if (ImGui::InputText("##line", line_, sizeof line_,
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory, callback, this)) {
    std::string cmd = line_;
    line_[0] = 0;
    if (!cmd.empty()) {
      console_.Print("> " + cmd);
      if (typed_.empty() || typed_.back() != cmd) typed_.push_back(cmd);
      recall_ = -1;
      console_.Execute(cmd);
    }
    ImGui::SetKeyboardFocusHere(-1);
    scrollDown_ = true;
  }
  ImGui::PopItemWidth();
  ImGui::End();
}

void DrawFrameOverlay(const FrameSummary& f, const std::vector<float>& history, const RenderStats& r,
                      const OverlayInfo& info) {
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 10, 10), ImGuiCond_Always, ImVec2(1, 0));
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("Frame time", nullptr, flags)) {
    ImGui::Text("%.0f fps  %.2f ms (median %.2f, p95 %.2f, p99 %.2f, worst %.2f)", f.fps, f.meanMs, f.medianMs,
                f.p95Ms, f.p99Ms, f.worstMs);
    ImGui::Text("step %.2f ms  render %.2f ms", f.stepMs, f.renderMs);
    if (!history.empty())
      ImGui::PlotLines("##ft", history.data(), static_cast<int>(history.size()), 0, nullptr, 0.0f,
                       std::max(33.0f, f.worstMs > 0 ? static_cast<float>(f.worstMs) : 33.0f), ImVec2(260, 40));
    ImGui::Text("%d draws  %d tris  %d items  %d particles", r.drawCalls, r.triangles, r.items, r.particles);
    ImGui::Text("window %dx%d  3D %dx%d  quality %d  scale %.2f", info.windowWidth, info.windowHeight, r.width, r.height,
                info.quality, static_cast<double>(info.renderScale));
    ImGui::Text("audio %s, %d voices  pads %d", info.audioDriver.c_str(), info.voices, info.gamepads);
  }
  ImGui::End();
}

}  // namespace nk::desktop
