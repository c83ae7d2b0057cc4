// Mapping between PlayerSaveData and the object graph of its stream.
#include "persistence/save_codec.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "persistence/player_save_data.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "platform/serialization/nrbf/rotation_serialization_surrogate.h"
#include "platform/serialization/nrbf/vector_serialization_surrogate.h"
#include "platform/serialization/nrbf/writer.h"

namespace nk {
namespace {

using nrbf::ClassInfo;
using nrbf::GenericList;
using nrbf::MemberType;
using nrbf::Node;
using nrbf::NodeKind;
using nrbf::ObjectGraph;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::SerializationSurrogates::RotationSerializationSurrogate;
using nrbf::SerializationSurrogates::VectorSerializationSurrogate;

std::string Qualified(std::string_view name) {
  return std::string(name) + ", " + std::string(SaveCodec::LIBRARY);
}

MemberType GameClass(std::string_view name) {
  return MemberType::OfClass(std::string(name), std::string(SaveCodec::LIBRARY));
}

// ---- what a record costs in memory ----
//
// A stream's references let a few bytes name one object many times; every name becomes a copy in
// the record, and saving the record builds a graph of it again. So each copy is charged what it
// really takes (the allocator's block, header and rounding included; nothing for a text short
// enough to live inside its string) plus what writing it back takes, and the total is bounded by
// the stream's size.

// What the allocator takes for a block of n bytes (glibc, 64-bit: 16-byte chunks with an 8-byte
// header, at least 32; large blocks are mapped whole pages).
constexpr std::size_t HeapBlock(std::size_t n) {
  if (n == 0) return 0;
  if (n >= (std::size_t{128} << 10)) return (n + 16 + 4095) / 4096 * 4096;
  const std::size_t chunk = (n + 8 + 15) / 16 * 16;
  return chunk < 32 ? 32 : chunk;
}
// Heap behind a std::string holding n bytes: none while they fit in the string itself.
constexpr std::size_t StringHeap(std::size_t n) { return n < 16 ? 0 : HeapBlock(n + 1); }

// Writing a record back: a graph node, its values, and the encoder's tables and output for it.
constexpr std::size_t kGraphNode = sizeof(Node) + 32;
constexpr std::size_t GraphObject(std::size_t members, std::size_t wireBytes) {
  return kGraphNode + HeapBlock(members * sizeof(Value)) + 3 * wireBytes;
}
// A list: its shared vector, and in the graph its list object, item array and class layout.
constexpr std::size_t kListCost = 2048;

// ---- the record types ----

// What the codec adds to each record type's member list: the class name the stream carries and,
// for the records inside lists, what one item costs when read and a blank to read it into.
template <class T>
struct SavedClass;

template <>
struct SavedClass<PlayerSaveData> {
  static constexpr std::string_view kName = SaveCodec::PLAYER_SAVE_DATA;
};

template <>
struct SavedClass<WarnetObjectData> {
  static constexpr std::string_view kName = SaveCodec::WARNET_OBJECT_DATA;
  // Written back: the object, its position and its rotation, each a node of its own.
  static constexpr std::size_t kItemCharge = GraphObject(3, 9) + GraphObject(3, 21) + GraphObject(4, 25);
  static WarnetObjectData Blank() { return {{}, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)}; }
};

template <>
struct SavedClass<QuestData> {
  static constexpr std::string_view kName = SaveCodec::QUEST_DATA;
  // The shared object (with its control block), its entry in the table of objects seen, and its
  // node when written; each reference to it is charged apart.
  static constexpr std::size_t kItemCharge = HeapBlock(sizeof(QuestData) + 16) + HeapBlock(48) + GraphObject(3, 14);
};

template <>
struct SavedClass<SavedWallPaintData> {
  static constexpr std::string_view kName = SaveCodec::SAVED_WALL_PAINT_DATA;
  static constexpr std::size_t kItemCharge = GraphObject(2, 9);
  static SavedWallPaintData Blank() { return {{}, {}}; }
};

template <class Row>
using RowType = typename std::decay_t<Row>::Type;

// A list's item: the text or record it holds (a quest list holds shared quest objects).
template <class Item>
struct ListItem {
  using Record = Item;
};
template <class Item>
struct ListItem<std::shared_ptr<Item>> {
  using Record = Item;
};
template <class Item>
inline constexpr bool kIsShared = !std::is_same_v<typename ListItem<Item>::Record, Item>;

// Assembly-qualified name of a list's item type.
template <class Item>
std::string QualifiedItem() {
  using Record = typename ListItem<Item>::Record;
  if constexpr (std::is_same_v<Record, std::string>) {
    return std::string(GenericList::STRING_ITEM);
  } else {
    return Qualified(SavedClass<Record>::kName);
  }
}

// The type a class declares for a member of the C++ type T.
template <class T>
MemberType WireType() {
  if constexpr (std::is_same_v<T, bool>) {
    return MemberType::OfPrimitive(PrimitiveType::Boolean);
  } else if constexpr (std::is_same_v<T, float>) {
    return MemberType::OfPrimitive(PrimitiveType::Single);
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, Language>) {
    return MemberType::OfPrimitive(PrimitiveType::Int32);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return MemberType::OfString();
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    return VectorSerializationSurrogate::Type();
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return RotationSerializationSurrogate::Type();
  } else if constexpr (IsSaveList<T>::value) {
    return MemberType::OfSystemClass(GenericList::TypeName(QualifiedItem<typename T::element_type::value_type>()));
  } else {
    static_assert(sizeof(T) == 0, "a saved member of a type the codec does not know");
  }
}

// The class layout of a record type, built once from its member list.
template <HasSavedMembers Record>
const std::shared_ptr<const ClassInfo>& ClassOf() {
  static const std::shared_ptr<const ClassInfo> info = [] {
    auto c = std::make_shared<ClassInfo>();
    c->name = SavedClass<Record>::kName;
    c->library = SaveCodec::LIBRARY;
    ForEachSavedMember<Record>([&](const auto& row) {
      c->memberNames.emplace_back(row.name);
      c->memberTypes.push_back(WireType<RowType<decltype(row)>>());
    });
    return c;
  }();
  return info;
}

// ---- record to graph ----

// One node per distinct text: the writer refers back to a text it has written anyway, so the
// bytes are the same, but a record holding one long text many times stays small in the graph.
class StringNodes {
 public:
  explicit StringNodes(ObjectGraph& g) : g_(g) {}
  // Counts a text before the graph is built, so that the graph can be sized once.
  void Note(const std::string& s) { nodes_.try_emplace(s, nrbf::kNoNode); }
  std::size_t size() const { return nodes_.size(); }
  Value operator()(const std::string& s) {
    auto [it, fresh] = nodes_.try_emplace(s, nrbf::kNoNode);
    if (it->second == nrbf::kNoNode) it->second = g_.AddString(s);
    return Value::Ref(it->second);
  }

