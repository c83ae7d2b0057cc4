// UISystem: the world's list of canvases and selectables, the UI scale setting, the camera
// hooks for world-space canvases, and the end-of-frame layout pass.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/math/math.h"

namespace nk {

class Canvas;
class Selectable;

class UISystem : public WorldService {
 public:
  // The range the setting is offered in: below it the text of the game's screens would be too
  // small to read on the screens they are designed for, above it they no longer fit.
  static constexpr float MIN_UI_SCALE = 0.75f;
  static constexpr float MAX_UI_SCALE = 2.0f;

  explicit UISystem(World& w) : world_(w) {}
  int Order() const override { return 100; }
  // Layouts, scroll limits and button tints, once everything has moved this frame.
  void AfterLateUpdate(float dt) override;

  // The current world's system (created on first use), or null without a current world.
  static UISystem* Current();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Enabled canvases of active objects, in the order they were enabled.
  std::vector<Canvas*> canvases() const;
  void AddSelectable(Selectable* s);
  void RemoveSelectable(Selectable* s);
  std::vector<Selectable*> selectables() const;

  float uiScale() const { return uiScale_; }
  // Clamped to [MIN_UI_SCALE, MAX_UI_SCALE]; anything else (NaN) keeps the old value.
  void SetUIScale(float scale);

  // The camera that sees world-space canvases: a screen point to a world ray, and a world
  // point to screen pixels. The desktop app (or a test) sets them; without them world-space
  // canvases take no pointer input and have no screen rectangle.
  std::function<bool(Vector2 screen, Vector3& origin, Vector3& direction)> screenPointToRay;
  std::function<bool(const Vector3& world, Vector2& screen)> worldToScreenPoint;

  // The layout pass of every root canvas and scroll limits; then the controls' tints.
  void UpdateLayouts();
  void UpdateCanvases();

 private:
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Selectable>> selectables_;
  float uiScale_ = 1;
};

}  // namespace nk
