// The draw list: visible graphics of the UI tree with final colours and geometry.
#include "platform/ui/ui_draw_list.h"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace nk {

namespace {
// Bright against the game's dark panels and its light ones alike.
const Color FOCUS_FRAME_COLOR{1.0f, 0.82f, 0.2f, 1.0f};

void FillGeometry(UIDrawItem& item, const UIBatch& b, const UINode& n) {
  const auto local = n.local.corners();
  float s = b.overlay ? b.pixelScale : 1.0f;
  Vector2 mn(INFINITY), mx(-INFINITY);
  for (int i = 0; i < 4; ++i) {
    item.corners[i] = Vector2(n.toCanvas * Vector4(local[i], 0, 1)) * s;
    mn = glm::min(mn, item.corners[i]);
    mx = glm::max(mx, item.corners[i]);
  }
  item.rect = Rect::MinMax(mn, mx);
  auto same = [](float a, float c) { return std::fabs(a - c) < 1e-3f; };
  item.axisAligned = same(item.corners[0].x, item.corners[1].x) && same(item.corners[0].y, item.corners[3].y);
  if (n.clipped) {
    item.clipped = true;
    item.clip = n.clip.Scaled(s);
  }
}
}  // namespace

std::vector<UICanvasDraw> BuildUIDrawList(World& world) {
  std::vector<UICanvasDraw> out;
  BuildUIDrawList(world, out);
  return out;
}

void BuildUIDrawList(World& world, std::vector<UICanvasDraw>& out) {
  world.Service<UISystem>().UpdateCanvases();  // tints too, not just the layout
  thread_local UITree tree;
  tree.Rebuild(world, false);
  const EventSystem* events = world.FindService<EventSystem>();
  GameObject* focused = events && events->focusVisible() ? events->currentSelectedGameObject() : nullptr;
  size_t used = 0;
  for (const UIBatch& b : tree.batches()) {
    if (used == out.size()) out.emplace_back();
    UICanvasDraw& cd = out[used++];
    cd.items.clear();
    cd.canvas = b.canvas;
    cd.overlay = b.overlay;
    cd.sortingOrder = b.sortingOrder;
    cd.pixelScale = b.pixelScale;
    cd.canvasToWorld = b.canvasToWorld;
    float unit = b.overlay ? b.pixelScale : 1.0f;
    const UINode* focusNode = nullptr;
    for (const UINode& n : b.nodes) {
      if (focused && n.object == focused) focusNode = &n;
      if (!n.graphic) continue;
      UIDrawItem item;
      Color c = n.graphic->drawColor();
      c.a *= n.alpha;
      if (c.a <= 0) continue;
      item.color = c;
      item.object = n.object;
      item.objectId = n.object->InstanceID();
      FillGeometry(item, b, n);
      if (!(item.rect.width > 0 && item.rect.height > 0)) continue;
      if (item.clipped && !item.clip.Overlaps(item.rect)) continue;
      uint32_t kind = UIKindOf(n.graphic);
      if (kind & UI_IMAGE) {
        auto* img = static_cast<Image*>(n.graphic);
        item.kind = UIDrawKind::Image;
        item.sprite = img->sprite;
        item.imageType = img->type;
        item.fillMethod = img->fillMethod;
        item.fillAmount = img->fillAmount;
        item.fillOrigin = img->fillOrigin;
        item.fillClockwise = img->fillClockwise;
        item.preserveAspect = img->preserveAspect;
        if (img->type == ImageType::Filled && img->fillAmount <= 0) continue;
      } else if (kind & UI_TEXT) {
        auto* txt = static_cast<Text*>(n.graphic);
        if (txt->text.empty()) continue;
        item.kind = UIDrawKind::Text;
        TextLayout layout = TextMetrics::Layout(txt->text, txt->settings(), n.local.size());
        item.text = txt->text;
        item.lines = std::move(layout.lines);
        item.font = txt->font;
        item.fontSize = layout.fontSize * unit;
        item.lineHeight = TextMetrics::LineHeight(layout.fontSize, txt->lineSpacing) * unit;
        item.fontStyle = txt->fontStyle;
        item.alignment = txt->alignment;
      } else {
        continue;  // a graphic type the drawer does not know
      }
      cd.items.push_back(std::move(item));
    }
    if (focusNode) {
      UIDrawItem frame;
      frame.kind = UIDrawKind::Focus;
      frame.object = focusNode->object;
      frame.objectId = focusNode->object->InstanceID();
      frame.color = FOCUS_FRAME_COLOR;
      FillGeometry(frame, b, *focusNode);
      if (frame.rect.width > 0 && frame.rect.height > 0) cd.items.push_back(std::move(frame));
    }
  }
  out.resize(used);
}

std::string DescribeUI(World& world) {
  std::string out;
  char buf[160];
  for (const UICanvasDraw& cd : BuildUIDrawList(world)) {
    std::snprintf(buf, sizeof buf, " %s order %d\n", cd.overlay ? "overlay" : "world", cd.sortingOrder);
    out += "Canvas " + cd.canvas->gameObject()->Path() + buf;
    for (const UIDrawItem& it : cd.items) {
      std::snprintf(buf, sizeof buf, " [%.0f,%.0f %.0fx%.0f] a=%.2f", it.rect.x, it.rect.y, it.rect.width,
                    it.rect.height, it.color.a);
      const char* kind = it.kind == UIDrawKind::Text ? "  Text " : it.kind == UIDrawKind::Focus ? "  Focus " : "  Image ";
      out += std::string(kind) + it.object->Path() + buf;
      if (it.kind == UIDrawKind::Text) out += " \"" + it.text + "\"";
      else if (!it.sprite.empty()) out += " sprite=" + it.sprite;
      out += '\n';
    }
  }
  return out;
}

}  // namespace nk
