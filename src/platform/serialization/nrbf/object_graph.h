// In-memory object model of one MS-NRBF stream: strings, class objects and arrays linked by id.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf/class_info.h"
#include "platform/serialization/nrbf/value.h"

namespace nk::nrbf {

enum class NodeKind : std::uint8_t { String, Class, Array };

struct Node {
  NodeKind kind = NodeKind::String;
  // Class objects of value types are written in place of the member that holds them.
  bool inlined = false;
  std::string text;                        // String
  std::shared_ptr<const ClassInfo> info;   // Class
  MemberType itemType;                     // Array: type of every item
  std::vector<Value> values;               // Class: member values in layout order; Array: items
};

class ObjectGraph {
 public:
  NodeId AddString(std::string text);
  NodeId AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> values, bool inlined = false);
  NodeId AddArray(MemberType itemType, std::vector<Value> items);
  // Appends a node as it is, or an empty node of a kind to fill in place.
  NodeId Add(Node node);
  NodeId AddEmpty(NodeKind kind);

  std::size_t size() const { return nodes_.size(); }
  const Node& node(NodeId id) const { return nodes_[id]; }
  Node& node(NodeId id) { return nodes_[id]; }
  bool Contains(NodeId id) const { return id < nodes_.size(); }

  NodeId root() const { return root_; }
  void set_root(NodeId id) { root_ = id; }

  // The node a value points at when it is of that kind, else null.
  const Node* Get(Value v, NodeKind kind) const;
  // Member value by name, or null when the node is not a class object or lacks the member.
  const Value* Member(NodeId classNode, std::string_view name) const;

  void Reserve(std::size_t nodes) { nodes_.reserve(nodes); }
  void Clear() {
    nodes_.clear();
    root_ = kNoNode;
  }

 private:
  std::vector<Node> nodes_;
  NodeId root_ = kNoNode;
};

}  // namespace nk::nrbf