 private:
  ObjectGraph& g_;
  std::unordered_map<std::string_view, nrbf::NodeId> nodes_;  // views into the record's own texts
};

// Every text a value holds, noted before the graph is built.
template <class T>
void NoteTexts(StringNodes& text, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    text.Note(v);
  } else if constexpr (IsSaveList<T>::value) {
    if (v)
      for (const auto& item : *v) NoteTexts(text, item);
  } else if constexpr (kIsShared<T>) {
    if (v) NoteTexts(text, *v);
  } else if constexpr (HasSavedMembers<T>) {
    ForEachSavedMember<T>([&](const auto& row) { NoteTexts(text, v.*row.member); });
  }
}

// Nodes one list item takes besides its texts: the record's object and its vectors and rotations
// (a quest held twice is counted twice; this only sizes the graph).
template <class Item>
constexpr std::size_t NodesPerItem() {
  using Record = typename ListItem<Item>::Record;
  if constexpr (std::is_same_v<Record, std::string>) {
    return 0;
  } else {
    std::size_t n = 1;
    ForEachSavedMember<Record>([&](const auto& row) {
      using T = RowType<decltype(row)>;
      n += std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat>;
    });
    return n;
  }
}

// Nodes a member takes besides its texts: a list object and its array, and its items'.
template <class T>
std::size_t NodesOf(const T& v) {
  if constexpr (IsSaveList<T>::value) {
    return v ? 2 + v->size() * NodesPerItem<typename T::element_type::value_type>() : 0;
  } else {
    return 0;
  }
}

