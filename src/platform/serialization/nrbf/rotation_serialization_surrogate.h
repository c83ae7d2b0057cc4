// Writes a rotation as the float members "x", "y", "z", "w" and reads it back.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf::SerializationSurrogates {

class RotationSerializationSurrogate {
 public:
  static constexpr std::string_view TYPE_NAME = "nk.Quaternion";

  // Declared member type for a field holding a rotation.
  static MemberType Type();
  // Adds the rotation as an inlined value object; returns the value to store in the member.
  static Value GetObjectData(const glm::quat& q, ObjectGraph& graph);
  // Reads a rotation back; members the object lacks keep out's values. Returns an error or "".
  static std::string SetObjectData(const ObjectGraph& graph, Value value, glm::quat& out);
};

}  // namespace nk::nrbf::SerializationSurrogates
