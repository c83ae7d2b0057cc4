// Field table of the trash-area and quest-item marker.
#include "player/entity_enum_flag.h"

namespace nk {

void EntityEnumFlag::Reflect(TypeBuilder<EntityEnumFlag>& t) {
  t.Field("_entityEnum", &EntityEnumFlag::_entityEnum);
  t.ReadOnly("EntityEnum", &EntityEnumFlag::GetEntityEnum);
}

NK_REGISTER_COMPONENT(EntityEnumFlag)

}  // namespace nk