class GraphBuilder {
 public:
  GraphBuilder(ObjectGraph& g, StringNodes& text) : g_(g), text_(text) {}

  // The value that a member of type T holding v is written as.
  template <class T>
  Value Put(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return Value::Bool(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return Value::Single(v);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      return Value::Int32(v);
    } else if constexpr (std::is_same_v<T, Language>) {
      return Value::Int32(static_cast<std::int32_t>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return text_(v);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
      return VectorSerializationSurrogate::GetObjectData(v, g_);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      return RotationSerializationSurrogate::GetObjectData(v, g_);
    } else if constexpr (IsSaveList<T>::value) {
      return List(v);
    } else {
      static_assert(sizeof(T) == 0, "a saved member of a type the codec does not know");
    }
  }

  // A record as a class object of its layout, members in file order.
  template <HasSavedMembers Record>
  nrbf::NodeId Object(const Record& r) {
    std::vector<Value> values;
    values.reserve(kSavedMemberCount<Record>);
    ForEachSavedMember<Record>([&](const auto& row) { values.push_back(Put(r.*row.member)); });
    return g_.AddClass(ClassOf<Record>(), std::move(values));
  }

 private:
  template <class Item>
  Value List(const SaveList<Item>& list) {
    if (!list) return Value::Null();
    std::vector<Value> items;
    items.reserve(list->size());
    using Record = typename ListItem<Item>::Record;
    if constexpr (std::is_same_v<Item, std::string>) {
      for (const std::string& s : *list) items.push_back(text_(s));
      return Value::Ref(GenericList::Add(g_, GenericList::STRING_ITEM, MemberType::OfString(), std::move(items)));
    } else {
      if constexpr (kIsShared<Item>) {
        // An object held twice in the list stays one object in the stream.
        std::unordered_map<const Record*, nrbf::NodeId> seen;
        for (const Item& object : *list) {
          if (!object) {
            items.push_back(Value::Null());
            continue;
          }
          auto [it, fresh] = seen.try_emplace(object.get(), 0);
          if (fresh) it->second = Object(*object);
          items.push_back(Value::Ref(it->second));
        }
      } else {
        for (const Item& item : *list) items.push_back(Value::Ref(Object(item)));
      }
      return Value::Ref(GenericList::Add(g_, Qualified(SavedClass<Record>::kName), GameClass(SavedClass<Record>::kName),
                                         std::move(items)));
    }
  }

  ObjectGraph& g_;
  StringNodes& text_;
};

// ---- graph to record ----

constexpr std::string_view kStringType = "System.String";

struct MapFailure {
  std::string message;
};

std::string WithArticle(std::string_view name) {
  const bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

std::string Describe(const ObjectGraph& g, Value v) {
  switch (v.kind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Primitive: return WithArticle(nrbf::PrimitiveName(v.primitive()));
    case Value::Kind::Node: break;
  }
  const Node& n = g.node(v.node());
  switch (n.kind) {
    case NodeKind::String: return "a string";
    case NodeKind::Array: return "an array";
    case NodeKind::Class: return WithArticle(n.info->name);
  }
  return "unknown";
}

// Member indices of a record type's layout in the stream, found once for every object that
// shares it.
template <HasSavedMembers Record>
class Layout {
 public:
  static constexpr std::size_t N = kSavedMemberCount<Record>;

  Layout() {
    std::size_t k = 0;
    ForEachSavedMember<Record>([&](const auto& row) { names_[k++] = row.name; });
  }

  void Bind(const ClassInfo* info) {
    if (info == info_) return;
    info_ = info;
    for (std::size_t k = 0; k < N; ++k) index_[k] = info->FindMember(names_[k]);
  }
  const Value* Get(const Node& node, std::size_t k) const {
    const int i = index_[k];
    return i < 0 || static_cast<std::size_t>(i) >= node.values.size() ? nullptr : &node.values[static_cast<std::size_t>(i)];
  }

 private:
  std::array<std::string_view, N> names_{};
  const ClassInfo* info_ = nullptr;
  std::array<int, N> index_{};
};

class Mapper {
 public:
  Mapper(const ObjectGraph& g, std::size_t budget) : g_(g), budget_(budget), textSeen_(g.size(), false) {}

  std::shared_ptr<PlayerSaveData> Run() {
    if (!g_.Contains(g_.root())) Fail("the stream has no root object");
    const Value rootValue = Value::Ref(g_.root());
    const Node* root = g_.Get(rootValue, NodeKind::Class);
    if (!root || root->info->name != SaveCodec::PLAYER_SAVE_DATA)
      Fail("the root object is " + Describe(g_, rootValue) + ", not a PlayerSaveData");
    auto rec = std::make_shared<PlayerSaveData>();
    // The root's members are found by name, in file order; a member the stream lacks keeps its
    // default.
    ForEachSavedMember<PlayerSaveData>([&](const auto& row) {
      Read(g_.Member(g_.root(), row.name), [&] { return std::string(row.name); }, rec.get()->*row.member);
    });
    if (std::string wrong = SaveCodec::CheckValues(*rec); !wrong.empty()) Fail(wrong);
    return rec;
  }

 private:
  [[noreturn]] static void Fail(std::string message) { throw MapFailure{std::move(message)}; }

  static std::string At(std::string_view list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
  }

  void Charge(std::size_t bytes) {
    if (bytes > budget_) Fail("the record would take more memory than its stream justifies");
    budget_ -= bytes;
  }

  // Reads one member's value into out; absent (v null) leaves out as it is. The member's name is
  // only put together for an error.
  template <class T, class Name>
  void Read(const Value* v, const Name& name, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      Primitive(v, name, PrimitiveType::Boolean, "a Boolean", [&](Value x) { out = x.AsBool(); });
    } else if constexpr (std::is_same_v<T, float>) {
      Primitive(v, name, PrimitiveType::Single, "a Single", [&](Value x) { out = x.AsSingle(); });
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      Primitive(v, name, PrimitiveType::Int32, "an Int32", [&](Value x) { out = x.AsInt32(); });
    } else if constexpr (std::is_same_v<T, Language>) {
      // Any value reads; CheckValues refuses one that is no language.
      Primitive(v, name, PrimitiveType::Int32, "an Int32", [&](Value x) { out = static_cast<Language>(x.AsInt32()); });
    } else if constexpr (std::is_same_v<T, std::string>) {
      Text(v, name, out);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
      if (!v) return;
      if (std::string error = VectorSerializationSurrogate::SetObjectData(g_, *v, out); !error.empty())
        Fail(name() + " " + error);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      if (!v) return;
      if (std::string error = RotationSerializationSurrogate::SetObjectData(g_, *v, out); !error.empty())
        Fail(name() + " " + error);
    } else if constexpr (IsSaveList<T>::value) {
      if (v) out = List<typename T::element_type::value_type>(*v, name());
    } else {
      static_assert(sizeof(T) == 0, "a saved member of a type the codec does not know");
    }
  }

  template <class Name, class Store>
  void Primitive(const Value* v, const Name& name, PrimitiveType type, const char* expected, const Store& store) {
    if (!v) return;
    if (!v->Is(type)) Fail(name() + " is " + Describe(g_, *v) + ", expected " + expected);
    store(*v);
  }

  // A null string reads as empty: the game has no use for the difference. Every text is a copy
  // of its own in the record; in the graph that writes the record back, each text of the stream
  // is one node.
  template <class Name>
  void Text(const Value* v, const Name& name, std::string& out) {
    if (!v || v->IsNull()) return;
    const Node* s = g_.Get(*v, NodeKind::String);
    if (!s) Fail(name() + " is " + Describe(g_, *v) + ", expected a string");
    const std::size_t n = s->text.size();
    Charge(StringHeap(n) + 3 * 5);  // the copy; its reference in the written stream
    if (!textSeen_[v->node()]) {
      textSeen_[v->node()] = true;
      Charge(kGraphNode + StringHeap(n) + HeapBlock(40) + 3 * (n + 10));
    }
    out = std::string(s->text);  // a copy of exactly its size
  }

  // The members of a record's object in the stream, by name, into the record.
  template <HasSavedMembers Record, class Name>
  void Fields(const Node& n, const Name& at, Record& out) {
    auto& layout = std::get<Layout<Record>>(layouts_);
    layout.Bind(n.info.get());
    std::size_t k = 0;
    ForEachSavedMember<Record>([&](const auto& row) {
      Read(layout.Get(n, k++), [&] { return at() + "." + std::string(row.name); }, out.*row.member);
    });
  }

  // The list's items; charges the list and, per item, its place in the record and in the graph.
  std::span<const Value> Items(Value v, std::string_view name, std::string_view itemType, std::size_t itemSize) {
    std::span<const Value> items;
    const std::string error = GenericList::Items(g_, v, itemType, items);
    if (!error.empty()) Fail(std::string(name) + " " + error);
    Charge(kListCost);
    if (items.size() > budget_ / (itemSize + sizeof(Value))) Fail("the record would take more memory than its stream justifies");
    Charge(items.size() * (itemSize + sizeof(Value)));
    return items;
  }

  const Node& Element(Value v, std::string_view list, std::size_t i, std::string_view type) {
    const Node* n = g_.Get(v, NodeKind::Class);
    if (!n || n->info->name != type) Fail(At(list, i) + " is " + Describe(g_, v) + ", expected " + WithArticle(type));
    return *n;
  }

  template <class Item>
  SaveList<Item> List(Value v, const std::string& name) {
    if (v.IsNull()) return nullptr;
    using Record = typename ListItem<Item>::Record;
    if constexpr (std::is_same_v<Item, std::string>) {
      const auto items = Items(v, name, kStringType, sizeof(std::string));
      auto list = std::make_shared<std::vector<std::string>>();
      list->reserve(items.size());
      for (std::size_t i = 0; i < items.size(); ++i) {
        list->emplace_back();
        Text(&items[i], [&] { return At(name, i); }, list->back());
      }
      return list;
    } else if constexpr (kIsShared<Item>) {
      const auto items = Items(v, name, SavedClass<Record>::kName, sizeof(Item));
      auto list = std::make_shared<std::vector<Item>>();
      list->reserve(items.size());
      // One object in the stream stays one shared object in memory.
      std::unordered_map<nrbf::NodeId, Item> seen;
      for (std::size_t i = 0; i < items.size(); ++i) {
        const Node& n = Element(items[i], name, i, SavedClass<Record>::kName);
        Charge(3 * 5);  // its reference in the written stream
        auto& object = seen[items[i].node()];
        if (!object) {
          Charge(SavedClass<Record>::kItemCharge);
          object = std::make_shared<Record>();
          Fields(n, [&] { return At(name, i); }, *object);
        }
        list->push_back(object);
      }
      return list;
    } else {
      const auto items = Items(v, name, SavedClass<Record>::kName, sizeof(Item));
      auto list = std::make_shared<std::vector<Item>>();
      list->reserve(items.size());
      for (std::size_t i = 0; i < items.size(); ++i) {
        const Node& n = Element(items[i], name, i, SavedClass<Record>::kName);
        Charge(SavedClass<Record>::kItemCharge);
        Item item = SavedClass<Record>::Blank();
        Fields(n, [&] { return At(name, i); }, item);
        list->push_back(std::move(item));
      }
      return list;
    }
  }

  const ObjectGraph& g_;
  std::size_t budget_;
  std::vector<bool> textSeen_;  // by node: texts already charged their node in the written graph
  std::tuple<Layout<WarnetObjectData>, Layout<QuestData>, Layout<SavedWallPaintData>> layouts_;
};

}  // namespace

