// The vector surrogate: one shared class layout for every vector in a stream.
#include "platform/serialization/nrbf/vector_serialization_surrogate.h"

#include "platform/serialization/nrbf/float_members.h"

namespace nk::nrbf::SerializationSurrogates {
namespace {

const std::shared_ptr<const ClassInfo>& VectorInfo() {
  static const std::shared_ptr<const ClassInfo> info =
      MakeFloatClass(VectorSerializationSurrogate::TYPE_NAME, {"x", "y", "z"});
  return info;
}

}  // namespace

MemberType VectorSerializationSurrogate::Type() {
  return MemberType::OfClass(std::string(TYPE_NAME), std::string(kPlatformLibrary));
}

Value VectorSerializationSurrogate::GetObjectData(const glm::vec3& v, ObjectGraph& graph) {
  const float values[3] = {v.x, v.y, v.z};
  return AddFloatObject(graph, VectorInfo(), values);
}

std::string VectorSerializationSurrogate::SetObjectData(const ObjectGraph& graph, Value value, glm::vec3& out) {
  float values[3] = {out.x, out.y, out.z};
  std::string error = ReadFloatObject(graph, value, *VectorInfo(), values);
  if (error.empty()) out = glm::vec3(values[0], values[1], values[2]);
  return error;
}

}  // namespace nk::nrbf::SerializationSurrogates
