// Mapping between PlayerSaveData and the object graph of its stream.
#include "persistence/save_codec.h"

#include <array>
#include <cmath>
#include <cstdio>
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

std::shared_ptr<const ClassInfo> MakeClass(std::string_view name,
                                           std::vector<std::pair<std::string, MemberType>> members) {
  auto info = std::make_shared<ClassInfo>();
  info->name = name;
  info->library = SaveCodec::LIBRARY;
  for (auto& [memberName, type] : members) {
    info->memberNames.push_back(std::move(memberName));
    info->memberTypes.push_back(std::move(type));
  }
  return info;
}

// Class layouts and list type names, built once.
struct SaveTypes {
  std::string warnetList = GenericList::TypeName(Qualified(SaveCodec::WARNET_OBJECT_DATA));
  std::string questList = GenericList::TypeName(Qualified(SaveCodec::QUEST_DATA));
  std::string stringList = GenericList::TypeName(GenericList::STRING_ITEM);
  std::string paintList = GenericList::TypeName(Qualified(SaveCodec::SAVED_WALL_PAINT_DATA));
  std::shared_ptr<const ClassInfo> player;
  std::shared_ptr<const ClassInfo> warnet;
  std::shared_ptr<const ClassInfo> quest;
  std::shared_ptr<const ClassInfo> paint;

  SaveTypes() {
    const auto boolean = MemberType::OfPrimitive(PrimitiveType::Boolean);
    const auto single = MemberType::OfPrimitive(PrimitiveType::Single);
    const auto strings = MemberType::OfSystemClass(stringList);
    player = MakeClass(SaveCodec::PLAYER_SAVE_DATA,
                       {{"WarnetObjects", MemberType::OfSystemClass(warnetList)},
                        {"QuestDatas", MemberType::OfSystemClass(questList)},
                        {"ListSkills", strings},
                        {"ListPosters", strings},
                        {"FinishEnding1", boolean},
                        {"Money", single},
                        {"IsWarnetRivalDestroyed", boolean},
                        {"SatpamDuration", single},
                        {"TukangListrikDuration", single},
                        {"IsBGMOn", boolean},
                        {"IsSFXOn", boolean},
                        {"IsPotatoOn", boolean},
                        {"CameraSensitivity", single},
                        {"LanguageUsed", MemberType::OfPrimitive(PrimitiveType::Int32)},
                        {"ListUpdates", strings},
                        {"ListPaintCans", strings},
                        {"ListSavedWallPaintData", MemberType::OfSystemClass(paintList)},
                        {"IsPoliceCaught", boolean},
                        {"IsInJail", boolean},
                        {"CurrentTime", single}});
    warnet = MakeClass(SaveCodec::WARNET_OBJECT_DATA, {{"ObjectID", MemberType::OfString()},
                                                       {"ObjectPos", VectorSerializationSurrogate::Type()},
                                                       {"ObjectRot", RotationSerializationSurrogate::Type()}});
    quest = MakeClass(SaveCodec::QUEST_DATA, {{"QuestID", MemberType::OfString()},
                                              {"CurrentProgress", MemberType::OfPrimitive(PrimitiveType::Int32)},
                                              {"isClaimed", boolean}});
    paint = MakeClass(SaveCodec::SAVED_WALL_PAINT_DATA,
                      {{"wallID", MemberType::OfString()}, {"appliedPaintID", MemberType::OfString()}});
  }
};

const SaveTypes& Types() {
  static const SaveTypes types;
  return types;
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

Value StringList(ObjectGraph& g, StringNodes& text, const SaveList<std::string>& list) {
  if (!list) return Value::Null();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const std::string& s : *list) items.push_back(text(s));
  return Value::Ref(GenericList::Add(g, GenericList::STRING_ITEM, MemberType::OfString(), std::move(items)));
}