void SaveCodec::ToGraph(const PlayerSaveData& d, ObjectGraph& g) {
  g.Clear();
  // One node per object, list, array and distinct text, reserved whole (a record holding one
  // text a million times needs one node for it).
  StringNodes text(g);
  NoteTexts(text, d);
  std::size_t nodes = 1 + text.size();
  ForEachSavedMember<PlayerSaveData>([&](const auto& row) { nodes += NodesOf(d.*row.member); });
  g.Reserve(nodes);
  GraphBuilder build(g, text);
  g.set_root(build.Object(d));
}

std::shared_ptr<PlayerSaveData> SaveCodec::FromGraph(const ObjectGraph& graph, std::size_t memoryBudget,
                                                     std::string& error) {
  try {
    return Mapper(graph, memoryBudget).Run();
  } catch (const MapFailure& f) {
    error = f.message;
    return nullptr;
  }
}

std::size_t SaveCodec::MemoryBudget(std::size_t streamBytes) {
  return MEMORY_PER_STREAM_BYTE * streamBytes + MEMORY_FLOOR;
}

namespace {

bool Finite(float f) { return std::isfinite(f); }

std::string Number(float f) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(f));
  return b;
}

// What is wrong with a value that no rule of the game may hold wherever it is saved, or "": a
// float that is not a number, a language outside the enumeration, a position or a rotation that
// is not one. The name is only put together for an error.
template <class T, class Name>
std::string Unsound(const T& v, const Name& name) {
  if constexpr (std::is_same_v<T, float>) {
    if (!Finite(v)) return name() + " holds " + Number(v) + ", which is not a number";
  } else if constexpr (std::is_same_v<T, Language>) {
    if (v != Language::English && v != Language::Indonesia)
      return name() + " holds " + std::to_string(static_cast<std::int32_t>(v)) + ", which is no language";
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z))
      return name() + " is (" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "), not a place";
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z) || !Finite(v.w)) return name() + " holds a value that is not a number";
    // A rotation is a unit quaternion; saved ones are within rounding of it.
    const double len2 = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                        static_cast<double>(v.z) * v.z + static_cast<double>(v.w) * v.w;
    if (!(len2 > 0.81 && len2 < 1.21)) return name() + " is not a rotation (its length is not 1)";
  }
  return {};
}

