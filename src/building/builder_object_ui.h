// BuilderObjectUI: one button of the build menu — the item's picture, its name and, in the
// café, its price; a coloured border while it is the chosen one.
#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class BuildItem;
class Button;
class Image;
class LanguageText;
class Text;

class BuilderObjectUI : public Component {
  NK_COMPONENT(BuilderObjectUI)
 public:
  static void Reflect(TypeBuilder<BuilderObjectUI>& t);

  Ref<Button> btn;
  Color selectColor = Color::Green();
  Color notSelectColor{0, 0, 0, 0};
  Ref<LanguageText> itemName;
  Ref<Image> itemImage;
  Ref<Image> borderImg;
  Ref<Text> priceText;  // may be empty
  Ref<BuildItem> item;

  void SetUp(BuildItem* buildItem);
  void Select(bool val);
  void AddButtonListner(std::function<void(int)> callback, int myIndex);
  bool IsSelected() const { return selected_; }

 private:
  bool selected_ = false;
};

}  // namespace nk
