// EntityEnumFlag: marks a trash area or a quest item with one EntityEnum value.
#pragma once
#include "platform/core/component.h"
#include "player/entity_enum.h"

namespace nk {

class EntityEnumFlag : public Component {
  NK_COMPONENT(EntityEnumFlag)
 public:
  EntityEnum _entityEnum = EntityEnum::TrashArea;

  EntityEnum GetEntityEnum() const { return _entityEnum; }

  static void Reflect(TypeBuilder<EntityEnumFlag>& t);
};

}  // namespace nk
