// MS-NRBF decoder for outside input: a single forward pass with every read bounds-checked.
#include "platform/serialization/nrbf/reader.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nk::nrbf {
namespace {

struct ReadFailure {
  std::string message;
};

// Which records may stand where a value is read.
enum Allow : unsigned {
  kAllowString = 1u << 0,
  kAllowClass = 1u << 1,
  kAllowArray = 1u << 2,
  kAllowPrimitive = 1u << 3,
  kAllowNullRun = 1u << 4,
  kAllowAny = kAllowString | kAllowClass | kAllowArray | kAllowPrimitive,
};

unsigned AllowedFor(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::String: return kAllowString;
    case BinaryType::Object: return kAllowAny;
    case BinaryType::SystemClass:
    case BinaryType::Class: return kAllowClass | kAllowArray;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return kAllowArray;
    default: return 0;
  }
}

bool KindAllowed(NodeKind kind, unsigned allowed) {
  switch (kind) {
    case NodeKind::String: return allowed & kAllowString;
    case NodeKind::Class: return allowed & kAllowClass;
    case NodeKind::Array: return allowed & kAllowArray;
  }
  return false;
}

bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Object ids are usually small and dense: a table for those, a hash map for any others.
class IdMap {
 public:
  explicit IdMap(std::size_t denseLimit) : limit_(denseLimit) {}

  // The memory an insert of this id would add (what the caller charges before inserting).
  std::size_t Growth(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < limit_) {
      const auto i = static_cast<std::size_t>(id);
      if (i < dense_.size()) return 0;
      // The old table and the new one exist together while it grows.
      return (dense_.size() + NewSize(i)) * sizeof(NodeId);
    }
    return kSparseEntry;
  }

  bool Insert(std::int32_t id, NodeId node) {
    if (id > 0 && static_cast<std::size_t>(id) < limit_) {
      const auto i = static_cast<std::size_t>(id);
      if (i >= dense_.size()) {
        std::vector<NodeId> grown(NewSize(i), kNoNode);
        std::copy(dense_.begin(), dense_.end(), grown.begin());
        dense_.swap(grown);
      }
      if (dense_[i] != kNoNode) return false;
      dense_[i] = node;
      return true;
    }
    return sparse_.emplace(id, node).second;
  }

  NodeId Find(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < limit_) {
      const auto i = static_cast<std::size_t>(id);
      return i < dense_.size() ? dense_[i] : kNoNode;
    }
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? kNoNode : it->second;
  }

 private:
  // A hash-map entry: its node, with the key, value and cached hash, and its bucket.
  static constexpr std::size_t kSparseEntry = 48;
  std::size_t NewSize(std::size_t i) const { return std::min(limit_, std::max(i + 1, dense_.size() * 2)); }

  std::size_t limit_;
  std::vector<NodeId> dense_;
  std::unordered_map<std::int32_t, NodeId> sparse_;
};

