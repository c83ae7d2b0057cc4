// Canvas scale, area and screen rays; canvases register with the UI system while enabled.
#include "platform/ui/canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_system.h"

namespace nk {

namespace {
Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Default("renderMode", &Canvas::renderMode);
  t.Default("sortingOrder", &Canvas::sortingOrder);
  t.Default("overrideSorting", &Canvas::overrideSorting);
  t.Default("scaleMode", &Canvas::scaleMode);
  t.Default("scaleFactor", &Canvas::scaleFactor);
  t.Default("referenceResolution", &Canvas::referenceResolution);
  t.Default("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Default("minimumSize", &Canvas::minimumSize);
  t.Default("receivesPointer", &Canvas::receivesPointer);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = FindUIComponent<Canvas>(t->gameObject(), UI_CANVAS); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = FindUIComponent<Canvas>(t->gameObject(), UI_CANVAS); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

bool Canvas::isOverlay() const { return rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay; }

namespace {
// The scale mode's pixels per unit on a screen of this size, before the UI scale setting.
float BaseScale(const Canvas& root, Vector2 screen) {
  if (root.scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    Vector2 ref = root.referenceResolution;
    if (!(ref.x > 0 && ref.y > 0) || !(screen.x > 0 && screen.y > 0)) return 1;
    // Blend in log space so that halving one side and doubling the other cancel out.
    float m = std::isfinite(root.matchWidthOrHeight) ? std::clamp(root.matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    return std::exp2(lw + (lh - lw) * m);
  }
  if (std::isfinite(root.scaleFactor) && root.scaleFactor > 0) return root.scaleFactor;
  return 1;
}
}  // namespace

float Canvas::pixelScale() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != RenderMode::ScreenSpaceOverlay) return 1;
  Vector2 screen = ScreenSize();
  UISystem* ui = gameObject()->world()->FindService<UISystem>();
  float scale = BaseScale(*root, screen) * (ui ? ui->uiScale() : 1.0f);
  Vector2 need = root->minimumSize;
  if (!(need.x > 0 && need.y > 0) || !(screen.x > 0 && screen.y > 0)) return scale;
  // Readable first (as designed for the smallest screen), then fitting, which wins.
  scale = std::max(scale, BaseScale(*root, DESIGN_SCREEN));
  return std::min(scale, std::min(screen.x / need.x, screen.y / need.y));
}

Vector2 Canvas::canvasSize() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return ScreenSize() / root->pixelScale();
  const RectTransform* rt = root->GetComponent<RectTransform>();
  return rt ? rt->sizeDelta : Vector2(100, 100);
}

Matrix4 Canvas::canvasToWorldMatrix() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) {
    float s = root->pixelScale();
    return glm::scale(Matrix4(1.0f), Vector3(s, s, 1));
  }
  const RectTransform* rt = root->GetComponent<RectTransform>();
  Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
  Vector2 size = root->canvasSize();
  return root->transform()->localToWorldMatrix() * glm::translate(Matrix4(1.0f), Vector3(-pivot * size, 0));
}

bool Canvas::ScreenPointToCanvasRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) {
    origin = Vector3(screen / root->pixelScale(), -1);
    direction = {0, 0, 1};
    return true;
  }
  UISystem* ui = gameObject()->world()->FindService<UISystem>();
  Vector3 wo, wd;
  if (!ui || !ui->screenPointToRay || !ui->screenPointToRay(screen, wo, wd)) return false;
  float len = glm::length(wd);
  if (!(len > 0)) return false;
  Matrix4 inv = glm::inverse(root->canvasToWorldMatrix());
  origin = Vector3(inv * Vector4(wo, 1));
  direction = Vector3(inv * Vector4(wd / len, 0));
  return true;
}

float Canvas::UIScale() {
  UISystem* ui = UISystem::Current();
  return ui ? ui->uiScale() : 1.0f;
}

void Canvas::SetUIScale(float scale) {
  if (UISystem* ui = UISystem::Current()) ui->SetUIScale(scale);
}

void Canvas::ForceUpdateCanvases() {
  if (UISystem* ui = UISystem::Current()) ui->UpdateCanvases();
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }
void Canvas::OnEnable() { gameObject()->world()->Service<UISystem>().AddCanvas(this); }
void Canvas::OnDisable() { gameObject()->world()->Service<UISystem>().RemoveCanvas(this); }

NK_REGISTER_COMPONENT(Canvas)

}  // namespace nk
