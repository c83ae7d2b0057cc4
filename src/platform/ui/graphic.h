// Graphic: the base of everything the UI draws (images, texts): a colour and whether the
// pointer can hit it. Derived types list its fields with ReflectGraphic in their own table.
#pragma once
#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  static constexpr std::string_view StaticTypeName() { return "Graphic"; }
  template <class T>
  static void ReflectGraphic(TypeBuilder<T>& t) {
    t.Default("color", &Graphic::color);
    t.Default("raycastTarget", &Graphic::raycastTarget);
    t.Method("SetAlpha", &Graphic::SetAlpha);
  }

  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer hits (even when fully transparent)

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  void SetColor(const Color& c) { color = c; }
  void SetAlpha(float a) { color.a = a; }

  // Multipliers that belong to the run, not to the data: a selectable's colour tint and a
  // toggle's check mark. The drawn colour is color × tint × rendererAlpha × canvas groups.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  float rendererAlpha() const { return rendererAlpha_; }
  void SetRendererAlpha(float a) { rendererAlpha_ = a; }
  Color drawColor() const;

  void Awake() override;

 private:
  Color tint_ = Color::White();
  float rendererAlpha_ = 1;
};

}  // namespace nk
