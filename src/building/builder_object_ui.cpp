// One item button of the build menu.
#include "building/builder_object_ui.h"

#include "building/object_selector.h"
#include "core/build_item.h"
#include "core/shop_item_pc.h"
#include "core/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/language_text.h"

namespace nk {

void BuilderObjectUI::Reflect(TypeBuilder<BuilderObjectUI>& t) {
  t.Field("btn", &BuilderObjectUI::btn);
  t.Default("selectColor", &BuilderObjectUI::selectColor);
  t.Default("notSelectColor", &BuilderObjectUI::notSelectColor);
  t.Field("itemName", &BuilderObjectUI::itemName);
  t.Field("itemImage", &BuilderObjectUI::itemImage);
  t.Field("borderImg", &BuilderObjectUI::borderImg);
  t.Default("priceText", &BuilderObjectUI::priceText);
}

void BuilderObjectUI::SetUp(BuildItem* buildItem) {
  item = buildItem;
  if (!buildItem) return;
  // The shop's names are in both languages; an item the shop does not sell has its one name.
  ShopItemPC* sold = ObjectSelector::ShopItemFor(*buildItem);
  if (LanguageText* name = itemName.Get()) {
    if (sold && sold->ItemNames().size() >= 2) name->stringText = sold->ItemNames();
    else name->stringText = {buildItem->Name, buildItem->Name};
    name->UpdateCurrentLanguage();
  }
  if (Image* image = itemImage.Get()) image->SetSprite(buildItem->UiPicture);
  if (Text* price = priceText.Get()) price->SetText(sold ? "Lp" + TextFormat::CurrencyDigit(sold->Price()) : "");
  Select(false);
}

void BuilderObjectUI::Select(bool val) {
  selected_ = val;
  if (Image* border = borderImg.Get()) border->SetColor(val ? selectColor : notSelectColor);
}

void BuilderObjectUI::AddButtonListner(std::function<void(int)> callback, int myIndex) {
  if (Button* b = btn.Get()) b->onClick.AddListener([callback = std::move(callback), myIndex] { callback(myIndex); });
}

NK_REGISTER_COMPONENT(BuilderObjectUI)

}  // namespace nk
