// Rows and columns: HorizontalLayoutGroup and VerticalLayoutGroup place their children one
// after the other with spacing. By default the children keep their own sizes; childControl*
// sizes them from their layout sizes, childForceExpand* shares out the spare room.
#pragma once
#include "platform/ui/layout_group.h"

namespace nk {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static constexpr std::string_view StaticTypeName() { return "HorizontalOrVerticalLayoutGroup"; }
  template <class T>
  static void ReflectStack(TypeBuilder<T>& t) {
    t.Default("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.Default("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.Default("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    t.Default("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.Default("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    t.Default("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    ReflectLayoutGroup(t);
  }

  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void SetLayout() override;
  float MinSize(int axis) const override { return Needed(axis, false); }
  float PreferredSize(int axis) const override { return Needed(axis, true); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const RectTransform* child, int axis) const;
  float Needed(int axis, bool preferred) const;
  void LayoutAxis(int axis, const std::vector<RectTransform*>& children);
  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  NK_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { ReflectStack(t); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  NK_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) { ReflectStack(t); }
};

}  // namespace nk
