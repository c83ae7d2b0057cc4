// Member types and class layouts.
#include "platform/serialization/nrbf/class_info.h"

namespace nk::nrbf {

MemberType MemberType::ArrayOf() const {
  switch (binary) {
    case BinaryType::Primitive: return OfPrimitiveArray(primitive);
    case BinaryType::String: return OfStringArray();
    case BinaryType::Object: return OfObjectArray();
    case BinaryType::SystemClass: return OfSystemClass(typeName + "[]");
    case BinaryType::Class: return OfClass(typeName + "[]", library);
    default: return OfObject();  // arrays of arrays are declared as plain objects
  }
}

int ClassInfo::FindMember(std::string_view memberName) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == memberName) return static_cast<int>(i);
  return -1;
}

bool ClassInfo::SameLayout(const ClassInfo& other) const {
  return name == other.name && library == other.library && memberNames == other.memberNames &&
         memberTypes == other.memberTypes;
}

}  // namespace nk::nrbf
