// Field table of the build menu's item list.
#include "building/build_item_container.h"

namespace nk {

void BuildItemContainer::Reflect(TypeBuilder<BuildItemContainer>& t) { t.Default("items", &BuildItemContainer::items); }

NK_REGISTER_ASSET(BuildItemContainer)

}  // namespace nk
