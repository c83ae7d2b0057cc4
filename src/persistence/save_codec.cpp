// Mapping between PlayerSaveData and the object graph of its stream.
#include "persistence/save_codec.h"

#include <array>
#include <unordered_map>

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

Value StringList(ObjectGraph& g, const SaveList<std::string>& list) {
  if (!list) return Value::Null();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const std::string& s : *list) items.push_back(Value::Ref(g.AddString(s)));
  return Value::Ref(GenericList::Add(g, GenericList::STRING_ITEM, MemberType::OfString(), std::move(items)));
}

Value WarnetList(ObjectGraph& g, const SaveList<WarnetObjectData>& list) {
  if (!list) return Value::Null();
  const SaveTypes& t = Types();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const WarnetObjectData& o : *list) {
    const Value id = Value::Ref(g.AddString(o.ObjectID));
    const Value pos = VectorSerializationSurrogate::GetObjectData(o.ObjectPos, g);
    const Value rot = RotationSerializationSurrogate::GetObjectData(o.ObjectRot, g);
    items.push_back(Value::Ref(g.AddClass(t.warnet, {id, pos, rot})));
  }
  return Value::Ref(GenericList::Add(g, Qualified(SaveCodec::WARNET_OBJECT_DATA),
                                     GameClass(SaveCodec::WARNET_OBJECT_DATA), std::move(items)));
}

Value QuestDataList(ObjectGraph& g, const QuestList& list) {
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
      it->second = g.AddClass(t.quest, {Value::Ref(g.AddString(q->QuestID)), Value::Int32(q->CurrentProgress),
                                        Value::Bool(q->isClaimed)});
    }
    items.push_back(Value::Ref(it->second));
  }
  return Value::Ref(GenericList::Add(g, Qualified(SaveCodec::QUEST_DATA), GameClass(SaveCodec::QUEST_DATA),
                                     std::move(items)));
}

Value PaintList(ObjectGraph& g, const SaveList<SavedWallPaintData>& list) {
  if (!list) return Value::Null();
  const SaveTypes& t = Types();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const SavedWallPaintData& p : *list) {
    items.push_back(Value::Ref(
        g.AddClass(t.paint, {Value::Ref(g.AddString(p.wallID)), Value::Ref(g.AddString(p.appliedPaintID))})));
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

class Mapper {
 public:
  Mapper(const ObjectGraph& g, std::size_t budget) : g_(g), budget_(budget) {}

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
      const std::int32_t lang = v->AsInt32();
      // Texts are indexed by the language: a value outside the enumeration is damage.
      if (lang != static_cast<std::int32_t>(Language::English) && lang != static_cast<std::int32_t>(Language::Indonesia))
        Fail("LanguageUsed holds " + std::to_string(lang) + ", which is no language");
      rec->LanguageUsed = static_cast<Language>(lang);
    }
    if (const Value* v = member("ListUpdates")) rec->ListUpdates = Strings(*v, "ListUpdates");
    if (const Value* v = member("ListPaintCans")) rec->ListPaintCans = Strings(*v, "ListPaintCans");
    if (const Value* v = member("ListSavedWallPaintData")) rec->ListSavedWallPaintData = Paints(*v);
    Bool(member("IsPoliceCaught"), "IsPoliceCaught", rec->IsPoliceCaught);
    Bool(member("IsInJail"), "IsInJail", rec->IsInJail);
    Single(member("CurrentTime"), "CurrentTime", rec->CurrentTime);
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
  // read is only put together for an error.
  template <class Name>
  void Text(const Value* v, const Name& name, std::string& out) {
    if (!v || v->IsNull()) return;
    const Node* s = g_.Get(*v, NodeKind::String);
    if (!s) Fail(name() + " is " + Describe(g_, *v) + ", expected a string");
    Charge(s->text.size());
    out = s->text;
  }

  std::span<const Value> Items(Value v, std::string_view name, std::string_view itemType, std::size_t itemSize) {
    std::span<const Value> items;
    const std::string error = GenericList::Items(g_, v, itemType, items);
    if (!error.empty()) Fail(std::string(name) + " " + error);
    Charge(items.size() * itemSize);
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
      auto& quest = seen[items[i].node()];
      if (!quest) {
        Charge(sizeof(QuestData));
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
  Layout<3> warnet_{{"ObjectID", "ObjectPos", "ObjectRot"}};
  Layout<3> quest_{{"QuestID", "CurrentProgress", "isClaimed"}};
  Layout<2> paint_{{"wallID", "appliedPaintID"}};
};

}  // namespace

void SaveCodec::ToGraph(const PlayerSaveData& d, ObjectGraph& g) {
  g.Clear();
  // One node per object, string, list and array: reserved whole so nodes never move.
  const auto count = [](const auto& list, std::size_t each) { return list ? 2 + list->size() * each : 0; };
  g.Reserve(1 + count(d.WarnetObjects, 4) + count(d.QuestDatas, 2) + count(d.ListSkills, 1) +
            count(d.ListPosters, 1) + count(d.ListUpdates, 1) + count(d.ListPaintCans, 1) +
            count(d.ListSavedWallPaintData, 3));
  const SaveTypes& t = Types();
  std::vector<Value> v;
  v.reserve(t.player->memberNames.size());
  v.push_back(WarnetList(g, d.WarnetObjects));
  v.push_back(QuestDataList(g, d.QuestDatas));
  v.push_back(StringList(g, d.ListSkills));
  v.push_back(StringList(g, d.ListPosters));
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
  v.push_back(StringList(g, d.ListUpdates));
  v.push_back(StringList(g, d.ListPaintCans));
  v.push_back(PaintList(g, d.ListSavedWallPaintData));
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

std::string SaveCodec::Encode(const PlayerSaveData& data, std::vector<std::uint8_t>& out) {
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
  // Far more than any real save needs, yet a few bytes naming one object many times stay cheap.
  const std::size_t budget = 64 * bytes.size() + (std::size_t{1} << 20);
  return FromGraph(graph, budget, error);
}

bool SaveCodec::AcceptsClass(const ClassInfo& info) {
  const std::string& n = info.name;
  const auto listOf = [&](std::string_view item) { return GenericList::IsListOf(n, item); };
  return n == PLAYER_SAVE_DATA || n == WARNET_OBJECT_DATA || n == QUEST_DATA || n == SAVED_WALL_PAINT_DATA ||
         n == VectorSerializationSurrogate::TYPE_NAME || n == RotationSerializationSurrogate::TYPE_NAME ||
         listOf(WARNET_OBJECT_DATA) || listOf(QUEST_DATA) || listOf(kStringType) || listOf(SAVED_WALL_PAINT_DATA);
}

}  // namespace nk
