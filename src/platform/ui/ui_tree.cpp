// The UI tree walk: geometry, canvas groups and clipping per element; raycasts over it.
#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace nk {

bool RaycastIsAbove(const RaycastResult& a, const RaycastResult& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (a.overlay) {
    if (a.order != b.order) return a.order > b.order;
    return a.depth > b.depth;
  }
  if (std::fabs(a.distance - b.distance) > 1e-4f) return a.distance < b.distance;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.order != b.order) return a.order > b.order;
  return a.depth > b.depth;
}

namespace {

struct WalkState {
  Matrix4 toCanvas{1.0f};
  Rect local;
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  Rect clip;
  bool clipped = false;
  size_t batch = 0;
};

Rect BoundsOf(const Matrix4& m, const Rect& r) {
  Vector2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
  Vector2 mn(INFINITY), mx(-INFINITY);
  for (auto& c : corners) {
    Vector2 p = Vector2(m * Vector4(c, 0, 1));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Rect::MinMax(mn, mx);
}

class Walker {
 public:
  explicit Walker(std::vector<UIBatch>& b) : batches_(b) {}

  void Visit(GameObject* go, const WalkState& parent, bool isRoot) {
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    WalkState s = parent;
    if (isRoot) {
      s.local = rt->rect();
      s.toCanvas = glm::translate(Matrix4(1.0f), Vector3(-s.local.min(), 0));
    } else {
      s.local = rt->RectFor(parent.local.size());
      s.toCanvas = parent.toCanvas * rt->LocalToParentMatrix(parent.local);
      Canvas* nested = go->GetComponent<Canvas>();
      if (nested && nested->enabled() && nested->overrideSorting) s.batch = AddBatch(nested, batches_[parent.batch]);
    }
    ApplyGroups(go, s);
    UINode n;
    n.object = go;
    n.rect = rt;
    for (const auto& c : go->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
        n.graphic = g;
        break;
      }
    n.toCanvas = s.toCanvas;
    n.local = s.local;
    n.bounds = BoundsOf(s.toCanvas, s.local);
    n.clip = s.clip;
    n.clipped = s.clipped;
    n.alpha = s.alpha;
    n.interactable = s.interactable;
    n.blocksRaycasts = s.blocks;
    auto& nodes = batches_[s.batch].nodes;
    n.depth = static_cast<int>(nodes.size());
    nodes.push_back(n);
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
      s.clip = s.clipped ? s.clip.Intersect(n.bounds) : n.bounds;
      s.clipped = true;
    }
    for (Transform* ch : go->transform()->children()) Visit(ch->gameObject(), s, false);
  }

  size_t AddBatch(Canvas* c, const UIBatch& parentBatch) {
    UIBatch b;
    b.canvas = c;
    b.root = parentBatch.root;
    b.overlay = parentBatch.overlay;
    b.sortingOrder = c->sortingOrder;
    b.pixelScale = parentBatch.pixelScale;
    b.canvasToWorld = parentBatch.canvasToWorld;
    batches_.push_back(std::move(b));
    return batches_.size() - 1;
  }

 private:
  static void ApplyGroups(GameObject* go, WalkState& s) {
    for (const auto& c : go->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      float a = std::clamp(g->alpha, 0.0f, 1.0f);
      if (g->ignoreParentGroups) {
        s.alpha = a;
        s.interactable = g->interactable;
        s.blocks = g->blocksRaycasts;
      } else {
        s.alpha *= a;
        s.interactable = s.interactable && g->interactable;
        s.blocks = s.blocks && g->blocksRaycasts;
      }
    }
  }
  std::vector<UIBatch>& batches_;
};

}  // namespace

