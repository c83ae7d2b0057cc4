// The local ad stand-in's card, drawn with Dear ImGui over the game; its presses come from
// the window's own events, so it works whether or not the window has focus.
#include "ad_card.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "platform/ads/ad_service.h"

namespace nk::desktop {
namespace {

// Draws the ad card and turns the player's presses into a skip. Both functions do nothing while
// showing() is empty, and both take the button's place from SkipButton, so the drawn button and
// the area that answers a click stay the same. The card's ImGui window takes no input, so the
// drawn button is only a picture and AdCardHandle does the skipping.
struct SkipRect {
  float x, y, w, h;
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// At 1280 by 720 the button starts at (560, 400) and ends before (720, 444). Contains leaves out
// the right and bottom edges, so x = 720 is already a miss.
SkipRect SkipButton(float width, float height) { return {width * 0.5f - 80, height * 0.5f + 40, 160, 44}; }

}  // namespace

void DrawAdCard(const LocalAdService& ads, float width, float height) {
  if (ads.showing().empty()) return;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.06f, 0.07f, 0.10f, 0.96f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                 ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("##ad-card", nullptr, flags)) {
    const float cx = width * 0.5f, cy = height * 0.5f;
    auto centred = [&](const std::string& text, float y) {
      ImGui::SetCursorPos(ImVec2(cx - ImGui::CalcTextSize(text.c_str()).x * 0.5f, y));
      ImGui::TextUnformatted(text.c_str());
    };
    // CalcTextSize measures with the current font scale, so the scale is set before centred runs,
    // or the line would sit off centre.
    ImGui::SetWindowFontScale(2.0f);
    centred(ads.showingRewarded() ? "Rewarded ad" : "Ad", cy - 90);
    ImGui::SetWindowFontScale(1.0f);
    centred("(a local stand-in: no ad network is wired in)", cy - 30);
    // Rounded up, so 0.2 s left still reads 1 s.
    centred(std::to_string(static_cast<int>(std::ceil(ads.showingRemaining()))) + " s", cy);
    const SkipRect r = SkipButton(width, height);
    ImGui::SetCursorPos(ImVec2(r.x, r.y));
    ImGui::Button("Skip  (Enter)", ImVec2(r.w, r.h));
  }
  ImGui::End();
  ImGui::PopStyleColor();
}

bool AdCardHandle(LocalAdService& ads, const SDL_Event& e, float width, float height) {
  if (ads.showing().empty()) return false;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT &&
          SkipButton(width, height).Contains(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
        ads.Skip();
      return true;
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) ads.Skip();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) ads.Skip();
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
      return true;
    // Quit and window events also end up here, so the window can still be closed.
    default:
      return false;
  }
}

}  // namespace nk::desktop
