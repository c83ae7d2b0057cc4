// In-memory object model of one MS-NRBF stream: strings, class objects and arrays linked by id.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf/nrbf_types.h"

namespace nk::nrbf {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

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

// One member value or array item: null, a primitive held by its bits, or a node.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Node };

  Value() = default;
  static Value Null() { return {}; }
  static Value Ref(NodeId node) {
    Value v;
    v.kind_ = Kind::Node;
    v.node_ = node;
    return v;
  }
  static Value Primitive(PrimitiveType type, std::uint64_t bits) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.type_ = type;
    v.bits_ = bits;
    return v;
  }
  static Value Bool(bool b) { return Primitive(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(std::int32_t i) {
    return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(i));
  }
  static Value Single(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Primitive(PrimitiveType::Single, bits);
  }
  static Value Double(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return Primitive(PrimitiveType::Double, bits);
  }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsNode() const { return kind_ == Kind::Node; }
  bool Is(PrimitiveType type) const { return kind_ == Kind::Primitive && type_ == type; }
  PrimitiveType primitive() const { return type_; }
  std::uint64_t bits() const { return bits_; }
  NodeId node() const { return node_; }

  bool AsBool() const { return bits_ != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_)); }
  float AsSingle() const {
    const auto b = static_cast<std::uint32_t>(bits_);
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
  }
  double AsDouble() const {
    double d;
    std::memcpy(&d, &bits_, sizeof d);
    return d;
  }

  bool operator==(const Value&) const = default;

 private:
  Kind kind_ = Kind::Null;
  PrimitiveType type_ = PrimitiveType::None;
  NodeId node_ = kNoNode;
  std::uint64_t bits_ = 0;
};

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
