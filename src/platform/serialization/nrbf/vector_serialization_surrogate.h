// Writes a 3-vector as the float members "x", "y", "z" and reads it back.
#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf::SerializationSurrogates {

class VectorSerializationSurrogate {
 public:
  static constexpr std::string_view TYPE_NAME = "nk.Vector3";

  // Declared member type for a field holding a vector.
  static MemberType Type();
  // Adds the vector as an inlined value object; returns the value to store in the member.
  static Value GetObjectData(const glm::vec3& v, ObjectGraph& graph);
  // Reads a vector back; members the object lacks keep out's values. Returns an error or "".
  static std::string SetObjectData(const ObjectGraph& graph, Value value, glm::vec3& out);
};

}  // namespace nk::nrbf::SerializationSurrogates
