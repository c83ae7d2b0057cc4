// Lists are class objects of the system library whose items live in a separate array object.
#include "platform/serialization/nrbf/generic_list.h"

#include <memory>

namespace nk::nrbf {

namespace {
// A list's class name: the item's qualified name between these.
constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1[[";
constexpr std::string_view LIST_SUFFIX = "]]";
}  // namespace

std::string GenericList::TypeName(std::string_view qualifiedItemName) {
  std::string name(LIST_PREFIX);
  name += qualifiedItemName;
  name += LIST_SUFFIX;
  return name;
}

MemberType GenericList::MemberTypeFor(std::string_view qualifiedItemName) {
  return MemberType::OfSystemClass(TypeName(qualifiedItemName));
}

NodeId GenericList::Add(ObjectGraph& graph, std::string_view qualifiedItemName, const MemberType& itemType,
                        std::vector<Value> items) {
  auto info = std::make_shared<ClassInfo>();
  info->name = TypeName(qualifiedItemName);
  info->memberNames = {"_items", "_size", "_version"};
  info->memberTypes = {itemType.ArrayOf(), MemberType::OfPrimitive(PrimitiveType::Int32),
                       MemberType::OfPrimitive(PrimitiveType::Int32)};
  const auto size = static_cast<std::int32_t>(items.size());
  const NodeId array = graph.AddArray(itemType, std::move(items));
  // The array holds exactly the items (no spare capacity); _version counts nothing here.
  return graph.AddClass(std::move(info), {Value::Ref(array), Value::Int32(size), Value::Int32(0)});
}

bool GenericList::IsListOf(std::string_view listTypeName, std::string_view itemTypeName) {
  if (!listTypeName.starts_with(LIST_PREFIX) || !listTypeName.ends_with(LIST_SUFFIX)) return false;
  const std::string_view item =
      listTypeName.substr(LIST_PREFIX.size(), listTypeName.size() - LIST_PREFIX.size() - LIST_SUFFIX.size());
  return item == itemTypeName || (item.starts_with(itemTypeName) && item.size() > itemTypeName.size() &&
                                  item[itemTypeName.size()] == ',');
}

std::string GenericList::Items(const ObjectGraph& graph, Value list, std::string_view itemTypeName,
                               std::span<const Value>& items) {
  items = {};
  const Node* node = graph.Get(list, NodeKind::Class);
  if (!node) return "is not a list object";
  if (!itemTypeName.empty() && !IsListOf(node->info->name, itemTypeName))
    return "is a " + node->info->name + ", not a list of " + std::string(itemTypeName);
  const Value* size = graph.Member(list.node(), "_size");
  const Value* array = graph.Member(list.node(), "_items");
  if (!size || !size->Is(PrimitiveType::Int32)) return "has no Int32 _size";
  if (!array) return "has no _items";
  const std::int32_t n = size->AsInt32();
  if (n < 0) return "has a negative _size";
  if (array->IsNull()) {
    if (n != 0) return "has _size " + std::to_string(n) + " but no _items";
    return {};
  }
  const Node* itemsNode = graph.Get(*array, NodeKind::Array);
  if (!itemsNode) return "has _items that is not an array";
  if (static_cast<std::size_t>(n) > itemsNode->values.size())
    return "has _size " + std::to_string(n) + " beyond its " + std::to_string(itemsNode->values.size()) + " items";
  items = std::span<const Value>(itemsNode->values.data(), static_cast<std::size_t>(n));
  return {};
}

}  // namespace nk::nrbf
