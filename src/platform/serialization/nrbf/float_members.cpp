// Value objects of named floats: written inline, read back by member name.
#include "platform/serialization/nrbf/float_members.h"

#include <vector>

namespace nk::nrbf {

std::shared_ptr<const ClassInfo> MakeFloatClass(std::string_view typeName,
                                                std::initializer_list<std::string_view> members) {
  auto info = std::make_shared<ClassInfo>();
  info->name = typeName;
  info->library = kPlatformLibrary;
  for (std::string_view m : members) {
    info->memberNames.emplace_back(m);
    info->memberTypes.push_back(MemberType::OfPrimitive(PrimitiveType::Single));
  }
  return info;
}

Value AddFloatObject(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& info, const float* values) {
  std::vector<Value> members;
  members.reserve(info->memberNames.size());
  for (std::size_t i = 0; i < info->memberNames.size(); ++i) members.push_back(Value::Single(values[i]));
  return Value::Ref(graph.AddClass(info, std::move(members), /*inlined=*/true));
}

std::string ReadFloatObject(const ObjectGraph& graph, Value value, const ClassInfo& expected, float* out) {
  const Node* node = graph.Get(value, NodeKind::Class);
  if (!node) return "is not a " + expected.name;
  if (node->info->name != expected.name) return "is a " + node->info->name + ", not a " + expected.name;
  if (node->info->memberNames == expected.memberNames && node->values.size() == expected.memberNames.size()) {
    // The usual layout: members in place, no lookups by name.
    for (std::size_t i = 0; i < node->values.size(); ++i) {
      if (!node->values[i].Is(PrimitiveType::Single))
        return "has a member " + expected.memberNames[i] + " that is not a Single";
      out[i] = node->values[i].AsSingle();
    }
    return {};
  }
  for (std::size_t i = 0; i < expected.memberNames.size(); ++i) {
    const Value* v = graph.Member(value.node(), expected.memberNames[i]);
    if (!v) continue;
    if (!v->Is(PrimitiveType::Single)) return "has a member " + expected.memberNames[i] + " that is not a Single";
    out[i] = v->AsSingle();
  }
  return {};
}

}  // namespace nk::nrbf
