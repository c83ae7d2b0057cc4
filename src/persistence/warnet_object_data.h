// One placed object of the café: its build item's name, world position and world rotation.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>

#include "persistence/saved_member.h"

namespace nk {

struct WarnetObjectData {
  std::string ObjectID;
  glm::vec3 ObjectPos{0.0f};
  glm::quat ObjectRot{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z (identity)

  WarnetObjectData(std::string id, glm::vec3 pos, glm::quat rot)
      : ObjectID(std::move(id)), ObjectPos(pos), ObjectRot(rot) {}

  bool operator==(const WarnetObjectData&) const = default;

  // The members the file holds, in file order.
  static constexpr auto SavedMembers() {
    using R = WarnetObjectData;
    return std::tuple{SavedMember{"ObjectID", &R::ObjectID}, SavedMember{"ObjectPos", &R::ObjectPos},
                      SavedMember{"ObjectRot", &R::ObjectRot}};
  }
};

}  // namespace nk