Value WarnetList(ObjectGraph& g, StringNodes& text, const SaveList<WarnetObjectData>& list) {
  if (!list) return Value::Null();
  const SaveTypes& t = Types();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const WarnetObjectData& o : *list) {
    const Value id = text(o.ObjectID);
    const Value pos = VectorSerializationSurrogate::GetObjectData(o.ObjectPos, g);
    const Value rot = RotationSerializationSurrogate::GetObjectData(o.ObjectRot, g);
    items.push_back(Value::Ref(g.AddClass(t.warnet, {id, pos, rot})));
  }
  return Value::Ref(GenericList::Add(g, Qualified(SaveCodec::WARNET_OBJECT_DATA),
                                     GameClass(SaveCodec::WARNET_OBJECT_DATA), std::move(items)));
}

Value QuestDataList(ObjectGraph& g, StringNodes& text, const QuestList& list) {
  if (!list) return Value::Null();
  const SaveTypes& t = Types();
  // A quest object held twice in the list stays one object in the stream.
  std::unordered_map<const QuestData*, nrbf::NodeId> seen;
  std::vector<Value> items;
  items.reserve(list->size());
  for (const auto& q : *list) {
    if (!q) {
      items.push_back(Value::Null());
      continue;
    }
    auto [it, fresh] = seen.try_emplace(q.get(), 0);
    if (fresh) {
      it->second = g.AddClass(t.quest, {text(q->QuestID), Value::Int32(q->CurrentProgress),
                                        Value::Bool(q->isClaimed)});
    }
    items.push_back(Value::Ref(it->second));
  }
  return Value::Ref(GenericList::Add(g, Qualified(SaveCodec::QUEST_DATA), GameClass(SaveCodec::QUEST_DATA),
                                     std::move(items)));
}

Value PaintList(ObjectGraph& g, StringNodes& text, const SaveList<SavedWallPaintData>& list) {
  if (!list) return Value::Null();
  const SaveTypes& t = Types();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const SavedWallPaintData& p : *list) {
    items.push_back(Value::Ref(
        g.AddClass(t.paint, {text(p.wallID), text(p.appliedPaintID)})));
  }
  return Value::Ref(GenericList::Add(g, Qualified(SaveCodec::SAVED_WALL_PAINT_DATA),
                                     GameClass(SaveCodec::SAVED_WALL_PAINT_DATA), std::move(items)));
}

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

