// The save file's layout checked apart from the codec's own member mapping: each member is found
// under its own name by the plain MS-NRBF reader, the default record's stream is written out here
// byte by byte, and saves of real games write back to exactly their own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "save_test_fixture.h"
#include "save_test_records.h"
#include "serialization/nrbf_test_util.h"

namespace nk {
namespace {

using nrbf::NodeKind;
using nrbf::ObjectGraph;
using nrbf::PrimitiveType;
using nrbf::Value;
using SaveFormatTest = test::SaveDirTest;

// ---- reading a stream without the codec ----

// The stream as the generic reader sees it: no save types accepted specially, no member mapping.
ObjectGraph PlainGraph(const std::vector<std::uint8_t>& bytes) {
  ObjectGraph g;
  const std::string error = nrbf::Reader::Read(bytes, g);
  EXPECT_EQ(error, "");
  return g;
}

std::string ShowValue(const ObjectGraph& g, const Value& v) {
  char bits[32];
  switch (v.kind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Primitive:
      std::snprintf(bits, sizeof bits, " 0x%llx", static_cast<unsigned long long>(v.bits()));
      return std::string(nrbf::PrimitiveName(v.primitive())) + bits;
    case Value::Kind::Node: break;
  }
  const nrbf::Node& n = g.node(v.node());
  return n.kind == NodeKind::String ? "\"" + n.text + "\"" : "an object";
}

// Why the named member of the class object v is not `expected` (a primitive or a text), or "".
std::string MemberIs(const ObjectGraph& g, const Value& v, std::string_view name, const Value& expected) {
  const nrbf::Node* object = g.Get(v, NodeKind::Class);
  if (!object) return "not a class object";
  const Value* m = g.Member(v.node(), name);
  if (!m) return std::string(object->info->name) + " has no member " + std::string(name);
  if (!(*m == expected)) return std::string(name) + " holds " + ShowValue(g, *m) + ", expected " + ShowValue(g, expected);
  return {};
}
std::string TextMemberIs(const ObjectGraph& g, const Value& v, std::string_view name, std::string_view expected) {
  const Value* m = v.IsNode() ? g.Member(v.node(), name) : nullptr;
  const nrbf::Node* s = m ? g.Get(*m, NodeKind::String) : nullptr;
  if (!s || s->text != expected) return std::string(name) + " is not the text \"" + std::string(expected) + "\"";
  return {};
}

// The items of a list member, through the platform's list layout (_items, _size) alone.
std::span<const Value> ListItems(const ObjectGraph& g, const Value& list, std::string& error) {
  std::span<const Value> items;
  error = nrbf::GenericList::Items(g, list, "", items);
  return items;
}

// What the member's value must look like in the stream; "" when it does.
using StreamCheck = std::function<std::string(const ObjectGraph&, const Value&)>;

StreamCheck HoldsTexts(std::vector<std::string> texts) {
  return [texts](const ObjectGraph& g, const Value& list) -> std::string {
    std::string error;
    const auto items = ListItems(g, list, error);
    if (!error.empty()) return error;
    if (items.size() != texts.size()) return std::to_string(items.size()) + " items";
    for (std::size_t i = 0; i < items.size(); ++i) {
      const nrbf::Node* s = g.Get(items[i], NodeKind::String);
      if (!s || s->text != texts[i]) return "item " + std::to_string(i) + " is " + ShowValue(g, items[i]);
    }
    return {};
  };
}

// A list of one class object whose members are checked by name.
StreamCheck HoldsOne(std::function<std::string(const ObjectGraph&, const Value&)> item) {
  return [item](const ObjectGraph& g, const Value& list) -> std::string {
    std::string error;
    const auto items = ListItems(g, list, error);
    if (!error.empty()) return error;
    if (items.size() != 1) return std::to_string(items.size()) + " items";
    return item(g, items[0]);
  };
}

// ---- the members ----

// Distinct components, so that a component written in another's place shows.
const glm::vec3 kPos(1.5f, -2.25f, 3.125f);
const glm::quat kRot(std::sqrt(0.65f), 0.1f, 0.3f, 0.5f);  // w, x, y, z: a unit quaternion

std::string PlacedObjectIs(const ObjectGraph& g, const Value& o) {
  std::string wrong = TextMemberIs(g, o, "ObjectID", "MejaPC");
  const Value* pos = o.IsNode() ? g.Member(o.node(), "ObjectPos") : nullptr;
  const Value* rot = o.IsNode() ? g.Member(o.node(), "ObjectRot") : nullptr;
  if (!pos || !rot) return wrong + " ObjectPos or ObjectRot missing";
  for (const auto& [name, f] : {std::pair{"x", kPos.x}, std::pair{"y", kPos.y}, std::pair{"z", kPos.z}})
    wrong += MemberIs(g, *pos, name, Value::Single(f));
  for (const auto& [name, f] : {std::pair{"x", kRot.x}, std::pair{"y", kRot.y}, std::pair{"z", kRot.z}, std::pair{"w", kRot.w}})
    wrong += MemberIs(g, *rot, name, Value::Single(f));
  return wrong;
}

std::string QuestIs(const ObjectGraph& g, const Value& q) {
  return TextMemberIs(g, q, "QuestID", "quest_a") + MemberIs(g, q, "CurrentProgress", Value::Int32(4)) +
         MemberIs(g, q, "isClaimed", Value::Bool(true));
}

std::string PaintedWallIs(const ObjectGraph& g, const Value& p) {
  return TextMemberIs(g, p, "wallID", "wall_1") + TextMemberIs(g, p, "appliedPaintID", "cat_2");
}

// One row per member of the record, written out here rather than taken from the codec: the
// record moved away from its default in that member alone, and what the stream must then hold
// under the member's name. A scalar gives its value (checked in the hand-made stream as well),
// a list a check of its contents.
struct MemberCase {
  const char* name;
  std::function<void(PlayerSaveData&)> set;
  Value scalar;
  StreamCheck check;
};

const std::vector<MemberCase>& MemberCases() {
  static const std::vector<MemberCase> cases = {
      {"WarnetObjects", [](PlayerSaveData& r) { r.WarnetObjects->emplace_back("MejaPC", kPos, kRot); }, {},
       HoldsOne(PlacedObjectIs)},
      {"QuestDatas",
       [](PlayerSaveData& r) {
         auto q = std::make_shared<QuestData>();
         q->QuestID = "quest_a";
         q->CurrentProgress = 4;
         q->isClaimed = true;
         r.QuestDatas->push_back(q);
       },
       {}, HoldsOne(QuestIs)},
      {"ListSkills", [](PlayerSaveData& r) { r.ListSkills->push_back("special1"); }, {}, HoldsTexts({"special1"})},
      {"ListPosters", [](PlayerSaveData& r) { r.ListPosters->push_back("poster_1"); }, {}, HoldsTexts({"poster_1"})},
      {"FinishEnding1", [](PlayerSaveData& r) { r.FinishEnding1 = true; }, Value::Bool(true), {}},
      {"Money", [](PlayerSaveData& r) { r.Money = 1234.5f; }, Value::Single(1234.5f), {}},
      {"IsWarnetRivalDestroyed", [](PlayerSaveData& r) { r.IsWarnetRivalDestroyed = true; }, Value::Bool(true), {}},
      {"SatpamDuration", [](PlayerSaveData& r) { r.SatpamDuration = 12.5f; }, Value::Single(12.5f), {}},
      {"TukangListrikDuration", [](PlayerSaveData& r) { r.TukangListrikDuration = 0.1f; }, Value::Single(0.1f), {}},
      {"IsBGMOn", [](PlayerSaveData& r) { r.IsBGMOn = false; }, Value::Bool(false), {}},
      {"IsSFXOn", [](PlayerSaveData& r) { r.IsSFXOn = false; }, Value::Bool(false), {}},
      {"IsPotatoOn", [](PlayerSaveData& r) { r.IsPotatoOn = true; }, Value::Bool(true), {}},
      {"CameraSensitivity", [](PlayerSaveData& r) { r.CameraSensitivity = 2.75f; }, Value::Single(2.75f), {}},
      {"LanguageUsed", [](PlayerSaveData& r) { r.LanguageUsed = Language::English; }, Value::Int32(0), {}},
      {"ListUpdates", [](PlayerSaveData& r) { r.ListUpdates->push_back("WarnetRival"); }, {}, HoldsTexts({"WarnetRival"})},
      {"ListPaintCans", [](PlayerSaveData& r) { r.ListPaintCans->push_back("cat_1"); }, {}, HoldsTexts({"cat_1"})},
      {"ListSavedWallPaintData", [](PlayerSaveData& r) { r.ListSavedWallPaintData->emplace_back("wall_1", "cat_2"); },
       {}, HoldsOne(PaintedWallIs)},
      {"IsPoliceCaught", [](PlayerSaveData& r) { r.IsPoliceCaught = true; }, Value::Bool(true), {}},
      {"IsInJail", [](PlayerSaveData& r) { r.IsInJail = true; }, Value::Bool(true), {}},
      {"CurrentTime", [](PlayerSaveData& r) { r.CurrentTime = 21.5f; }, Value::Single(21.5f), {}},
  };
  return cases;
}

// A bool has only two values, so no single record can tell two bools apart: each member gets a
// record of its own in which it alone differs from the default.
TEST_F(SaveFormatTest, EachMemberIsWrittenAndReadUnderItsOwnName) {
  const PlayerSaveData fresh;
  {
    // Every member the stream carries has its case here, in file order.
    const ObjectGraph g = PlainGraph(SaveCodec::Encode(fresh));
    ASSERT_TRUE(g.Contains(g.root()));
    std::vector<std::string> cased;
    for (const MemberCase& c : MemberCases()) cased.emplace_back(c.name);
    EXPECT_EQ(g.node(g.root()).info->memberNames, cased) << "a saved member needs its case in MemberCases";
  }
  for (const MemberCase& c : MemberCases()) {
    SCOPED_TRACE(c.name);
    PlayerSaveData r;
    c.set(r);
    // The test helper's diff must see the change, under this member's name.
    const std::string diff = test::DiffRecords(fresh, r);
    EXPECT_EQ(diff.substr(0, diff.find_first_of(":[.")), c.name) << diff;

    const std::vector<std::uint8_t> bytes = SaveCodec::Encode(r);
    const ObjectGraph g = PlainGraph(bytes);
    ASSERT_TRUE(g.Contains(g.root()));
    const Value* v = g.Member(g.root(), c.name);
    ASSERT_NE(v, nullptr) << "the stream has no member of this name";
    if (c.check) {
      EXPECT_EQ(c.check(g, *v), "");
    } else {
      EXPECT_EQ(ShowValue(g, *v), ShowValue(g, c.scalar));
    }
    // The stream holds the value under the right name, so reading it back to an equal record
    // means the decoder reads that name into that member.
    std::string error;
    const auto back = SaveCodec::Decode(bytes, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(test::DiffRecords(r, *back), "");
  }
}

// ---- the default record's stream, by hand ----

constexpr std::string_view kLibrary = "netkafe, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string ListOf(std::string_view qualifiedItem) {
  return "System.Collections.Generic.List`1[[" + std::string(qualifiedItem) + "]]";
}
std::string GameType(std::string_view name) { return std::string(name) + ", " + std::string(kLibrary); }

// The wire bytes of a primitive value: its bits, little-endian, in its size.
std::vector<std::uint8_t> Wire(const Value& v) {
  const std::size_t size = v.Is(PrimitiveType::Boolean) ? 1 : 4;  // Boolean, or Single and Int32
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(v.bits() >> (8 * i)));
  return out;
}

// The stream of a default record, with the scalar member `changed` holding `changedValue`
// instead, laid out from the MS-NRBF structure and the writer's documented order: object ids
// in the order met from the root (the library takes id 2), objects that are referred to written
// after the one referring to them, breadth first, and a layout met again as ClassWithId.
std::vector<std::uint8_t> HandMadeDefaultStream(std::string_view changed = {}, const Value& changedValue = {}) {
  const std::string warnetList = ListOf(GameType("WarnetObjectData"));
  const std::string questList = ListOf(GameType("QuestData"));
  const std::string stringList =
      ListOf("System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
  const std::string paintList = ListOf(GameType("SavedWallPaintData"));
  constexpr std::uint8_t kPrimitive = 0, kSystemClass = 3, kClass = 4, kStringArray = 6;
  constexpr std::uint8_t kBoolean = 1, kInt32 = 8, kSingle = 11;

  // The record's members in file order: the type a member declares, and its default value (a
  // primitive, or the id of the list it refers to).
  struct Member {
    const char* name;
    std::uint8_t binaryType;
    std::uint8_t primitive;  // kPrimitive members
    const std::string* listType;  // kSystemClass members
    Value value;
    std::int32_t listId;
  };
  const Member members[] = {
      {"WarnetObjects", kSystemClass, 0, &warnetList, {}, 3},
      {"QuestDatas", kSystemClass, 0, &questList, {}, 4},
      {"ListSkills", kSystemClass, 0, &stringList, {}, 5},
      {"ListPosters", kSystemClass, 0, &stringList, {}, 6},
      {"FinishEnding1", kPrimitive, kBoolean, nullptr, Value::Bool(false), 0},
      {"Money", kPrimitive, kSingle, nullptr, Value::Single(0.0f), 0},
      {"IsWarnetRivalDestroyed", kPrimitive, kBoolean, nullptr, Value::Bool(false), 0},
      {"SatpamDuration", kPrimitive, kSingle, nullptr, Value::Single(300.0f), 0},
      {"TukangListrikDuration", kPrimitive, kSingle, nullptr, Value::Single(600.0f), 0},
      {"IsBGMOn", kPrimitive, kBoolean, nullptr, Value::Bool(true), 0},
      {"IsSFXOn", kPrimitive, kBoolean, nullptr, Value::Bool(true), 0},
      {"IsPotatoOn", kPrimitive, kBoolean, nullptr, Value::Bool(false), 0},
      {"CameraSensitivity", kPrimitive, kSingle, nullptr, Value::Single(1.0f), 0},
      {"LanguageUsed", kPrimitive, kInt32, nullptr, Value::Int32(1), 0},
      {"ListUpdates", kSystemClass, 0, &stringList, {}, 7},
      {"ListPaintCans", kSystemClass, 0, &stringList, {}, 8},
      {"ListSavedWallPaintData", kSystemClass, 0, &paintList, {}, 9},
      {"IsPoliceCaught", kPrimitive, kBoolean, nullptr, Value::Bool(false), 0},
      {"IsInJail", kPrimitive, kBoolean, nullptr, Value::Bool(false), 0},
      {"CurrentTime", kPrimitive, kSingle, nullptr, Value::Single(9.0f), 0},
  };

  test::Bytes b;
  b.Header(1).Library(2, kLibrary);
  // ClassWithMembersAndTypes: object 1, name, member count, names, binary types, additional
  // infos (a primitive's type, a system class's name), library id.
  b.U8(5).I32(1).Str("PlayerSaveData").I32(static_cast<std::int32_t>(std::size(members)));
  for (const Member& m : members) b.Str(m.name);
  for (const Member& m : members) b.U8(m.binaryType);
  for (const Member& m : members) {
    if (m.binaryType == kPrimitive) b.U8(m.primitive);
    else b.Str(*m.listType);
  }
  b.I32(2);
  // Values: primitives untyped, lists as MemberReference to their ids.
  for (const Member& m : members) {
    if (m.binaryType != kPrimitive) {
      b.U8(9).I32(m.listId);
      continue;
    }
    for (std::uint8_t byte : Wire(m.name == changed ? changedValue : m.value)) b.U8(byte);
  }
  // The seven lists (objects 3 to 9), each _items, _size 0, _version 0; their item arrays are
  // objects 10 to 16. A list of game records declares _items as an array class of the library.
  const auto listWithTypes = [&](std::int32_t id, const std::string& type, const char* arrayClass, std::int32_t items) {
    b.U8(4).I32(id).Str(type).I32(3).Str("_items").Str("_size").Str("_version");
    if (arrayClass) {
      b.U8s({kClass, kPrimitive, kPrimitive}).Str(arrayClass).I32(2);
    } else {
      b.U8s({kStringArray, kPrimitive, kPrimitive});
    }
    b.U8s({kInt32, kInt32}).U8(9).I32(items).I32(0).I32(0);
  };
  listWithTypes(3, warnetList, "WarnetObjectData[]", 10);
  listWithTypes(4, questList, "QuestData[]", 11);
  listWithTypes(5, stringList, nullptr, 12);
  for (std::int32_t id : {6, 7, 8}) b.U8(1).I32(id).I32(5).U8(9).I32(id + 7).I32(0).I32(0);  // ClassWithId of 5
  listWithTypes(9, paintList, "SavedWallPaintData[]", 16);
  // Empty arrays: BinaryArray (single, rank 1, length 0) of a class of the library, or
  // ArraySingleString.
  const auto classArray = [&](std::int32_t id, const char* itemClass) {
    b.U8(7).I32(id).U8(0).I32(1).I32(0).U8(kClass).Str(itemClass).I32(2);
  };
  classArray(10, "WarnetObjectData");
  classArray(11, "QuestData");
  for (std::int32_t id : {12, 13, 14, 15}) b.U8(17).I32(id).I32(0);
  classArray(16, "SavedWallPaintData");
  b.End();
  return b.data;
}

// Golden bytes that do not come from the encoder under test: the default record, and the default
// record with each scalar member changed alone (which tells swapped members apart).
TEST_F(SaveFormatTest, StreamsMadeByHandMatchTheEncoderAndReadBack) {
  struct Case {
    const char* name;
    std::function<void(PlayerSaveData&)> set;
    Value value;
  };
  std::vector<Case> cases{{"", [](PlayerSaveData&) {}, {}}};
  for (const MemberCase& c : MemberCases())
    if (!c.check) cases.push_back({c.name, c.set, c.scalar});
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.name ? c.name : "default record");
    PlayerSaveData r;
    c.set(r);
    const std::vector<std::uint8_t> expected = HandMadeDefaultStream(c.name, c.value);
    const std::vector<std::uint8_t> encoded = SaveCodec::Encode(r);
    EXPECT_EQ(encoded.size(), expected.size());
    EXPECT_TRUE(encoded == expected) << "first difference at byte "
                                     << std::mismatch(encoded.begin(), encoded.end(), expected.begin(), expected.end())
                                                .first - encoded.begin();
    std::string error;
    const auto back = SaveCodec::Decode(expected, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(test::DiffRecords(r, *back), "");
  }
}

// ---- saves of real games ----

// Saves kept byte for byte: game_4h_seed3 and game_24h_seed1 were written by the game itself
// (`netkafe --headless --autoplay --hours 4 --seed 3`, and 24 hours with seed 1), the others
// by the codec as it stood when they were added (every_member_set: a record with every member
// away from its default; absent_lists_shared_quest: null lists and one quest object held twice).
// Each must read, and write back to exactly its own bytes: a change of the codec that changes a
// saved game's bytes, or reads it differently, fails here. After a deliberate change of the
// layout (a member added), NK_UPDATE_SAVE_FIXTURES=1 rewrites them as the codec now writes them.
TEST_F(SaveFormatTest, SavesOfRealGamesWriteBackToTheirOwnBytes) {
  const std::filesystem::path dir = std::filesystem::path(NK_TEST_DATA_DIR) / "saves";
  for (const char* file :
       {"game_4h_seed3.savSn", "game_24h_seed1.savSn", "every_member_set.savSn", "absent_lists_shared_quest.savSn"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> bytes = test::ReadBytes((dir / file).string());
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto record = SaveCodec::Decode(bytes, error);
    ASSERT_NE(record, nullptr) << error;
    const std::vector<std::uint8_t> again = SaveCodec::Encode(*record);
    if (std::getenv("NK_UPDATE_SAVE_FIXTURES")) {
      test::WriteBytes((dir / file).string(), again);
      continue;
    }
    EXPECT_TRUE(again == bytes) << "first difference at byte "
                                << std::mismatch(again.begin(), again.end(), bytes.begin(), bytes.end()).first -
                                       again.begin();
    const auto back = SaveCodec::Decode(again, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(test::DiffRecords(*record, *back), "");
  }
}

}  // namespace
}  // namespace nk
