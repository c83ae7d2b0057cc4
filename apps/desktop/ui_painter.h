// Draws the UI model's draw list with Dear ImGui draw lists: images (plain, sprite, filled,
// aspect-kept) and texts (wrapped lines, alignment, bold) on screen-space and world-space
// canvases, in the list's back-to-front order, with their clip rectangles.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_screen_map.h"

struct ImDrawList;
struct ImFont;

namespace nk {
class AssetDatabase;
class World;
}  // namespace nk

namespace nk::desktop {

class GlResources;

class UIPainter {
 public:
  // Adds the UI fonts (DejaVu regular and bold, each at a small and a large size) to ImGui's
  // atlas; ImGui's own font stays the default for the console. Call before the atlas is built.
  void LoadFonts();
  void Draw(ImDrawList* list, World& world, const std::vector<UICanvasDraw>& canvases, const UIScreenMap& map,
            GlResources& resources);
  // Where an object's graphic was drawn in the last Draw (window pixels, top-left origin).
  bool DrawnQuad(uint64_t objectId, ScreenQuad& out) const;

 private:
  ImFont* FontFor(bool bold, float pixels) const;
  void DrawImage(ImDrawList* list, const AssetDatabase* assets, const UIDrawItem& item, const ScreenQuad& q,
                 GlResources& res);
  void DrawText(ImDrawList* list, const UIDrawItem& item, const ScreenQuad& q, float scale);
  void DrawFocus(ImDrawList* list, const UIDrawItem& item, const ScreenQuad& q);
  // fonts_[bold][large]
  ImFont* fonts_[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  std::unordered_map<uint64_t, ScreenQuad> drawn_;
  std::unordered_set<std::string> missingSprites_;
};

}  // namespace nk::desktop