// Member indices of one class layout, found once for every object that shares it.
template <std::size_t N>
class Layout {
 public:
  explicit Layout(std::array<std::string_view, N> names) : names_(names) {}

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
  std::array<std::string_view, N> names_;
  const ClassInfo* info_ = nullptr;
  std::array<int, N> index_{};
};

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
    const auto member = [&](std::string_view name) { return g_.Member(g_.root(), name); };

    if (const Value* v = member("WarnetObjects")) rec->WarnetObjects = WarnetObjects(*v);
    if (const Value* v = member("QuestDatas")) rec->QuestDatas = QuestDatas(*v);
    if (const Value* v = member("ListSkills")) rec->ListSkills = Strings(*v, "ListSkills");
    if (const Value* v = member("ListPosters")) rec->ListPosters = Strings(*v, "ListPosters");
    Bool(member("FinishEnding1"), "FinishEnding1", rec->FinishEnding1);
    Single(member("Money"), "Money", rec->Money);
    Bool(member("IsWarnetRivalDestroyed"), "IsWarnetRivalDestroyed", rec->IsWarnetRivalDestroyed);
    Single(member("SatpamDuration"), "SatpamDuration", rec->SatpamDuration);
    Single(member("TukangListrikDuration"), "TukangListrikDuration", rec->TukangListrikDuration);
    Bool(member("IsBGMOn"), "IsBGMOn", rec->IsBGMOn);
    Bool(member("IsSFXOn"), "IsSFXOn", rec->IsSFXOn);
    Bool(member("IsPotatoOn"), "IsPotatoOn", rec->IsPotatoOn);
    Single(member("CameraSensitivity"), "CameraSensitivity", rec->CameraSensitivity);
    if (const Value* v = member("LanguageUsed")) {
      if (!v->Is(PrimitiveType::Int32)) Fail("LanguageUsed is " + Describe(g_, *v) + ", expected an Int32");
      rec->LanguageUsed = static_cast<Language>(v->AsInt32());
    }
    if (const Value* v = member("ListUpdates")) rec->ListUpdates = Strings(*v, "ListUpdates");
    if (const Value* v = member("ListPaintCans")) rec->ListPaintCans = Strings(*v, "ListPaintCans");
    if (const Value* v = member("ListSavedWallPaintData")) rec->ListSavedWallPaintData = Paints(*v);
    Bool(member("IsPoliceCaught"), "IsPoliceCaught", rec->IsPoliceCaught);
    Bool(member("IsInJail"), "IsInJail", rec->IsInJail);
    Single(member("CurrentTime"), "CurrentTime", rec->CurrentTime);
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

  void Bool(const Value* v, std::string_view name, bool& out) {
    if (!v) return;
    if (!v->Is(PrimitiveType::Boolean)) Fail(std::string(name) + " is " + Describe(g_, *v) + ", expected a Boolean");
    out = v->AsBool();
  }

  void Single(const Value* v, std::string_view name, float& out) {
    if (!v) return;
    if (!v->Is(PrimitiveType::Single)) Fail(std::string(name) + " is " + Describe(g_, *v) + ", expected a Single");
    out = v->AsSingle();
  }

  template <class Name>
  void Int32(const Value* v, const Name& name, std::int32_t& out) {
    if (!v) return;
    if (!v->Is(PrimitiveType::Int32)) Fail(name() + " is " + Describe(g_, *v) + ", expected an Int32");
    out = v->AsInt32();
  }

  // A null string reads as empty: the game has no use for the difference. The name of what is
  // read is only put together for an error. Every text is a copy of its own in the record; in
  // the graph that writes the record back, each text of the stream is one node.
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

  SaveList<std::string> Strings(Value v, std::string_view name) {
    if (v.IsNull()) return nullptr;
    const auto items = Items(v, name, kStringType, sizeof(std::string));
    auto list = std::make_shared<std::vector<std::string>>();
    list->reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      list->emplace_back();
      Text(&items[i], [&] { return At(name, i); }, list->back());
    }
    return list;
  }

  SaveList<WarnetObjectData> WarnetObjects(Value v) {
    if (v.IsNull()) return nullptr;
    constexpr std::string_view kName = "WarnetObjects";
    const auto items = Items(v, kName, SaveCodec::WARNET_OBJECT_DATA, sizeof(WarnetObjectData));
    auto list = std::make_shared<std::vector<WarnetObjectData>>();
    list->reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Node& n = Element(items[i], kName, i, SaveCodec::WARNET_OBJECT_DATA);
      // Written back: the object, its position and its rotation, each a node of its own.
      Charge(GraphObject(3, 9) + GraphObject(3, 21) + GraphObject(4, 25));
      warnet_.Bind(n.info.get());
      std::string id;
      glm::vec3 pos(0.0f);
      glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
      Text(warnet_.Get(n, 0), [&] { return At(kName, i) + ".ObjectID"; }, id);
      if (const Value* p = warnet_.Get(n, 1)) {
        const std::string error = VectorSerializationSurrogate::SetObjectData(g_, *p, pos);
        if (!error.empty()) Fail(At(kName, i) + ".ObjectPos " + error);
      }
      if (const Value* r = warnet_.Get(n, 2)) {
        const std::string error = RotationSerializationSurrogate::SetObjectData(g_, *r, rot);
        if (!error.empty()) Fail(At(kName, i) + ".ObjectRot " + error);
      }
      list->emplace_back(std::move(id), pos, rot);
    }
    return list;
  }

  QuestList QuestDatas(Value v) {
    if (v.IsNull()) return nullptr;
    constexpr std::string_view kName = "QuestDatas";
    const auto items = Items(v, kName, SaveCodec::QUEST_DATA, sizeof(std::shared_ptr<QuestData>));
    auto list = std::make_shared<std::vector<std::shared_ptr<QuestData>>>();
    list->reserve(items.size());
    // One quest object in the stream stays one shared object in memory.
    std::unordered_map<nrbf::NodeId, std::shared_ptr<QuestData>> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Node& n = Element(items[i], kName, i, SaveCodec::QUEST_DATA);
      Charge(3 * 5);  // its reference in the written stream
      auto& quest = seen[items[i].node()];
      if (!quest) {
        // The shared object (with its control block), its entry here, and its node when written.
        Charge(HeapBlock(sizeof(QuestData) + 16) + HeapBlock(48) + GraphObject(3, 14));
        quest = std::make_shared<QuestData>();
        quest_.Bind(n.info.get());
        Text(quest_.Get(n, 0), [&] { return At(kName, i) + ".QuestID"; }, quest->QuestID);
        Int32(quest_.Get(n, 1), [&] { return At(kName, i) + ".CurrentProgress"; }, quest->CurrentProgress);
        const Value* claimed = quest_.Get(n, 2);
        if (claimed && !claimed->Is(PrimitiveType::Boolean))
          Fail(At(kName, i) + ".isClaimed is " + Describe(g_, *claimed) + ", expected a Boolean");
        if (claimed) quest->isClaimed = claimed->AsBool();
      }
      list->push_back(quest);
    }
    return list;
  }

  SaveList<SavedWallPaintData> Paints(Value v) {
    if (v.IsNull()) return nullptr;
    constexpr std::string_view kName = "ListSavedWallPaintData";
    const auto items = Items(v, kName, SaveCodec::SAVED_WALL_PAINT_DATA, sizeof(SavedWallPaintData));
    auto list = std::make_shared<std::vector<SavedWallPaintData>>();
    list->reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Node& n = Element(items[i], kName, i, SaveCodec::SAVED_WALL_PAINT_DATA);
      Charge(GraphObject(2, 9));
      paint_.Bind(n.info.get());
      std::string wall, paint;
      Text(paint_.Get(n, 0), [&] { return At(kName, i) + ".wallID"; }, wall);
      Text(paint_.Get(n, 1), [&] { return At(kName, i) + ".appliedPaintID"; }, paint);
      list->emplace_back(std::move(wall), std::move(paint));
    }
    return list;
  }

  const ObjectGraph& g_;
  std::size_t budget_;
  std::vector<bool> textSeen_;  // by node: texts already charged their node in the written graph
  Layout<3> warnet_{{"ObjectID", "ObjectPos", "ObjectRot"}};
  Layout<3> quest_{{"QuestID", "CurrentProgress", "isClaimed"}};
  Layout<2> paint_{{"wallID", "appliedPaintID"}};
};

}  // namespace

