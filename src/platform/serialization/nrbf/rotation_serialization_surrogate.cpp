// The rotation surrogate. glm keeps w first in memory; the stream has x, y, z, w.
#include "platform/serialization/nrbf/rotation_serialization_surrogate.h"

#include "platform/serialization/nrbf/float_members.h"

namespace nk::nrbf::SerializationSurrogates {
namespace {

const std::shared_ptr<const ClassInfo>& RotationInfo() {
  static const std::shared_ptr<const ClassInfo> info =
      MakeFloatClass(RotationSerializationSurrogate::TYPE_NAME, {"x", "y", "z", "w"});
  return info;
}

}  // namespace

MemberType RotationSerializationSurrogate::Type() {
  return MemberType::OfClass(std::string(TYPE_NAME), std::string(kPlatformLibrary));
}

Value RotationSerializationSurrogate::GetObjectData(const glm::quat& q, ObjectGraph& graph) {
  const float values[4] = {q.x, q.y, q.z, q.w};
  return AddFloatObject(graph, RotationInfo(), values);
}

std::string RotationSerializationSurrogate::SetObjectData(const ObjectGraph& graph, Value value, glm::quat& out) {
  float values[4] = {out.x, out.y, out.z, out.w};
  std::string error = ReadFloatObject(graph, value, *RotationInfo(), values);
  if (error.empty()) {
    out.x = values[0];
    out.y = values[1];
    out.z = values[2];
    out.w = values[3];
  }
  return error;
}

}  // namespace nk::nrbf::SerializationSurrogates
