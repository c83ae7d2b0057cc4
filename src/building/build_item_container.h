// BuildItemContainer: the list of catalogue items a build menu offers.
#pragma once
#include <vector>

#include "core/build_item.h"
#include "platform/core/asset.h"

namespace nk {

class BuildItemContainer : public Asset {
  NK_ASSET(BuildItemContainer)
 public:
  std::vector<Ref<BuildItem>> items;
  bool isValid() const { return !items.empty(); }
  static void Reflect(TypeBuilder<BuildItemContainer>& t);
};

}  // namespace nk