// The first unsound member of the records in a list, or "".
template <class Item>
std::string UnsoundItems(const SaveList<Item>& list, std::string_view listName) {
  using Record = typename ListItem<Item>::Record;
  if constexpr (HasSavedMembers<Record>) {
    if (!list) return {};
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Record* item;
      if constexpr (kIsShared<Item>) {
        item = (*list)[i].get();
      } else {
        item = &(*list)[i];
      }
      if (!item) continue;
      std::string wrong;
      ForEachSavedMember<Record>([&](const auto& row) {
        if (wrong.empty())
          wrong = Unsound(item->*row.member, [&] {
            return std::string(listName) + "[" + std::to_string(i) + "]." + std::string(row.name);
          });
      });
      if (!wrong.empty()) return wrong;
    }
  }
  return {};
}

}  // namespace

std::string SaveCodec::CheckValues(const PlayerSaveData& d) {
  // Each is a value the game itself never writes, and one that would misbehave if played: NaN
  // money refuses every purchase, a NaN position or rotation poisons the physics, a clock time
  // outside the day or a language outside the enumeration indexes past its tables. The checks
  // of a kind of value hold for every member of that kind; the ranges are the members' own.
  std::string wrong;
  const auto each = [&](auto check) {
    ForEachSavedMember<PlayerSaveData>([&](const auto& row) {
      if (wrong.empty()) wrong = check(row);
    });
    return !wrong.empty();
  };
  const auto named = [](const auto& row) { return [&row] { return std::string(row.name); }; };
  if (each([&](const auto& row) {
        const auto& v = d.*row.member;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return Unsound(v, named(row));
        return std::string();
      }))
    return wrong;
  if (d.CameraSensitivity < 0) return "CameraSensitivity holds " + Number(d.CameraSensitivity) + ", below zero";
  if (d.CurrentTime < 0 || d.CurrentTime > 24)
    return "CurrentTime holds " + Number(d.CurrentTime) + ", which is no time of day (0 to 24)";
  if (each([&](const auto& row) {
        const auto& v = d.*row.member;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Language>) return Unsound(v, named(row));
        return std::string();
      }))
    return wrong;
  if (each([&](const auto& row) {
        const auto& v = d.*row.member;
        if constexpr (IsSaveList<std::decay_t<decltype(v)>>::value) return UnsoundItems(v, row.name);
        return std::string();
      }))
    return wrong;
  if (d.QuestDatas) {
    for (std::size_t i = 0; i < d.QuestDatas->size(); ++i) {
      const auto& q = (*d.QuestDatas)[i];
      // -1 is "not started"; progress only ever counts up from there.
      if (q && q->CurrentProgress < -1)
        return "QuestDatas[" + std::to_string(i) + "].CurrentProgress holds " + std::to_string(q->CurrentProgress) +
               ", below -1";
    }
  }
  return {};
}

