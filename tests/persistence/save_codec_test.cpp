// The save record through its stream: round trips, the golden file, older and newer layouts,
// wrong types and damaged bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/writer.h"
#include "alloc_meter.h"
#include "save_test_fixture.h"
#include "save_test_records.h"

namespace nk {
namespace {

using nrbf::ClassInfo;
using nrbf::MemberType;
using nrbf::NodeKind;
using nrbf::ObjectGraph;
using nrbf::PrimitiveType;
using nrbf::Value;
using SaveCodecTest = test::SaveDirTest;
using test::ReadBytes;
using test::WriteBytes;

std::shared_ptr<PlayerSaveData> RoundTrip(const PlayerSaveData& r) {
  std::string error;
  auto back = SaveCodec::Decode(SaveCodec::Encode(r), error);
  EXPECT_EQ(error, "");
  return back;
}

std::shared_ptr<PlayerSaveData> DecodeGraph(const ObjectGraph& g, std::string& error) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(nrbf::Writer::Write(g, bytes), "");
  return SaveCodec::Decode(bytes, error);
}

// Changes the layout and values of the node of a class object (a new layout: others keep theirs).
void EditClass(ObjectGraph& g, nrbf::NodeId node, const std::function<void(ClassInfo&, std::vector<Value>&)>& edit) {
  auto info = std::make_shared<ClassInfo>(*g.node(node).info);
  edit(*info, g.node(node).values);
  g.node(node).info = info;
}

void Remove(ClassInfo& info, std::vector<Value>& values, std::string_view name) {
  const int i = info.FindMember(name);
  ASSERT_GE(i, 0) << name;
  info.memberNames.erase(info.memberNames.begin() + i);
  info.memberTypes.erase(info.memberTypes.begin() + i);
  values.erase(values.begin() + i);
}

void Set(ClassInfo& info, std::vector<Value>& values, std::string_view name, MemberType type, Value v) {
  const int i = info.FindMember(name);
  if (i < 0) {
    info.memberNames.emplace_back(name);
    info.memberTypes.push_back(std::move(type));
    values.push_back(v);
    return;
  }
  info.memberTypes[static_cast<std::size_t>(i)] = std::move(type);
  values[static_cast<std::size_t>(i)] = v;
}

// The first object of the named class below the root.
nrbf::NodeId FirstOf(const ObjectGraph& g, std::string_view className) {
  for (nrbf::NodeId i = 0; i < g.size(); ++i)
    if (g.node(i).kind == NodeKind::Class && g.node(i).info->name == className) return i;
  return nrbf::kNoNode;
}

TEST_F(SaveCodecTest, RecordWithEveryMemberSetRoundTrips) {
  const auto r = test::MakeFullRecord(500, 10);
  const auto back = RoundTrip(*r);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(test::DiffRecords(*r, *back), "");
}

TEST_F(SaveCodecTest, DefaultRecordRoundTrips) {
  const PlayerSaveData r;
  const auto back = RoundTrip(r);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(test::DiffRecords(r, *back), "");
}

TEST_F(SaveCodecTest, AbsentListsStayAbsentAndOddTextsSurvive) {
  auto r = test::MakeFullRecord(2, 2);
  r->ListUpdates = nullptr;
  r->ListSavedWallPaintData = nullptr;
  r->QuestDatas = nullptr;
  (*r->WarnetObjects)[0].ObjectID = "";
  (*r->WarnetObjects)[1].ObjectID = "Meja \xC3\xA9\xF0\x9F\x98\x80 " + std::string(300, 'x');
  r->ListSkills->push_back("");
  const auto back = RoundTrip(*r);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(test::DiffRecords(*r, *back), "");
}

TEST_F(SaveCodecTest, BytesAreDeterministic) {
  const auto r = test::MakeFullRecord(50, 10);
  const auto bytes = SaveCodec::Encode(*r);
  EXPECT_EQ(SaveCodec::Encode(*r), bytes);
  EXPECT_EQ(SaveCodec::Encode(*r->DeepCopy()), bytes);
  EXPECT_EQ(SaveCodec::Encode(*RoundTrip(*r)), bytes);
}

TEST_F(SaveCodecTest, AQuestHeldTwiceStaysOneSharedObject) {
  PlayerSaveData r;
  auto q = std::make_shared<QuestData>();
  q->QuestID = "q";
  r.QuestDatas->push_back(q);
  r.QuestDatas->push_back(q);
  const auto back = RoundTrip(r);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->QuestDatas->size(), 2u);
  EXPECT_EQ((*back->QuestDatas)[0], (*back->QuestDatas)[1]);
}

