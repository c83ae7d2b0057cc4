// Shared by the surrogates: small value objects made of named 32-bit float members.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf {

// Layout of a class in the platform library whose members are all Single.
std::shared_ptr<const ClassInfo> MakeFloatClass(std::string_view typeName,
                                                std::initializer_list<std::string_view> members);
// Adds an inlined object of that class holding the floats; returns a reference to it.
Value AddFloatObject(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& info, const float* values);
// Reads the members by name into out; a member the object lacks leaves its slot as it is.
// Returns an empty string, or what is wrong (not an object of that type, a member not a Single).
std::string ReadFloatObject(const ObjectGraph& graph, Value value, const ClassInfo& expected, float* out);

}  // namespace nk::nrbf
