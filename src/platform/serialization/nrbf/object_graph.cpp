// Building and querying the in-memory object model.
#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf {

// Nodes are built in place: moving one costs as much as building it.
NodeId ObjectGraph::AddString(std::string text) {
  Node& n = nodes_.emplace_back();
  n.kind = NodeKind::String;
  n.text = std::move(text);
  return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId ObjectGraph::AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> values, bool inlined) {
  Node& n = nodes_.emplace_back();
  n.kind = NodeKind::Class;
  n.inlined = inlined;
  n.info = std::move(info);
  n.values = std::move(values);
  return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId ObjectGraph::AddArray(MemberType itemType, std::vector<Value> items) {
  Node& n = nodes_.emplace_back();
  n.kind = NodeKind::Array;
  n.itemType = std::move(itemType);
  n.values = std::move(items);
  return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId ObjectGraph::AddEmpty(NodeKind kind) {
  nodes_.emplace_back().kind = kind;
  return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId ObjectGraph::Add(Node node) {
  nodes_.push_back(std::move(node));
  return static_cast<NodeId>(nodes_.size() - 1);
}

const Node* ObjectGraph::Get(Value v, NodeKind kind) const {
  if (!v.IsNode() || !Contains(v.node())) return nullptr;
  const Node& n = nodes_[v.node()];
  return n.kind == kind ? &n : nullptr;
}

const Value* ObjectGraph::Member(NodeId classNode, std::string_view name) const {
  if (!Contains(classNode)) return nullptr;
  const Node& n = nodes_[classNode];
  if (n.kind != NodeKind::Class || !n.info) return nullptr;
  const int i = n.info->FindMember(name);
  if (i < 0 || static_cast<std::size_t>(i) >= n.values.size()) return nullptr;
  return &n.values[static_cast<std::size_t>(i)];
}

}  // namespace nk::nrbf