void SaveCodec::ToGraph(const PlayerSaveData& d, ObjectGraph& g) {
  g.Clear();
  // One node per object, list, array and distinct text, reserved whole (a record holding one
  // text a million times needs one node for it).
  StringNodes text(g);
  const auto note = [&](const auto& list, auto texts) {
    if (list)
      for (const auto& item : *list) texts(item);
  };
  note(d.WarnetObjects, [&](const WarnetObjectData& o) { text.Note(o.ObjectID); });
  note(d.QuestDatas, [&](const std::shared_ptr<QuestData>& q) {
    if (q) text.Note(q->QuestID);
  });
  for (const auto* list : {&d.ListSkills, &d.ListPosters, &d.ListUpdates, &d.ListPaintCans})
    note(*list, [&](const std::string& s) { text.Note(s); });
  note(d.ListSavedWallPaintData, [&](const SavedWallPaintData& p) {
    text.Note(p.wallID);
    text.Note(p.appliedPaintID);
  });
  const auto count = [](const auto& list, std::size_t each) { return list ? 2 + list->size() * each : 0; };
  g.Reserve(1 + text.size() + count(d.WarnetObjects, 3) + count(d.QuestDatas, 1) + count(d.ListSkills, 0) +
            count(d.ListPosters, 0) + count(d.ListUpdates, 0) + count(d.ListPaintCans, 0) +
            count(d.ListSavedWallPaintData, 1));
  const SaveTypes& t = Types();
  std::vector<Value> v;
  v.reserve(t.player->memberNames.size());
  v.push_back(WarnetList(g, text, d.WarnetObjects));
  v.push_back(QuestDataList(g, text, d.QuestDatas));
  v.push_back(StringList(g, text, d.ListSkills));
  v.push_back(StringList(g, text, d.ListPosters));
  v.push_back(Value::Bool(d.FinishEnding1));
  v.push_back(Value::Single(d.Money));
  v.push_back(Value::Bool(d.IsWarnetRivalDestroyed));
  v.push_back(Value::Single(d.SatpamDuration));
  v.push_back(Value::Single(d.TukangListrikDuration));
  v.push_back(Value::Bool(d.IsBGMOn));
  v.push_back(Value::Bool(d.IsSFXOn));
  v.push_back(Value::Bool(d.IsPotatoOn));
  v.push_back(Value::Single(d.CameraSensitivity));
  v.push_back(Value::Int32(static_cast<std::int32_t>(d.LanguageUsed)));
  v.push_back(StringList(g, text, d.ListUpdates));
  v.push_back(StringList(g, text, d.ListPaintCans));
  v.push_back(PaintList(g, text, d.ListSavedWallPaintData));
  v.push_back(Value::Bool(d.IsPoliceCaught));
  v.push_back(Value::Bool(d.IsInJail));
  v.push_back(Value::Single(d.CurrentTime));
  g.set_root(g.AddClass(t.player, std::move(v)));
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

}  // namespace