std::string SaveCodec::Encode(const PlayerSaveData& data, std::vector<std::uint8_t>& out) {
  // Never write what would not load again: the file on disk stays the last good one.
  if (std::string wrong = CheckValues(data); !wrong.empty()) return "the record is not sound: " + wrong;
  ObjectGraph graph;
  ToGraph(data, graph);
  return nrbf::Writer::Write(graph, out);
}

std::vector<std::uint8_t> SaveCodec::Encode(const PlayerSaveData& data) {
  std::vector<std::uint8_t> out;
  if (!Encode(data, out).empty()) out.clear();
  return out;
}

std::shared_ptr<PlayerSaveData> SaveCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  ObjectGraph graph;
  nrbf::ReadOptions options;
  options.acceptClass = &SaveCodec::AcceptsClass;
  error = nrbf::Reader::Read(bytes, graph, options);
  if (!error.empty()) return nullptr;
  return FromGraph(graph, MemoryBudget(bytes.size()), error);
}

bool SaveCodec::AcceptsClass(const ClassInfo& info) {
  const std::string& n = info.name;
  const auto listOf = [&](std::string_view item) { return GenericList::IsListOf(n, item); };
  return n == PLAYER_SAVE_DATA || n == WARNET_OBJECT_DATA || n == QUEST_DATA || n == SAVED_WALL_PAINT_DATA ||
         n == VectorSerializationSurrogate::TYPE_NAME || n == RotationSerializationSurrogate::TYPE_NAME ||
         listOf(WARNET_OBJECT_DATA) || listOf(QUEST_DATA) || listOf(kStringType) || listOf(SAVED_WALL_PAINT_DATA);
}

}  // namespace nk
