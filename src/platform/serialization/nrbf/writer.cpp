// MS-NRBF encoder: walks the graph from its root and emits records in a fixed order.
#include "platform/serialization/nrbf/writer.h"

#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf {
namespace {

struct WriteFailure {
  std::string message;
};

constexpr int kMaxInlineDepth = 64;

class Encoder {
 public:
  Encoder(const ObjectGraph& graph, std::vector<std::uint8_t>& out)
      : g_(graph), out_(out), ids_(graph.size(), 0), written_(graph.size(), false) {
    // About a dozen bytes an object in real saves.
    out_.reserve(out_.size() + 16 * graph.size() + 64);
    stringIds_.reserve(graph.size() / 4);
  }

  void Run() {
    const NodeId root = g_.root();
    if (!g_.Contains(root)) Fail("the graph has no root object");
    const std::int32_t rootId = Assign(root);
    Byte(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);  // no header object
    I32(1);   // major version
    I32(0);   // minor version
    WriteTopLevel(root);
    while (!queue_.empty()) {
      const NodeId next = queue_.front();
      queue_.pop_front();
      if (!written_[next]) WriteTopLevel(next);
    }
    Byte(RecordType::MessageEnd);
  }

 private:
  [[noreturn]] static void Fail(std::string message) { throw WriteFailure{std::move(message)}; }

  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Byte(RecordType t) { out_.push_back(static_cast<std::uint8_t>(t)); }
  void Byte(BinaryType t) { out_.push_back(static_cast<std::uint8_t>(t)); }
  void Byte(PrimitiveType t) { out_.push_back(static_cast<std::uint8_t>(t)); }
  void Raw(std::uint64_t bits, std::size_t size) {
    const std::size_t at = out_.size();
    out_.resize(at + size);
    for (std::size_t i = 0; i < size; ++i) out_[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }

  void String(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      Fail("a string is longer than the format allows");
    // Length in 7-bit groups, low group first, high bit set while more follow.
    auto len = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = len & 0x7F;
      len >>= 7;
      if (len) b |= 0x80;
      out_.push_back(b);
    } while (len);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  std::int32_t NewId() {
    if (nextId_ == std::numeric_limits<std::int32_t>::max()) Fail("too many objects");
    return nextId_++;
  }

  // Gives the node its object id; nodes met for the first time wait in the queue.
  std::int32_t Assign(NodeId node) {
    if (ids_[node] == 0) {
      ids_[node] = NewId();
      queue_.push_back(node);
    }
    return ids_[node];
  }

  std::int32_t Library(const std::string& name) {
    for (const auto& [libName, id] : libraries_)
      if (libName == name) return id;
    const std::int32_t id = NewId();
    Byte(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    libraries_.emplace_back(name, id);
    return id;
  }

  // Libraries must be declared before the record that names them.
  void DeclareLibraries(const MemberType& type) {
    if (type.binary == BinaryType::Class) Library(type.library);
  }

  void WritePrimitive(Value v, PrimitiveType type) {
    if (!v.Is(type))
      Fail("a value of type " + std::string(PrimitiveName(v.primitive())) + " stands where " +
           std::string(PrimitiveName(type)) + " is declared");
    if (type == PrimitiveType::Char) {
      WriteChar(v.bits());
      return;
    }
    const std::size_t size = PrimitiveSize(type);
    if (size == 0) Fail("primitive type " + std::string(PrimitiveName(type)) + " cannot be written");
    Raw(type == PrimitiveType::Boolean ? (v.bits() != 0 ? 1 : 0) : v.bits(), size);
  }

  void WriteChar(std::uint64_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("a Char value is not a Unicode scalar");
    if (cp < 0x80) {
      Byte(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      Byte(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      Byte(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      Byte(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
      Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
  }

  void WriteTopLevel(NodeId node) {
    const Node& n = g_.node(node);
    switch (n.kind) {
      case NodeKind::String: WriteString(node); break;
      case NodeKind::Class: WriteClass(node, 0); break;
      case NodeKind::Array: WriteArray(node, 0); break;
    }
  }

  void WriteString(NodeId node) {
    if (written_[node]) {
      Byte(RecordType::MemberReference);
      I32(ids_[node]);
      return;
    }
    const std::string& text = g_.node(node).text;
    if (auto it = stringIds_.find(text); it != stringIds_.end()) {
      ids_[node] = it->second;
      written_[node] = true;
      Byte(RecordType::MemberReference);
      I32(it->second);
      return;
    }
    if (ids_[node] == 0) ids_[node] = NewId();
    written_[node] = true;
    stringIds_.emplace(text, ids_[node]);
    Byte(RecordType::BinaryObjectString);
    I32(ids_[node]);
    String(text);
  }

  void WriteClass(NodeId node, int depth) {
    const Node& n = g_.node(node);
    if (!n.info) Fail("a class object has no class information");
    const ClassInfo& info = *n.info;
    if (info.memberNames.size() != info.memberTypes.size() || info.memberNames.size() != n.values.size())
      Fail("class " + info.name + " has " + std::to_string(n.values.size()) + " values for " +
           std::to_string(info.memberNames.size()) + " members");
    if (ids_[node] == 0) ids_[node] = NewId();
    written_[node] = true;
    const std::int32_t id = ids_[node];

    std::int32_t metadataId = 0;
    for (const auto& [known, knownId] : metadata_) {
      if (known == &info) {
        metadataId = knownId;
        break;
      }
    }
    if (metadataId == 0) {
      // Another layout object with the same content is the same class.
      for (const auto& [known, knownId] : metadata_) {
        if (known->SameLayout(info)) {
          metadataId = knownId;
          metadata_.emplace_back(&info, knownId);
          break;
        }
      }
    }
    if (metadataId != 0) {
      Byte(RecordType::ClassWithId);
      I32(id);
      I32(metadataId);
    } else {
      std::int32_t libraryId = 0;
      if (!info.library.empty()) libraryId = Library(info.library);
      for (const MemberType& t : info.memberTypes) DeclareLibraries(t);
      Byte(info.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                : RecordType::ClassWithMembersAndTypes);
      I32(id);
      String(info.name);
      I32(static_cast<std::int32_t>(info.memberNames.size()));
      for (const std::string& name : info.memberNames) String(name);
      for (const MemberType& t : info.memberTypes) Byte(t.binary);
      for (const MemberType& t : info.memberTypes) WriteAdditionalInfo(t);
      if (!info.library.empty()) I32(libraryId);
      metadata_.emplace_back(&info, id);
    }
    for (std::size_t i = 0; i < n.values.size(); ++i) WriteValue(n.values[i], info.memberTypes[i], depth);
  }

  void WriteAdditionalInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (PrimitiveSize(t.primitive) == 0 && t.primitive != PrimitiveType::Char)
          Fail("primitive type " + std::string(PrimitiveName(t.primitive)) + " cannot be declared");
        Byte(t.primitive);
        break;
      case BinaryType::SystemClass: String(t.typeName); break;
      case BinaryType::Class:
        String(t.typeName);
        I32(Library(t.library));
        break;
      default: break;
    }
  }

  void WriteValue(Value v, const MemberType& type, int depth) {
    if (type.binary == BinaryType::Primitive) {
      WritePrimitive(v, type.primitive);
      return;
    }
    if (v.IsNull()) {
      Byte(RecordType::ObjectNull);
      return;
    }
    if (v.kind() == Value::Kind::Primitive) {
      if (type.binary != BinaryType::Object)
        Fail("a primitive value stands where " + std::string(BinaryTypeName(type.binary)) + " is declared");
      Byte(RecordType::MemberPrimitiveTyped);
      Byte(v.primitive());
      WritePrimitive(v, v.primitive());
      return;
    }
    if (!g_.Contains(v.node())) Fail("a value refers to a node that does not exist");
    const Node& n = g_.node(v.node());
    if (!Fits(n, type))
      Fail("a node of the wrong kind stands where " + std::string(BinaryTypeName(type.binary)) +
           " is declared");
    WriteNodeValue(v.node(), depth);
  }

  static bool Fits(const Node& n, const MemberType& type) {
    switch (type.binary) {
      case BinaryType::String: return n.kind == NodeKind::String;
      case BinaryType::Object: return true;
      case BinaryType::SystemClass:
      case BinaryType::Class: return n.kind != NodeKind::String;
      case BinaryType::ObjectArray:
        return n.kind == NodeKind::Array && n.itemType.binary == BinaryType::Object;
      case BinaryType::StringArray:
        return n.kind == NodeKind::Array && n.itemType.binary == BinaryType::String;
      case BinaryType::PrimitiveArray:
        return n.kind == NodeKind::Array && n.itemType == MemberType::OfPrimitive(type.primitive);
      default: return false;
    }
  }

  void WriteNodeValue(NodeId node, int depth) {
    const Node& n = g_.node(node);
    if (n.kind == NodeKind::String) {
      WriteString(node);
      return;
    }
    if (n.kind == NodeKind::Class && n.inlined && !written_[node]) {
      if (depth >= kMaxInlineDepth) Fail("value objects are nested too deeply");
      WriteClass(node, depth + 1);
      return;
    }
    Byte(RecordType::MemberReference);
    I32(Assign(node));
  }

  void WriteArray(NodeId node, int depth) {
    const Node& n = g_.node(node);
    if (ids_[node] == 0) ids_[node] = NewId();
    written_[node] = true;
    const std::int32_t id = ids_[node];
    if (n.values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      Fail("an array is longer than the format allows");
    const auto length = static_cast<std::int32_t>(n.values.size());
    const MemberType& item = n.itemType;
    switch (item.binary) {
      case BinaryType::Primitive:
        Byte(RecordType::ArraySinglePrimitive);
        I32(id);
        I32(length);
        Byte(item.primitive);
        for (Value v : n.values) WritePrimitive(v, item.primitive);
        return;
      case BinaryType::String:
        Byte(RecordType::ArraySingleString);
        I32(id);
        I32(length);
        break;
      case BinaryType::Object:
        Byte(RecordType::ArraySingleObject);
        I32(id);
        I32(length);
        break;
      case BinaryType::SystemClass:
      case BinaryType::Class:
        DeclareLibraries(item);
        Byte(RecordType::BinaryArray);
        I32(id);
        Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        I32(1);  // rank
        I32(length);
        Byte(item.binary);
        WriteAdditionalInfo(item);
        break;
      default: Fail("arrays of arrays are not written");
    }
    WriteItems(n.values, item, depth);
  }

  void WriteItems(const std::vector<Value>& items, const MemberType& item, int depth) {
    for (std::size_t i = 0; i < items.size();) {
      if (!items[i].IsNull()) {
        WriteValue(items[i], item, depth);
        ++i;
        continue;
      }
      std::size_t run = 1;
      while (i + run < items.size() && items[i + run].IsNull()) ++run;
      if (run == 1) {
        Byte(RecordType::ObjectNull);
      } else if (run <= 255) {
        Byte(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(run));
      } else {
        Byte(RecordType::ObjectNullMultiple);
        I32(static_cast<std::int32_t>(run));
      }
      i += run;
    }
  }

  const ObjectGraph& g_;
  std::vector<std::uint8_t>& out_;
  std::vector<std::int32_t> ids_;
  std::vector<bool> written_;
  std::deque<NodeId> queue_;
  std::int32_t nextId_ = 1;
  std::vector<std::pair<std::string, std::int32_t>> libraries_;
  std::vector<std::pair<const ClassInfo*, std::int32_t>> metadata_;
  std::unordered_map<std::string_view, std::int32_t> stringIds_;
};

}  // namespace

std::string Writer::Write(const ObjectGraph& graph, std::vector<std::uint8_t>& out) {
  try {
    Encoder(graph, out).Run();
  } catch (const WriteFailure& f) {
    return f.message;
  }
  return {};
}

}  // namespace nk::nrbf