class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> bytes, ObjectGraph& graph, const ReadOptions& options)
      : data_(bytes), g_(graph), opt_(options), objects_(std::min(bytes.size(), options.limits.maxNodes) + 1) {
    // Room for as many nodes as the stream can hold (every object record takes at least five
    // bytes) or the limits allow, so the graph never grows by copying: what is charged per node
    // is then what it takes. Pages of the room that no node uses are never touched.
    g_.Reserve(std::min({bytes.size() / 5 + 1, options.limits.maxNodes, options.limits.maxAllocBytes / sizeof(Node)}));
  }

  void Run() {
    if (data_.size() > opt_.limits.maxBytes)
      Fail("the stream is " + std::to_string(data_.size()) + " bytes, more than the limit of " +
           std::to_string(opt_.limits.maxBytes));
    if (data_.empty()) Fail("the stream is empty");
    if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      FailAt(0, "the stream does not start with a serialization header");
    const std::int32_t rootId = I32();
    I32();  // header id: no header objects are used
    const std::int32_t major = I32();
    const std::int32_t minor = I32();
    if (major != 1 || minor != 0)
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      if (pos_ >= data_.size()) Fail("the stream ends before its MessageEnd record");
      const std::size_t at = pos_;
      const std::uint8_t t = U8();
      if (t == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (t == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      if (ReadObjectRecord(t, kAllowAny) == kNoNode)
        FailAt(at, "record type " + std::to_string(t) + " cannot stand at the top level");
    }
    if (pos_ != data_.size())
      Fail(std::to_string(data_.size() - pos_) + " bytes follow the MessageEnd record");

    for (const Fixup& f : fixups_) {
      const NodeId target = objects_.Find(f.objectId);
      if (target == kNoNode)
        FailAt(f.offset, "reference to object " + std::to_string(f.objectId) + ", which the stream never defines");
      if (!KindAllowed(g_.node(target).kind, f.allowed))
        FailAt(f.offset, "reference to object " + std::to_string(f.objectId) + ", which is of the wrong kind here");
      g_.node(f.node).values[f.index] = Value::Ref(target);
    }
    const NodeId root = objects_.Find(rootId);
    if (root == kNoNode) Fail("the root object " + std::to_string(rootId) + " is not in the stream");
    g_.set_root(root);
  }

 private:
  struct Fixup {
    NodeId node;
    std::uint32_t index;
    std::int32_t objectId;
    unsigned allowed;
    std::size_t offset;
  };

  [[noreturn]] void Fail(const std::string& message) const { FailAt(pos_, message); }
  [[noreturn]] static void FailAt(std::size_t offset, const std::string& message) {
    throw ReadFailure{"at byte " + std::to_string(offset) + ": " + message};
  }

  std::size_t Remaining() const { return data_.size() - pos_; }

  void Need(std::size_t n) const {
    if (n > Remaining())
      Fail("needs " + std::to_string(n) + " bytes but only " + std::to_string(Remaining()) + " remain");
  }

  std::uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }

  std::uint64_t Raw(std::size_t size) {
    Need(size);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += size;
    return v;
  }

  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }

  std::size_t Count(const char* what) {
    const std::int32_t n = I32();
    if (n < 0) Fail(std::string(what) + " is negative (" + std::to_string(n) + ")");
    return static_cast<std::size_t>(n);
  }

  void Charge(std::size_t bytes) {
    if (bytes > opt_.limits.maxAllocBytes - allocated_)
      Fail("the stream would need more than " + std::to_string(opt_.limits.maxAllocBytes) + " bytes of memory");
    allocated_ += bytes;
  }

  // What a copied text of n bytes takes: nothing beyond the string while it fits inside it,
  // else its block from the allocator (header and rounding included).
  static std::size_t TextHeap(std::size_t n) { return n < 16 ? 0 : (n + 1 + 8 + 15) / 16 * 16; }

  void ChargeItems(std::size_t count, std::size_t itemSize) {
    if (count > (opt_.limits.maxAllocBytes - allocated_) / itemSize)
      Fail("a count of " + std::to_string(count) + " is more than the memory limit allows");
    allocated_ += count * itemSize;
  }

  std::string LengthPrefixedString() {
    std::uint32_t len = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = U8();
      if (i == 4 && b > 0x07) Fail("a string length does not fit 31 bits");
      len |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
      if (i == 4) Fail("a string length runs past five bytes");
    }
    Need(len);
    Charge(TextHeap(len));
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), len);
    if (!ValidUtf8(s)) Fail("a string is not valid UTF-8");
    pos_ += len;
    return s;
  }

  PrimitiveType ReadPrimitiveType(bool forArray) {
    const std::uint8_t b = U8();
    const auto t = static_cast<PrimitiveType>(b);
    if (b > static_cast<std::uint8_t>(PrimitiveType::String) || !IsValuePrimitive(t) ||
        (forArray && t == PrimitiveType::Decimal))
      Fail("primitive type " + std::to_string(b) + " is not valid here");
    return t;
  }

  Value ReadPrimitive(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Boolean: {
        const std::uint8_t b = U8();
        if (b > 1) Fail("a Boolean holds " + std::to_string(b));
        return Value::Bool(b != 0);
      }
      case PrimitiveType::Char: return Value::Primitive(t, ReadChar());
      case PrimitiveType::Decimal: Fail("Decimal values are not supported");
      default: return Value::Primitive(t, Raw(PrimitiveSize(t)));
    }
  }

  std::uint32_t ReadChar() {
    const std::size_t at = pos_;
    const std::uint8_t c = U8();
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0) FailAt(at, "a Char is not valid UTF-8");
    Need(len - 1);
    const std::string_view seq(reinterpret_cast<const char*>(data_.data() + at), len);
    if (!ValidUtf8(seq)) FailAt(at, "a Char is not valid UTF-8");
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (data_[at + k] & 0x3Fu);
    pos_ = at + len;
    return cp;
  }

  void ReadLibrary() {
    const std::int32_t id = I32();
    std::string name = LengthPrefixedString();
    if (id == 0) Fail("library id 0");
    if (!libraries_.emplace(id, std::move(name)).second) Fail("library " + std::to_string(id) + " is declared twice");
  }

  const std::string& LibraryName(std::int32_t id) {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail("library " + std::to_string(id) + " is not declared before its use");
    return it->second;
  }

  // A new node, filled in place by the caller.
  NodeId NewNode(std::int32_t objectId, NodeKind kind) {
    if (g_.size() >= opt_.limits.maxNodes)
      Fail("the stream holds more than " + std::to_string(opt_.limits.maxNodes) + " objects");
    if (objectId == 0) Fail("object id 0");
    Charge(sizeof(Node) + objects_.Growth(objectId));
    const NodeId id = g_.AddEmpty(kind);
    if (!objects_.Insert(objectId, id)) Fail("object id " + std::to_string(objectId) + " is used twice");
    return id;
  }

  MemberType ReadTypeInfo(BinaryType binary) {
    MemberType t;
    t.binary = binary;
    switch (binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = ReadPrimitiveType(binary == BinaryType::PrimitiveArray); break;
      case BinaryType::SystemClass: t.typeName = LengthPrefixedString(); break;
      case BinaryType::Class: {
        t.typeName = LengthPrefixedString();
        const std::string& library = LibraryName(I32());
        Charge(TextHeap(library.size()));  // each use copies the name
        t.library = library;
        break;
      }
      default: break;
    }
    return t;
  }

  BinaryType ReadBinaryType() {
    const std::uint8_t b = U8();
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("binary type " + std::to_string(b) + " is not valid");
    return static_cast<BinaryType>(b);
  }

  // Reads the record whose type byte was just consumed if it is a string, class or array record;
  // kNoNode for any other record type.
  NodeId ReadObjectRecord(std::uint8_t t, unsigned allowed) {
    switch (static_cast<RecordType>(t)) {
      case RecordType::BinaryObjectString:
        if (!(allowed & kAllowString)) Fail("a string stands where none may");
        return ReadString();
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        if (!(allowed & kAllowClass)) Fail("a class object stands where none may");
        return ReadClass(static_cast<RecordType>(t));
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers: Fail("class records without member types are not supported");
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        if (!(allowed & kAllowArray)) Fail("an array stands where none may");
        return ReadArray(static_cast<RecordType>(t));
      default: return kNoNode;
    }
  }

  NodeId ReadString() {
    const std::int32_t objectId = I32();
    std::string text = LengthPrefixedString();
    const NodeId node = NewNode(objectId, NodeKind::String);
    g_.node(node).text = std::move(text);
    return node;
  }

  std::shared_ptr<const ClassInfo> ReadClassInfo(bool hasLibrary, std::int32_t& objectId) {
    objectId = I32();
    Charge(sizeof(ClassInfo));
    auto info = std::make_shared<ClassInfo>();
    info->name = LengthPrefixedString();
    const std::size_t count = Count("a member count");
    // Each member takes at least a name length and a type byte.
    if (count > Remaining() / 2) Fail("a member count of " + std::to_string(count) + " exceeds the bytes that remain");
    ChargeItems(count, sizeof(std::string) + sizeof(MemberType) + sizeof(Value));
    info->memberNames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) info->memberNames.push_back(LengthPrefixedString());
    std::vector<BinaryType> binaries(count);
    for (std::size_t i = 0; i < count; ++i) binaries[i] = ReadBinaryType();
    info->memberTypes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) info->memberTypes.push_back(ReadTypeInfo(binaries[i]));
    if (hasLibrary) {
      const std::string& library = LibraryName(I32());
      Charge(TextHeap(library.size()));
      info->library = library;
    }
    if (opt_.acceptClass && !opt_.acceptClass(*info))
      Fail("class " + info->name + " is not a type this reader accepts");
    return info;
  }

  NodeId ReadClass(RecordType t) {
    std::int32_t objectId = 0;
    std::shared_ptr<const ClassInfo> info;
    if (t == RecordType::ClassWithId) {
      objectId = I32();
      const std::int32_t metadataId = I32();
      // The layout is that of an earlier class object.
      const NodeId earlier = objects_.Find(metadataId);
      if (earlier == kNoNode || g_.node(earlier).kind != NodeKind::Class)
        Fail("class layout " + std::to_string(metadataId) + " is not defined before its use");
      info = g_.node(earlier).info;
      ChargeItems(info->memberTypes.size(), sizeof(Value));
    } else {
      info = ReadClassInfo(t == RecordType::ClassWithMembersAndTypes, objectId);
    }
    const NodeId node = NewNode(objectId, NodeKind::Class);
    g_.node(node).info = info;

    std::vector<Value> values;
    values.reserve(info->memberTypes.size());
    for (const MemberType& type : info->memberTypes) {
      if (type.binary == BinaryType::Primitive) {
        values.push_back(ReadPrimitive(type.primitive));
      } else {
        values.push_back(ReadRecordValue(AllowedFor(type), node, static_cast<std::uint32_t>(values.size()), nullptr));
      }
    }
    g_.node(node).values = std::move(values);
    return node;
  }

  NodeId ReadArray(RecordType t) {
    const std::int32_t objectId = I32();
    MemberType item;
    std::size_t length = 0;
    if (t == RecordType::BinaryArray) {
      const std::uint8_t shape = U8();
      if (shape != static_cast<std::uint8_t>(BinaryArrayType::Single))
        Fail("only single-dimension arrays are supported (array type " + std::to_string(shape) + ")");
      if (I32() != 1) Fail("a single-dimension array has a rank other than 1");
      length = Count("an array length");
      item = ReadTypeInfo(ReadBinaryType());
      if (item.binary == BinaryType::Primitive && item.primitive == PrimitiveType::Decimal)
        Fail("Decimal arrays are not supported");
    } else {
      length = Count("an array length");
      if (t == RecordType::ArraySinglePrimitive) {
        item = MemberType::OfPrimitive(ReadPrimitiveType(true));
      } else {
        item = t == RecordType::ArraySingleString ? MemberType::OfString() : MemberType::OfObject();
      }
    }
    if (item.binary == BinaryType::Primitive) {
      const std::size_t size = PrimitiveSize(item.primitive);
      if (length > Remaining() / (size ? size : 1))
        Fail("an array of " + std::to_string(length) + " items exceeds the bytes that remain");
    }
    ChargeItems(length, sizeof(Value));
    // Nodes added while the items are read may move the graph's storage: keep copies, not references.
    const bool primitiveItems = item.binary == BinaryType::Primitive;
    const PrimitiveType primitive = item.primitive;
    const unsigned allowed = AllowedFor(item) | kAllowNullRun;
    const NodeId node = NewNode(objectId, NodeKind::Array);
    g_.node(node).itemType = std::move(item);

    std::vector<Value> items;
    if (primitiveItems) {
      items.reserve(length);
      for (std::size_t i = 0; i < length; ++i) items.push_back(ReadPrimitive(primitive));
    } else {
      items.reserve(length);
      while (items.size() < length) {
        std::size_t run = 0;
        Value v = ReadRecordValue(allowed, node, static_cast<std::uint32_t>(items.size()), &run);
        if (run == 0) {
          items.push_back(v);
          continue;
        }
        if (run > length - items.size()) Fail("a run of " + std::to_string(run) + " nulls overruns its array");
        items.resize(items.size() + run);
      }
    }
    g_.node(node).values = std::move(items);
    return node;
  }

  // A value that is a record of its own: null, reference, string, typed primitive, class or array.
  Value ReadRecordValue(unsigned allowed, NodeId owner, std::uint32_t index, std::size_t* nullRun) {
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t t = U8();
      switch (static_cast<RecordType>(t)) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return Value::Null();
        case RecordType::MemberReference:
          fixups_.push_back({owner, index, I32(), allowed, at});
          Charge(sizeof(Fixup));
          return Value::Null();
        case RecordType::MemberPrimitiveTyped: {
          if (!(allowed & kAllowPrimitive)) FailAt(at, "a primitive value stands where none may");
          return ReadPrimitive(ReadPrimitiveType(false));
        }
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!(allowed & kAllowNullRun) || !nullRun) FailAt(at, "a run of nulls stands outside an array");
          const std::size_t run = t == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                      ? U8()
                                      : Count("a null count");
          if (run == 0) FailAt(at, "a run of zero nulls");
          *nullRun = run;
          return Value::Null();
        }
        default: break;
      }
      if (++depth_ > opt_.limits.maxDepth) FailAt(at, "objects are nested more than " + std::to_string(opt_.limits.maxDepth) + " deep");
      const NodeId node = ReadObjectRecord(t, allowed);
      if (node == kNoNode) FailAt(at, "record type " + std::to_string(t) + " cannot stand here");
      --depth_;
      // Written in place: a value object, and written back the same way.
      Node& read = g_.node(node);
      if (read.kind == NodeKind::Class) read.inlined = true;
      return Value::Ref(node);
    }
  }

  std::span<const std::uint8_t> data_;
  ObjectGraph& g_;
  const ReadOptions& opt_;
  std::size_t pos_ = 0;
  std::size_t allocated_ = 0;
  int depth_ = 0;
  IdMap objects_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::deque<Fixup> fixups_;  // grows in blocks, never by copying: each takes what is charged
};

}  // namespace

std::string Reader::Read(std::span<const std::uint8_t> bytes, ObjectGraph& graph, const ReadOptions& options) {
  graph.Clear();
  try {
    Decoder(bytes, graph, options).Run();
    return {};
  } catch (const ReadFailure& f) {
    graph.Clear();
    return f.message;
  } catch (const std::bad_alloc&) {
    graph.Clear();
    return "out of memory while reading the stream";
  } catch (const std::length_error&) {
    graph.Clear();
    return "a length is too large";
  }
}

}  // namespace nk::nrbf
