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
#include "platform/ui/ui_kind.h"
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
  Vector2 mn(INFINITY), mx(-INFINITY);
  for (Vector2 c : r.corners()) {
    Vector2 p = Vector2(m * Vector4(c, 0, 1));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Rect::MinMax(mn, mx);
}

class Walker {
 public:
  Walker(std::vector<UIBatch>& b, std::vector<std::vector<UINode>>& spare) : batches_(b), spare_(spare) {}

  // A batch that reuses node storage of an earlier walk.
  size_t NewBatch(UIBatch b) {
    if (!spare_.empty()) {
      b.nodes = std::move(spare_.back());
      spare_.pop_back();
      b.nodes.clear();
    }
    batches_.push_back(std::move(b));
    return batches_.size() - 1;
  }

  void Visit(GameObject* go, const WalkState& parent, bool isRoot) {
    if (!go->activeInHierarchy()) return;
    // One look at the components, by their cached kinds.
    RectTransform* rt = nullptr;
    Canvas* nested = nullptr;
    Graphic* graphic = nullptr;
    bool masks = false, grouped = false;
    for (const auto& c : go->components()) {
      Component* p = c.get();
      uint32_t k = UIKindOf(p);
      if (!k) continue;
      if (k & UI_RECT_TRANSFORM) rt = static_cast<RectTransform*>(p);
      if (k & UI_CANVAS) nested = static_cast<Canvas*>(p);
      if (k & UI_CANVAS_GROUP) grouped = true;
      if ((k & UI_RECT_MASK) && p->enabled()) masks = true;
      if ((k & UI_GRAPHIC) && !graphic && p->enabled()) graphic = static_cast<Graphic*>(p);
    }
    if (!rt) return;
    WalkState s = parent;
    if (isRoot) {
      s.local = rt->rect();
      s.toCanvas = glm::translate(Matrix4(1.0f), Vector3(-s.local.min(), 0));
    } else {
      s.local = rt->RectFor(parent.local.size());
      s.toCanvas = parent.toCanvas * rt->LocalToParentMatrix(parent.local);
      if (nested && nested->enabled() && nested->overrideSorting) s.batch = AddBatch(nested, batches_[parent.batch]);
    }
    if (grouped)
      for (const auto& c : go->components())
        if (UIKindOf(c.get()) & UI_CANVAS_GROUP) ApplyGroup(*static_cast<const CanvasGroup*>(c.get()), s);
    UINode n;
    n.object = go;
    n.rect = rt;
    n.graphic = graphic;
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
    if (masks) {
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
    return NewBatch(std::move(b));
  }

 private:
  static void ApplyGroup(const CanvasGroup& g, WalkState& s) {
    if (!g.enabled()) return;
    float a = std::clamp(g.alpha, 0.0f, 1.0f);
    if (g.ignoreParentGroups) {
      s.alpha = a;
      s.interactable = g.interactable;
      s.blocks = g.blocksRaycasts;
    } else {
      s.alpha *= a;
      s.interactable = s.interactable && g.interactable;
      s.blocks = s.blocks && g.blocksRaycasts;
    }
  }
  std::vector<UIBatch>& batches_;
  std::vector<std::vector<UINode>>& spare_;
};

}  // namespace

UITree UITree::Build(World& world, bool updateLayout) {
  UITree tree;
  tree.Rebuild(world, updateLayout);
  return tree;
}

void UITree::Rebuild(World& world, bool updateLayout) {
  world_ = &world;
  index_.clear();
  indexed_ = false;
  for (UIBatch& b : batches_) spare_.push_back(std::move(b.nodes));
  batches_.clear();
  UISystem& ui = world.Service<UISystem>();
  if (updateLayout) ui.UpdateLayouts();
  Walker walker(batches_, spare_);
  for (Canvas* c : ui.canvases()) {
    if (!c->isRootCanvas()) continue;
    UIBatch b;
    b.canvas = b.root = c;
    b.overlay = c->renderMode == RenderMode::ScreenSpaceOverlay;
    b.sortingOrder = c->sortingOrder;
    b.pixelScale = c->pixelScale();
    b.canvasToWorld = c->canvasToWorldMatrix();
    WalkState s;
    s.batch = walker.NewBatch(std::move(b));
    walker.Visit(c->gameObject(), s, true);
  }
  std::stable_sort(batches_.begin(), batches_.end(), [](const UIBatch& a, const UIBatch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    return a.sortingOrder < b.sortingOrder;
  });
  for (size_t i = 0; i < batches_.size(); ++i) batches_[i].order = static_cast<int>(i);
}

void UITree::RaycastBatch(const UIBatch& b, Vector2 screen, bool firstOnly, std::vector<RaycastResult>& hits) const {
  if (!b.root->receivesPointer || !b.canvas->receivesPointer) return;
  Vector3 o, d;
  if (!b.root->ScreenPointToCanvasRay(screen, o, d)) return;
  // Where the ray meets the canvas plane, for the cheap bounds test.
  if (std::fabs(d.z) < 1e-6f) return;
  float tc = -o.z / d.z;
  if (!b.overlay && tc < 0) return;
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
    if (firstOnly) return;
  }
}

std::vector<RaycastResult> UITree::Raycast(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  for (const UIBatch& b : batches_) RaycastBatch(b, screen, false, hits);
  std::stable_sort(hits.begin(), hits.end(), RaycastIsAbove);
  return hits;
}

RaycastResult UITree::RaycastTop(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  // Overlay batches are last and drawn in order: the first hit from the back is on top.
  for (auto it = batches_.rbegin(); it != batches_.rend() && it->overlay; ++it) {
    RaycastBatch(*it, screen, true, hits);
    if (!hits.empty()) return hits.front();
  }
  for (const UIBatch& b : batches_)
    if (!b.overlay) RaycastBatch(b, screen, true, hits);
  if (hits.empty()) return {};
  return *std::min_element(hits.begin(), hits.end(), RaycastIsAbove);
}

const UINode* UITree::Find(const GameObject* go, const UIBatch** batch) const {
  // Made on first use: raycasts, the common case, never need it.
  if (!indexed_) {
    for (size_t i = 0; i < batches_.size(); ++i)
      for (size_t j = 0; j < batches_[i].nodes.size(); ++j) index_[batches_[i].nodes[j].object] = {i, j};
    indexed_ = true;
  }
  auto it = index_.find(go);
  if (it == index_.end()) return nullptr;
  const UIBatch& b = batches_[it->second.first];
  if (batch) *batch = &b;
  return &b.nodes[it->second.second];
}

Rect UITree::ScreenBounds(const UIBatch& b, const UINode& n) const {
  Matrix4 m = b.canvasToWorld * n.toCanvas;
  UISystem* ui = world_ ? world_->FindService<UISystem>() : nullptr;
  Vector2 mn(INFINITY), mx(-INFINITY);
  for (Vector2 c : n.local.corners()) {
    Vector3 w = Vector3(m * Vector4(c, 0, 1));
    Vector2 s(w);
    if (!b.overlay && (!ui || !ui->worldToScreenPoint || !ui->worldToScreenPoint(w, s))) return {};
    mn = glm::min(mn, s);
    mx = glm::max(mx, s);
  }
  return Rect::MinMax(mn, mx);
}

}  // namespace nk