std::string SaveCodec::CheckValues(const PlayerSaveData& d) {
  // Each is a value the game itself never writes, and one that would misbehave if played: NaN
  // money refuses every purchase, a NaN position or rotation poisons the physics, a clock time
  // outside the day or a language outside the enumeration indexes past its tables.
  const auto finite = [](float f, const char* name) {
    return Finite(f) ? std::string() : std::string(name) + " holds " + Number(f) + ", which is not a number";
  };
  for (const auto& [value, name] : {std::pair{d.Money, "Money"}, std::pair{d.SatpamDuration, "SatpamDuration"},
                                    std::pair{d.TukangListrikDuration, "TukangListrikDuration"},
                                    std::pair{d.CameraSensitivity, "CameraSensitivity"},
                                    std::pair{d.CurrentTime, "CurrentTime"}})
    if (std::string wrong = finite(value, name); !wrong.empty()) return wrong;
  if (d.CameraSensitivity < 0) return "CameraSensitivity holds " + Number(d.CameraSensitivity) + ", below zero";
  if (d.CurrentTime < 0 || d.CurrentTime > 24)
    return "CurrentTime holds " + Number(d.CurrentTime) + ", which is no time of day (0 to 24)";
  if (d.LanguageUsed != Language::English && d.LanguageUsed != Language::Indonesia)
    return "LanguageUsed holds " + std::to_string(static_cast<std::int32_t>(d.LanguageUsed)) + ", which is no language";
  if (d.WarnetObjects) {
    for (std::size_t i = 0; i < d.WarnetObjects->size(); ++i) {
      const WarnetObjectData& o = (*d.WarnetObjects)[i];
      const std::string at = "WarnetObjects[" + std::to_string(i) + "]";
      const glm::vec3& p = o.ObjectPos;
      if (!Finite(p.x) || !Finite(p.y) || !Finite(p.z))
        return at + ".ObjectPos is (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "), not a place";
      const glm::quat& q = o.ObjectRot;
      if (!Finite(q.x) || !Finite(q.y) || !Finite(q.z) || !Finite(q.w))
        return at + ".ObjectRot holds a value that is not a number";
      // A rotation is a unit quaternion; saved ones are within rounding of it.
      const double len2 = static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                          static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w;
      if (!(len2 > 0.81 && len2 < 1.21)) return at + ".ObjectRot is not a rotation (its length is not 1)";
    }
  }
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