UITree UITree::Build(World& world, bool updateLayout) {
  UITree tree;
  tree.world_ = &world;
  UISystem& ui = world.Service<UISystem>();
  if (updateLayout) ui.UpdateCanvases();
  Walker walker(tree.batches_);
  for (Canvas* c : ui.canvases()) {
    if (!c->isRootCanvas()) continue;
    UIBatch b;
    b.canvas = b.root = c;
    b.overlay = c->renderMode == RenderMode::ScreenSpaceOverlay;
    b.sortingOrder = c->sortingOrder;
    b.pixelScale = c->pixelScale();
    b.canvasToWorld = c->canvasToWorldMatrix();
    tree.batches_.push_back(std::move(b));
    WalkState s;
    s.batch = tree.batches_.size() - 1;
    walker.Visit(c->gameObject(), s, true);
  }
  std::stable_sort(tree.batches_.begin(), tree.batches_.end(), [](const UIBatch& a, const UIBatch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    return a.sortingOrder < b.sortingOrder;
  });
  for (size_t i = 0; i < tree.batches_.size(); ++i) tree.batches_[i].order = static_cast<int>(i);
  return tree;
}

std::vector<RaycastResult> UITree::Raycast(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  for (const UIBatch& b : batches_) {
    if (!b.root->receivesPointer || !b.canvas->receivesPointer) continue;
    Vector3 o, d;
    if (!b.root->ScreenPointToCanvasRay(screen, o, d)) continue;
    // Where the ray meets the canvas plane, for the cheap bounds test.
    if (std::fabs(d.z) < 1e-6f) continue;
    float tc = -o.z / d.z;
    if (!b.overlay && tc < 0) continue;
    Vector2 onPlane = Vector2(o + d * tc);
    for (auto it = b.nodes.rbegin(); it != b.nodes.rend(); ++it) {
      const UINode& n = *it;
      if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts) continue;
      bool planar = std::fabs(n.toCanvas[2][2] - 1) < 1e-5f && std::fabs(n.toCanvas[3][2]) < 1e-5f;
      if (planar && !n.bounds.Contains(onPlane)) continue;
      Matrix4 inv = glm::inverse(n.toCanvas);
      Vector3 lo = Vector3(inv * Vector4(o, 1)), ld = Vector3(inv * Vector4(d, 0));
      if (std::fabs(ld.z) < 1e-6f) continue;
      float t = -lo.z / ld.z;
      if (!b.overlay && t < 0) continue;
      if (!n.local.Contains(Vector2(lo + ld * t))) continue;
      Vector3 canvasPoint = o + d * t;
      if (n.clipped && !n.clip.Contains(Vector2(canvasPoint))) continue;
      RaycastResult r;
      r.gameObject = n.object;
      r.canvas = b.canvas;
      r.overlay = b.overlay;
      r.order = b.order;
      r.sortingOrder = b.sortingOrder;
      r.depth = n.depth;
      r.distance = b.overlay ? 0 : t;
      r.screenPosition = screen;
      r.worldPosition = Vector3(b.canvasToWorld * Vector4(canvasPoint, 1));
      hits.push_back(r);
    }
  }
  std::stable_sort(hits.begin(), hits.end(), RaycastIsAbove);
  return hits;
}

const UINode* UITree::Find(const GameObject* go, const UIBatch** batch) const {
  for (const UIBatch& b : batches_)
    for (const UINode& n : b.nodes)
      if (n.object == go) {
        if (batch) *batch = &b;
        return &n;
      }
  return nullptr;
}

Rect UITree::ScreenBounds(const UIBatch& b, const UINode& n) const {
  const Rect& r = n.local;
  Vector2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
  Matrix4 m = b.canvasToWorld * n.toCanvas;
  UISystem* ui = world_ ? world_->FindService<UISystem>() : nullptr;
  Vector2 mn(INFINITY), mx(-INFINITY);
  for (auto& c : corners) {
    Vector3 w = Vector3(m * Vector4(c, 0, 1));
    Vector2 s(w);
    if (!b.overlay && (!ui || !ui->worldToScreenPoint || !ui->worldToScreenPoint(w, s))) return {};
    mn = glm::min(mn, s);
    mx = glm::max(mx, s);
  }
  return Rect::MinMax(mn, mx);
}

}  // namespace nk
