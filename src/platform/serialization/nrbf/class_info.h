// Declared member types and class layouts, as the stream's MemberTypeInfo and ClassInfo carry them.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serialization/nrbf/nrbf_types.h"

namespace nk::nrbf {

// Declared type of a member or of an array's items, as MemberTypeInfo carries it.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string typeName;                           // SystemClass and Class
  std::string library;                            // Class only

  static MemberType OfPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static MemberType OfString() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static MemberType OfObject() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static MemberType OfSystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static MemberType OfClass(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  static MemberType OfObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
  static MemberType OfStringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static MemberType OfPrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
  }
  // The type a member declares to hold an array whose items are of this type.
  MemberType ArrayOf() const;

  bool operator==(const MemberType&) const = default;
};

// Name, library and member layout of a class; shared by every object of that class.
struct ClassInfo {
  std::string name;
  std::string library;  // empty: the system library (no BinaryLibrary record)
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;

  // Index of the first member with this name, or -1.
  int FindMember(std::string_view memberName) const;
  bool SameLayout(const ClassInfo& other) const;
};

}  // namespace nk::nrbf
