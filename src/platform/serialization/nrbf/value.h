// One member value or array item of the object model.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/serialization/nrbf/nrbf_types.h"

namespace nk::nrbf {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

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

}  // namespace nk::nrbf
