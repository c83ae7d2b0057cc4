// The placer's check of a build item, and its field table.
#include "core/build_item.h"

#include "platform/core/log.h"

namespace nk {

bool BuildItem::isValid() const {
  if (Name.empty()) Log::Warning("BuildItem", "Build Item name is null");
  if (!Template) {
    Log::Error("BuildItem", "item: " + id() + " has no template");
    return false;
  }
  if (!ghostCache) Log::Error("BuildItem", "item: " + id() + " has no cached ghost please regenerate it");
  return true;
}

void BuildItem::Reflect(TypeBuilder<BuildItem>& t) {
  t.Default("Name", &BuildItem::Name);
  t.Field("UiPicture", &BuildItem::UiPicture);
  t.Field("Template", &BuildItem::Template);
  t.Field("ghostCache", &BuildItem::ghostCache);
  t.Default("notPlaceableOnTable", &BuildItem::notPlaceableOnTable);
  t.Default("isWallObject", &BuildItem::isWallObject);
  t.Default("wishingWellPoint", &BuildItem::wishingWellPoint);
}

NK_REGISTER_ASSET(BuildItem)

}  // namespace nk