// The golden file pins the format: if this fails, old saves would no longer read the same.
// Regenerate deliberately with NK_UPDATE_SAVE_FIXTURES=1.
TEST_F(SaveCodecTest, GoldenFilesKeepTheirBytesAndRecords) {
  const std::filesystem::path dir = std::filesystem::path(NK_TEST_DATA_DIR) / "saves";
  struct Golden {
    const char* file;
    std::shared_ptr<PlayerSaveData> record;
  };
  const Golden goldens[] = {{"full.savSn", test::MakeFullRecord(20, 10)},
                            {"default.savSn", std::make_shared<PlayerSaveData>()}};
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.file);
    const auto bytes = SaveCodec::Encode(*golden.record);
    const std::string path = (dir / golden.file).string();
    if (std::getenv("NK_UPDATE_SAVE_FIXTURES")) WriteBytes(path, bytes);
    const auto stored = ReadBytes(path);
    EXPECT_EQ(stored, bytes);
    std::string error;
    const auto decoded = SaveCodec::Decode(stored, error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(test::DiffRecords(*golden.record, *decoded), "");
  }
}

TEST_F(SaveCodecTest, OlderFileWithoutLaterMembersKeepsTheirDefaults) {
  const auto r = test::MakeFullRecord(3, 2);
  ObjectGraph g;
  SaveCodec::ToGraph(*r, g);
  EditClass(g, g.root(), [](ClassInfo& info, std::vector<Value>& v) {
    for (const char* m : {"ListUpdates", "ListPaintCans", "ListSavedWallPaintData", "IsPoliceCaught", "IsInJail",
                          "CurrentTime", "SatpamDuration"})
      Remove(info, v, m);
  });
  EditClass(g, FirstOf(g, "WarnetObjectData"), [](ClassInfo& info, std::vector<Value>& v) { Remove(info, v, "ObjectRot"); });
  std::string error;
  const auto back = DecodeGraph(g, error);
  ASSERT_NE(back, nullptr) << error;
  const PlayerSaveData fresh;
  EXPECT_EQ(back->SatpamDuration, fresh.SatpamDuration);
  EXPECT_EQ(back->CurrentTime, fresh.CurrentTime);
  EXPECT_FALSE(back->IsPoliceCaught);
  EXPECT_FALSE(back->IsInJail);
  ASSERT_NE(back->ListUpdates, nullptr);
  EXPECT_TRUE(back->ListUpdates->empty());
  ASSERT_NE(back->ListSavedWallPaintData, nullptr);
  EXPECT_TRUE(back->ListSavedWallPaintData->empty());
  // What the file has is kept.
  EXPECT_EQ(back->Money, r->Money);
  EXPECT_EQ(*back->ListSkills, *r->ListSkills);
  EXPECT_EQ((*back->WarnetObjects)[0].ObjectRot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "identity when absent";
  EXPECT_EQ((*back->WarnetObjects)[1].ObjectRot, (*r->WarnetObjects)[1].ObjectRot);
}

TEST_F(SaveCodecTest, UnknownMembersAreIgnoredAndOrderDoesNotMatter) {
  const auto r = test::MakeFullRecord(3, 2);
  ObjectGraph g;
  SaveCodec::ToGraph(*r, g);
  const Value text = Value::Ref(g.AddString("from a newer version"));
  EditClass(g, g.root(), [&](ClassInfo& info, std::vector<Value>& v) {
    Set(info, v, "NewCounter", MemberType::OfPrimitive(PrimitiveType::Int64), Value::Primitive(PrimitiveType::Int64, 7));
    Set(info, v, "NewText", MemberType::OfString(), text);
    std::reverse(info.memberNames.begin(), info.memberNames.end());
    std::reverse(info.memberTypes.begin(), info.memberTypes.end());
    std::reverse(v.begin(), v.end());
  });
  EditClass(g, FirstOf(g, "QuestData"), [](ClassInfo& info, std::vector<Value>& v) {
    Set(info, v, "reward", MemberType::OfPrimitive(PrimitiveType::Single), Value::Single(5.0f));
  });
  std::string error;
  const auto back = DecodeGraph(g, error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(test::DiffRecords(*r, *back), "");
}

TEST_F(SaveCodecTest, MembersOfTheWrongTypeAreErrorsNamingThem) {
  struct Case {
    const char* expect;
    std::function<void(ObjectGraph&)> damage;
  };
  const auto setRoot = [](std::string_view name, MemberType type, Value v) {
    return [=](ObjectGraph& g) {
      EditClass(g, g.root(), [&](ClassInfo& info, std::vector<Value>& values) { Set(info, values, name, type, v); });
    };
  };
  const auto i32 = MemberType::OfPrimitive(PrimitiveType::Int32);
  const Case cases[] = {
      {"Money is a Double", setRoot("Money", MemberType::OfPrimitive(PrimitiveType::Double), Value::Double(1.0))},
      {"IsBGMOn is an Int32", setRoot("IsBGMOn", i32, Value::Int32(1))},
      {"LanguageUsed is a Single", setRoot("LanguageUsed", MemberType::OfObject(), Value::Single(1.0f))},
      {"LanguageUsed holds 7", setRoot("LanguageUsed", i32, Value::Int32(7))},
      {"LanguageUsed holds -1", setRoot("LanguageUsed", i32, Value::Int32(-1))},
      {"CurrentTime is null", setRoot("CurrentTime", MemberType::OfObject(), Value::Null())},
      {"WarnetObjects is a System.Collections.Generic.List`1[[System.String",
       [](ObjectGraph& g) {
         const Value skills = *g.Member(g.root(), "ListSkills");
         EditClass(g, g.root(), [&](ClassInfo& info, std::vector<Value>& v) {
           Set(info, v, "WarnetObjects", MemberType::OfObject(), skills);
         });
       }},
      {"ListSkills is not a list object", setRoot("ListSkills", MemberType::OfObject(), Value::Int32(3))},
      {"WarnetObjects[0].ObjectPos has a member x that is not a Single",
       [](ObjectGraph& g) {
         const auto pos = g.node(FirstOf(g, "WarnetObjectData")).values[1].node();
         EditClass(g, pos, [](ClassInfo& info, std::vector<Value>& v) {
           Set(info, v, "x", MemberType::OfPrimitive(PrimitiveType::Double), Value::Double(1.0));
         });
       }},
      {"WarnetObjects[0].ObjectRot is a nk.Vector3",
       [](ObjectGraph& g) {
         const nrbf::NodeId obj = FirstOf(g, "WarnetObjectData");
         g.node(obj).values[2] = g.node(obj).values[1];
       }},
      {"QuestDatas[0].CurrentProgress is a Single",
       [](ObjectGraph& g) {
         EditClass(g, FirstOf(g, "QuestData"), [](ClassInfo& info, std::vector<Value>& v) {
           Set(info, v, "CurrentProgress", MemberType::OfPrimitive(PrimitiveType::Single), Value::Single(1.0f));
         });
       }},
      {"QuestDatas[0].QuestID is an Int32",
       [](ObjectGraph& g) {
         EditClass(g, FirstOf(g, "QuestData"), [](ClassInfo& info, std::vector<Value>& v) {
           Set(info, v, "QuestID", MemberType::OfObject(), Value::Int32(4));
         });
       }},
      {"WarnetObjects[1] is null, expected a WarnetObjectData",
       [](ObjectGraph& g) {
         for (nrbf::NodeId i = 0; i < g.size(); ++i)
           if (g.node(i).kind == NodeKind::Array && g.node(i).itemType.typeName == "WarnetObjectData")
             g.node(i).values[1] = Value::Null();
       }},
      {"ListPosters[0] is an Int32",
       [](ObjectGraph& g) {
         const nrbf::NodeId list = nrbf::GenericList::Add(g, "System.Object", MemberType::OfObject(), {Value::Int32(1)});
         EditClass(g, list, [](ClassInfo& info, std::vector<Value>&) { info.name = nrbf::GenericList::TypeName(nrbf::GenericList::STRING_ITEM); });
         EditClass(g, g.root(), [&](ClassInfo& info, std::vector<Value>& v) {
           Set(info, v, "ListPosters", MemberType::OfObject(), Value::Ref(list));
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    ObjectGraph g;
    SaveCodec::ToGraph(*test::MakeFullRecord(2, 2), g);
    c.damage(g);
    std::string error;
    EXPECT_EQ(DecodeGraph(g, error), nullptr);
    EXPECT_NE(error.find(c.expect), std::string::npos) << "error: " << error;
  }
}

TEST_F(SaveCodecTest, RootsOfAnotherTypeAndReferenceLoopsAreErrors) {
  struct Case {
    const char* expect;
    std::function<void(ObjectGraph&)> damage;
  };
  const Case cases[] = {
      {"the root object is a QuestData, not a PlayerSaveData", [](ObjectGraph& g) { g.set_root(FirstOf(g, "QuestData")); }},
      {"the root object is a string", [](ObjectGraph& g) { g.set_root(g.AddString("PlayerSaveData")); }},
      {"the root object is a System.Collections.Generic.List`1",
       [](ObjectGraph& g) { g.set_root(g.Member(g.root(), "ListSkills")->node()); }},
      // The record's own list member pointing back at the record.
      {"WarnetObjects is a PlayerSaveData",
       [](ObjectGraph& g) { g.node(g.root()).values[0] = Value::Ref(g.root()); }},
      // A list whose items are the list itself.
      {"ListSkills has _items that is not an array",
       [](ObjectGraph& g) {
         const nrbf::NodeId list = g.Member(g.root(), "ListSkills")->node();
         EditClass(g, list, [&](ClassInfo& info, std::vector<Value>& v) {
           Set(info, v, "_items", MemberType::OfObject(), Value::Ref(list));
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    ObjectGraph g;
    SaveCodec::ToGraph(*test::MakeFullRecord(2, 2), g);
    c.damage(g);
    std::string error;
    EXPECT_EQ(DecodeGraph(g, error), nullptr);
    EXPECT_NE(error.find(c.expect), std::string::npos) << "error: " << error;
  }
}

TEST_F(SaveCodecTest, ForeignClassesAreNotBuilt) {
  ObjectGraph g;
  SaveCodec::ToGraph(PlayerSaveData(), g);
  auto foreign = std::make_shared<ClassInfo>();
  foreign->name = "System.Diagnostics.Process";
  const Value v = Value::Ref(g.AddClass(foreign, {}));
  EditClass(g, g.root(), [&](ClassInfo& info, std::vector<Value>& values) {
    Set(info, values, "Extra", MemberType::OfObject(), v);
  });
  std::string error;
  EXPECT_EQ(DecodeGraph(g, error), nullptr);
  EXPECT_NE(error.find("System.Diagnostics.Process is not a type this reader accepts"), std::string::npos) << error;
}

TEST_F(SaveCodecTest, ManyReferencesToOneBigTextCannotBlowUpMemory) {
  // 100000 list items all naming one 10 KB string: 1 GB if copied out, from a 500 KB stream.
  ObjectGraph g;
  SaveCodec::ToGraph(PlayerSaveData(), g);
  const Value big = Value::Ref(g.AddString(std::string(10000, 'b')));
  const nrbf::NodeId list = nrbf::GenericList::Add(g, nrbf::GenericList::STRING_ITEM, MemberType::OfString(),
                                                   std::vector<Value>(100000, big));
  g.node(g.root()).values[2] = Value::Ref(list);
  std::string error;
  EXPECT_EQ(DecodeGraph(g, error), nullptr);
  EXPECT_NE(error.find("more memory"), std::string::npos) << error;
}

// What a decoded record and writing it back really take (counted at operator new) must stay
// within 32 times the stream plus 1 MiB, whatever the stream names how often; real saves of any
// size still load. Streams that name one big object many times are built as graphs.
TEST_F(SaveCodecTest, ARecordAndWritingItBackStayWithinTheirBoundOfTheStreamsSize) {
  struct Case {
    const char* what;
    bool real;  // a record the game could write: it must load
    std::function<std::vector<std::uint8_t>()> stream;
  };
  const auto edited = [](const std::function<void(ObjectGraph&)>& edit) {
    ObjectGraph g;
    SaveCodec::ToGraph(PlayerSaveData(), g);
    edit(g);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(nrbf::Writer::Write(g, bytes), "");
    return bytes;
  };
  const auto manyTimes = [&](int member, std::string_view listItem, MemberType itemType,
                             const std::function<Value(ObjectGraph&)>& one) {
    return edited([=](ObjectGraph& g) {
      const Value v = one(g);
      g.node(g.root()).values[static_cast<std::size_t>(member)] =
          Value::Ref(nrbf::GenericList::Add(g, listItem, itemType, std::vector<Value>(100000, v)));
    });
  };
  const std::string warnetItem = std::string(SaveCodec::WARNET_OBJECT_DATA) + ", " + std::string(SaveCodec::LIBRARY);
  const std::string paintItem = std::string(SaveCodec::SAVED_WALL_PAINT_DATA) + ", " + std::string(SaveCodec::LIBRARY);
  const Case cases[] = {
      {"a 200-byte text named by 100000 skills", false,
       [&] {
         return manyTimes(2, nrbf::GenericList::STRING_ITEM, MemberType::OfString(),
                          [](ObjectGraph& g) { return Value::Ref(g.AddString(std::string(200, 's'))); });
       }},
      {"one placed object named 100000 times", false,
       [&] {
         ObjectGraph proto;
         PlayerSaveData one;
         one.WarnetObjects->emplace_back("MejaPC", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
         SaveCodec::ToGraph(one, proto);
         return manyTimes(0, warnetItem, MemberType::OfClass(std::string(SaveCodec::WARNET_OBJECT_DATA), std::string(SaveCodec::LIBRARY)),
                          [proto](ObjectGraph& g) {
                            // The object of the prototype, rebuilt in this graph.
                            const auto& list = proto.node(proto.node(proto.root()).values[0].node());
                            const auto& items = proto.node(list.values[0].node());
                            const auto& obj = proto.node(items.values[0].node());
                            std::vector<Value> members;
                            for (const Value& m : obj.values) {
                              const auto& n = proto.node(m.node());
                              members.push_back(n.kind == NodeKind::String ? Value::Ref(g.AddString(n.text))
                                                                           : Value::Ref(g.AddClass(n.info, n.values, true)));
                            }
                            return Value::Ref(g.AddClass(obj.info, members));
                          });
       }},
      {"one painted wall of two 100-byte names named 100000 times", false,
       [&] {
         return manyTimes(16, paintItem,
                          MemberType::OfClass(std::string(SaveCodec::SAVED_WALL_PAINT_DATA), std::string(SaveCodec::LIBRARY)),
                          [](ObjectGraph& g) {
                            PlayerSaveData one;
                            one.ListSavedWallPaintData->emplace_back(std::string(100, 'w'), std::string(100, 'p'));
                            ObjectGraph proto;
                            SaveCodec::ToGraph(one, proto);
                            auto info = proto.node(proto.node(proto.node(proto.node(proto.root()).values[16].node()).values[0].node()).values[0].node()).info;
                            return Value::Ref(g.AddClass(info, {Value::Ref(g.AddString(std::string(100, 'w'))),
                                                                Value::Ref(g.AddString(std::string(100, 'p')))}));
                          });
       }},
      {"5000 placed objects", true, [] { return SaveCodec::Encode(*test::MakeFullRecord(5000, 30)); }},
      {"2000 quests", true,
       [] {
         PlayerSaveData r;
         for (int i = 0; i < 2000; ++i) {
           auto q = std::make_shared<QuestData>();
           q->QuestID = "quest_" + std::to_string(i);
           r.QuestDatas->push_back(q);
         }
         return SaveCodec::Encode(r);
       }},
      {"20000 painted walls", true,
       [] {
         PlayerSaveData r;
         for (int i = 0; i < 20000; ++i) r.ListSavedWallPaintData->emplace_back("wall_" + std::to_string(i), "cat_" + std::to_string(i % 9));
         return SaveCodec::Encode(r);
       }},
      {"20000 posters of 8 kinds", true,
       [] {
         PlayerSaveData r;
         for (int i = 0; i < 20000; ++i) r.ListPosters->push_back("poster_" + std::to_string(i % 8));
         return SaveCodec::Encode(r);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = c.stream();
    const std::size_t bound = 32 * bytes.size() + (std::size_t{1} << 20);
    std::string error;
    const std::size_t before = test::AllocMeter::Live();
    std::shared_ptr<PlayerSaveData> record = SaveCodec::Decode(bytes, error);
    if (c.real) {
      ASSERT_NE(record, nullptr) << error;
    }
    if (!record) {
      EXPECT_NE(error.find("more memory than its stream justifies"), std::string::npos) << error;
      continue;
    }
    const std::size_t held = test::AllocMeter::Live() - before;
    test::AllocMeter::ResetPeak();
    const std::size_t beforeWrite = test::AllocMeter::Live();
    const std::vector<std::uint8_t> again = SaveCodec::Encode(*record);
    const std::size_t writing = test::AllocMeter::Peak() - beforeWrite;
    EXPECT_FALSE(again.empty());
    EXPECT_LE(held + writing, bound) << "the record holds " << held << " bytes and writing it back takes " << writing
                                     << ", from a stream of " << bytes.size();
  }
}

TEST_F(SaveCodecTest, EveryCutOfARealSaveIsAnError) {
  const auto bytes = SaveCodec::Encode(*test::MakeFullRecord(20, 10));
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    const auto back = SaveCodec::Decode(std::span(bytes.data(), n), error);
    EXPECT_EQ(back, nullptr) << "cut at " << n;
    EXPECT_NE(error, "") << "cut at " << n;
  }
}

TEST_F(SaveCodecTest, FlippedBytesNeverCrashAndAreMostlyCaught) {
  const auto bytes = SaveCodec::Encode(*test::MakeFullRecord(20, 10));
  std::size_t caught = 0, total = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      auto damaged = bytes;
      damaged[i] ^= mask;
      std::string error;
      const auto back = SaveCodec::Decode(damaged, error);
      EXPECT_EQ(back == nullptr, !error.empty());
      caught += back == nullptr;
      ++total;
    }
  }
  // Flips inside float and integer payloads read as other numbers; the format has no checksum.
  // Everything structural is caught.
  EXPECT_GT(caught, total / 2);
}

}  // namespace
}  // namespace nk
