// The platform's generic list in its standard serialized layout: _items, _size, _version.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf {

class GenericList {
 public:
  // Assembly-qualified name of the string type, for lists of strings.
  static constexpr std::string_view STRING_ITEM =
      "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

  // Type name of the list of items of this assembly-qualified type.
  static std::string TypeName(std::string_view qualifiedItemName);
  // What a class declares for a member that holds such a list.
  static MemberType MemberTypeFor(std::string_view qualifiedItemName);
  // Adds a list holding the items; itemType is the declared type of each item. Returns the list.
  static NodeId Add(ObjectGraph& graph, std::string_view qualifiedItemName, const MemberType& itemType,
                    std::vector<Value> items);
  // Whether a class name is that of a list of the named item type, whatever the item's assembly
  // version ("System.String" matches the list of strings).
  static bool IsListOf(std::string_view listTypeName, std::string_view itemTypeName);
  // The list's items (the first _size of _items). Returns an empty string, or what is wrong with
  // the layout; itemTypeName empty skips the check of the list's type.
  static std::string Items(const ObjectGraph& graph, Value list, std::string_view itemTypeName,
                           std::span<const Value>& items);
};

}  // namespace nk::nrbf
