// Writer and reader together: every kind of value, sharing, metadata reuse, arrays, null runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "nrbf_test_util.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "platform/serialization/nrbf/rotation_serialization_surrogate.h"
#include "platform/serialization/nrbf/vector_serialization_surrogate.h"
#include "platform/serialization/nrbf/writer.h"

namespace nk::nrbf {
namespace {

using RoundTripTest = test::NrbfTest;
using SerializationSurrogates::RotationSerializationSurrogate;
using SerializationSurrogates::VectorSerializationSurrogate;

std::shared_ptr<ClassInfo> Class(std::string name, std::string library,
                                 std::vector<std::pair<std::string, MemberType>> members) {
  auto info = std::make_shared<ClassInfo>();
  info->name = std::move(name);
  info->library = std::move(library);
  for (auto& [n, t] : members) {
    info->memberNames.push_back(n);
    info->memberTypes.push_back(t);
  }
  return info;
}

std::vector<std::uint8_t> Write(const ObjectGraph& g) {
  std::vector<std::uint8_t> out;
  EXPECT_EQ(Writer::Write(g, out), "");
  return out;
}

ObjectGraph Read(const std::vector<std::uint8_t>& bytes) {
  ObjectGraph g;
  EXPECT_EQ(Reader::Read(bytes, g), "");
  return g;
}

// Writes, reads back, compares, and checks that writing the result gives the same bytes.
void ExpectRoundTrip(const ObjectGraph& g) {
  const auto bytes = Write(g);
  const ObjectGraph back = Read(bytes);
  EXPECT_EQ(test::CompareGraphs(g, back), "");
  EXPECT_EQ(Write(back), bytes) << "writing what was read gives other bytes";
}

std::size_t CountOf(const std::vector<std::uint8_t>& bytes, std::string_view needle) {
  std::size_t n = 0;
  auto it = bytes.begin();
  const auto same = [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); };
  while ((it = std::search(it, bytes.end(), needle.begin(), needle.end(), same)) != bytes.end()) {
    ++n;
    ++it;
  }
  return n;
}

struct PrimitiveCase {
  PrimitiveType type;
  std::uint64_t bits;
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Boolean, 1},
    {PrimitiveType::Boolean, 0},
    {PrimitiveType::Byte, 0xFE},
    {PrimitiveType::SByte, 0x80},
    {PrimitiveType::Char, 'A'},
    {PrimitiveType::Char, 0xE9},     // two bytes of UTF-8
    {PrimitiveType::Char, 0x20AC},   // three
    {PrimitiveType::Char, 0x1F600},  // four
    {PrimitiveType::Int16, 0x8001},
    {PrimitiveType::UInt16, 0xFFFF},
    {PrimitiveType::Int32, 0x80000001u},
    {PrimitiveType::UInt32, 0xDEADBEEFu},
    {PrimitiveType::Int64, 0x8000000000000001ull},
    {PrimitiveType::UInt64, 0xFFFFFFFFFFFFFFFFull},
    {PrimitiveType::Single, 0x7F7FFFFFu},  // largest float
    {PrimitiveType::Single, 0x80000000u},  // -0
    {PrimitiveType::Single, 0x00000001u},  // smallest denormal
    {PrimitiveType::Double, 0x3FB999999999999Aull},
    {PrimitiveType::TimeSpan, 0x0123456789ABCDEFull},
    {PrimitiveType::DateTime, 0x48D7D5A4B5C00000ull},
};

TEST_F(RoundTripTest, EveryPrimitiveAsUntypedMemberTypedMemberAndArrayItem) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(std::string(PrimitiveName(c.type)) + " " + std::to_string(c.bits));
    ObjectGraph g;
    const Value v = Value::Primitive(c.type, c.bits);
    const NodeId array = g.AddArray(MemberType::OfPrimitive(c.type), {v, v});
    auto info = Class("P", "L",
                      {{"untyped", MemberType::OfPrimitive(c.type)},
                       {"typed", MemberType::OfObject()},
                       {"array", MemberType::OfPrimitiveArray(c.type)}});
    g.set_root(g.AddClass(info, {v, v, Value::Ref(array)}));
    ExpectRoundTrip(g);
    const ObjectGraph back = Read(Write(g));
    EXPECT_EQ(*back.Member(back.root(), "untyped"), v);
    EXPECT_EQ(*back.Member(back.root(), "typed"), v);
  }
}

TEST_F(RoundTripTest, EqualTextsAreWrittenOnceAndReadAsOneObject) {
  ObjectGraph g;
  auto info = Class("S", "L", {{"a", MemberType::OfString()}, {"b", MemberType::OfString()},
                               {"c", MemberType::OfObject()}});
  g.set_root(g.AddClass(info, {Value::Ref(g.AddString("same text")), Value::Ref(g.AddString("same text")),
                               Value::Ref(g.AddString("other"))}));
  const auto bytes = Write(g);
  EXPECT_EQ(CountOf(bytes, "same text"), 1u);
  const ObjectGraph back = Read(bytes);
  EXPECT_EQ(back.Member(back.root(), "a")->node(), back.Member(back.root(), "b")->node());
  EXPECT_NE(back.Member(back.root(), "a")->node(), back.Member(back.root(), "c")->node());
}

TEST_F(RoundTripTest, StringLengthsUseSevenBitGroups) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
  };
  const Case cases[] = {{0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {200, {0xC8, 0x01}},
                        {16384, {0x80, 0x80, 0x01}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ObjectGraph g;
    g.set_root(g.AddString(std::string(c.length, 'q')));
    const auto bytes = Write(g);
    // Header (17 bytes), then type 6 and the object id, then the length.
    ASSERT_GE(bytes.size(), 22 + c.prefix.size());
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin() + 22));
    EXPECT_EQ(Read(bytes).node(0).text.size(), c.length);
  }
}

TEST_F(RoundTripTest, Utf8TextKeepsItsBytes) {
  ObjectGraph g;
  g.set_root(g.AddString("Warnet \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 Lp1.500"));
  ExpectRoundTrip(g);
}

TEST_F(RoundTripTest, LaterObjectsOfAClassReuseItsMetadata) {
  ObjectGraph g;
  auto point = Class("Point", "Geo", {{"x", MemberType::OfPrimitive(PrimitiveType::Int32)}});
  // Same layout in a separate ClassInfo: still written once.
  auto pointAgain = std::make_shared<ClassInfo>(*point);
  std::vector<Value> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(Value::Ref(g.AddClass(i % 2 ? point : pointAgain, {Value::Int32(i)})));
  g.set_root(g.AddArray(MemberType::OfObject(), items));
  const auto bytes = Write(g);
  EXPECT_EQ(CountOf(bytes, "Point"), 1u);
  const ObjectGraph back = Read(bytes);
  ExpectRoundTrip(g);
  const Node& arr = back.node(back.root());
  ASSERT_EQ(arr.values.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const Node* p = back.Get(arr.values[i], NodeKind::Class);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->info, back.Get(arr.values[0], NodeKind::Class)->info) << "layout not shared";
    EXPECT_EQ(p->values[0].AsInt32(), i);
  }
}

TEST_F(RoundTripTest, NullRunsOfEveryLength) {
  struct Case {
    std::size_t nulls;
    std::string_view record;  // what the run is written as
  };
  const Case cases[] = {{1, "\x0A"}, {2, "\x0D\x02"}, {255, "\x0D\xFF"}, {256, std::string_view("\x0E\x00\x01\x00\x00", 5)},
                        {100000, std::string_view("\x0E\xA0\x86\x01\x00", 5)}};
  for (const Case& c : cases) {
    for (const MemberType& item : {MemberType::OfObject(), MemberType::OfString()}) {
      SCOPED_TRACE(std::to_string(c.nulls) + " nulls in " + std::string(BinaryTypeName(item.binary)) + " array");
      ObjectGraph g;
      std::vector<Value> items(c.nulls);
      items.insert(items.begin(), Value::Ref(g.AddString("first")));
      items.push_back(Value::Ref(g.AddString("last")));
      g.set_root(g.AddArray(item, items));
      const auto bytes = Write(g);
      EXPECT_EQ(CountOf(bytes, c.record), 1u);
      EXPECT_LT(bytes.size(), 64u);
      ExpectRoundTrip(g);
    }
  }
}

TEST_F(RoundTripTest, ArraysOfClassItemsHoldInlinedValueObjects) {
  ObjectGraph g;
  std::vector<Value> items;
  for (int i = 0; i < 3; ++i) items.push_back(VectorSerializationSurrogate::GetObjectData(glm::vec3(i, -i, 0.5f * i), g));
  items.push_back(Value::Null());
  g.set_root(g.AddArray(VectorSerializationSurrogate::Type(), items));
  const auto bytes = Write(g);
  EXPECT_EQ(bytes[17 + 1 + 4 + 1 + kPlatformLibrary.size()], 0x07) << "expected a BinaryArray record";
  ExpectRoundTrip(g);
  const ObjectGraph back = Read(bytes);
  glm::vec3 v(0.0f);
  ASSERT_EQ(VectorSerializationSurrogate::SetObjectData(back, back.node(back.root()).values[2], v), "");
  EXPECT_EQ(v, glm::vec3(2, -2, 1.0f));
}

TEST_F(RoundTripTest, SurrogatesKeepEveryFloatBitInMemberOrder) {
  const glm::vec3 pos(1.0f / 3.0f, -0.0f, std::numeric_limits<float>::denorm_min());
  glm::quat rot;
  rot.x = 0.1f;
  rot.y = -0.2f;
  rot.z = 0.3f;
  rot.w = 0.927f;
  ObjectGraph g;
  auto info = Class("T", "L", {{"p", VectorSerializationSurrogate::Type()},
                               {"r", RotationSerializationSurrogate::Type()}});
  g.set_root(g.AddClass(info, {VectorSerializationSurrogate::GetObjectData(pos, g),
                               RotationSerializationSurrogate::GetObjectData(rot, g)}));
  const auto bytes = Write(g);
  // Member names in the stream in order: x y z, then x y z w.
  const std::string_view expectVec("\x01x\x01y\x01z", 6);
  const std::string_view expectRot("\x01x\x01y\x01z\x01w", 8);
  EXPECT_EQ(CountOf(bytes, expectVec), 2u);
  EXPECT_EQ(CountOf(bytes, expectRot), 1u);
  const ObjectGraph back = Read(bytes);
  glm::vec3 p(9.0f);
  glm::quat r(9.0f, 9.0f, 9.0f, 9.0f);
  ASSERT_EQ(VectorSerializationSurrogate::SetObjectData(back, *back.Member(back.root(), "p"), p), "");
  ASSERT_EQ(RotationSerializationSurrogate::SetObjectData(back, *back.Member(back.root(), "r"), r), "");
  EXPECT_EQ(std::memcmp(&p, &pos, sizeof p), 0);
  EXPECT_EQ(r.x, rot.x);
  EXPECT_EQ(r.y, rot.y);
  EXPECT_EQ(r.z, rot.z);
  EXPECT_EQ(r.w, rot.w);
}

TEST_F(RoundTripTest, SurrogateReadKeepsMissingMembersAndRejectsWrongTypes) {
  ObjectGraph g;
  auto partial = Class(std::string(VectorSerializationSurrogate::TYPE_NAME), std::string(kPlatformLibrary),
                       {{"y", MemberType::OfPrimitive(PrimitiveType::Single)}, {"extra", MemberType::OfString()}});
  const NodeId ok = g.AddClass(partial, {Value::Single(7.0f), Value::Null()});
  auto wrong = Class(std::string(VectorSerializationSurrogate::TYPE_NAME), std::string(kPlatformLibrary),
                     {{"x", MemberType::OfPrimitive(PrimitiveType::Double)}});
  const NodeId bad = g.AddClass(wrong, {Value::Double(1.0)});
  glm::vec3 v(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(VectorSerializationSurrogate::SetObjectData(g, Value::Ref(ok), v), "");
  EXPECT_EQ(v, glm::vec3(1.0f, 7.0f, 3.0f));
  EXPECT_NE(VectorSerializationSurrogate::SetObjectData(g, Value::Ref(bad), v), "");
  EXPECT_NE(VectorSerializationSurrogate::SetObjectData(g, Value::Ref(g.AddString("x")), v), "");
}

TEST_F(RoundTripTest, SharedObjectsAndCyclesKeepTheirShape) {
  ObjectGraph g;
  auto nodeInfo = Class("N", "L", {{"next", MemberType::OfClass("N", "L")}, {"other", MemberType::OfObject()}});
  const NodeId a = g.AddClass(nodeInfo, {Value::Null(), Value::Null()});
  const NodeId b = g.AddClass(nodeInfo, {Value::Ref(a), Value::Ref(a)});
  g.node(a).values[0] = Value::Ref(b);  // a -> b -> a
  g.node(a).values[1] = Value::Ref(a);  // a -> a
  g.set_root(a);
  ExpectRoundTrip(g);
}

TEST_F(RoundTripTest, ListsUseTheStandardLayoutAndClassesFromTwoLibraries) {
  ObjectGraph g;
  const std::string item = "Thing, Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  auto thing = Class("Thing", "Game", {{"pos", VectorSerializationSurrogate::Type()}});
  std::vector<Value> items;
  for (int i = 0; i < 4; ++i)
    items.push_back(Value::Ref(g.AddClass(thing, {VectorSerializationSurrogate::GetObjectData(glm::vec3(i), g)})));
  const NodeId list = GenericList::Add(g, item, MemberType::OfClass("Thing", "Game"), items);
  g.set_root(list);
  const auto bytes = Write(g);
  EXPECT_EQ(CountOf(bytes, "\x04Game"), 1u);
  EXPECT_EQ(CountOf(bytes, kPlatformLibrary), 1u);
  EXPECT_EQ(CountOf(bytes, "Thing[]"), 1u) << "_items declared as an array of the item class";
  ExpectRoundTrip(g);
  const ObjectGraph back = Read(bytes);
  std::span<const Value> got;
  ASSERT_EQ(GenericList::Items(back, Value::Ref(back.root()), "Thing", got), "");
  EXPECT_EQ(got.size(), 4u);
}

TEST_F(RoundTripTest, ListItemsHonourSizeBelowCapacityAndRejectBadLayouts) {
  ObjectGraph g;
  auto listInfo = Class("L", "", {{"_items", MemberType::OfObjectArray()},
                                  {"_size", MemberType::OfPrimitive(PrimitiveType::Int32)},
                                  {"_version", MemberType::OfPrimitive(PrimitiveType::Int32)}});
  const NodeId arr = g.AddArray(MemberType::OfObject(), {Value::Int32(1), Value::Int32(2), Value::Null(), Value::Null()});
  struct Case {
    Value items;
    std::int32_t size;
    bool ok;
    std::size_t count;
  };
  const Case cases[] = {
      {Value::Ref(arr), 2, true, 2},   {Value::Ref(arr), 4, true, 4},  {Value::Ref(arr), 5, false, 0},
      {Value::Ref(arr), -1, false, 0}, {Value::Null(), 0, true, 0},    {Value::Null(), 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const NodeId list = g.AddClass(listInfo, {c.items, Value::Int32(c.size), Value::Int32(0)});
    std::span<const Value> got;
    EXPECT_EQ(GenericList::Items(g, Value::Ref(list), "", got).empty(), c.ok);
    EXPECT_EQ(got.size(), c.count);
  }
  std::span<const Value> got;
  EXPECT_NE(GenericList::Items(g, Value::Ref(arr), "", got), "") << "an array is not a list";
}

TEST_F(RoundTripTest, ListTypesAreRecognisedWhateverTheItemsAssemblyVersion) {
  struct Case {
    std::string_view list;
    std::string_view item;
    bool match;
  };
  const Case cases[] = {
      {"System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0]]", "System.String", true},
      {"System.Collections.Generic.List`1[[Thing, Game, Version=2.0.0.0]]", "Thing", true},
      {"System.Collections.Generic.List`1[[Thing]]", "Thing", true},
      {"System.Collections.Generic.List`1[[Things, Game]]", "Thing", false},
      {"System.Collections.Generic.List`1[[Thing, Game]", "Thing", false},
      {"System.Collections.Generic.Dictionary`2[[Thing, Game]]", "Thing", false},
      {"Thing", "Thing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GenericList::IsListOf(c.list, c.item), c.match) << c.list;
}

TEST_F(RoundTripTest, WriterRejectsValuesThatDoNotFitTheirDeclaredType) {
  struct Case {
    const char* what;
    MemberType type;
    bool string;  // value is a string node, else an Int32
  };
  const Case cases[] = {
      {"string in Int32 member", MemberType::OfPrimitive(PrimitiveType::Int32), true},
      {"Int32 in Single member", MemberType::OfPrimitive(PrimitiveType::Single), false},
      {"Int32 in String member", MemberType::OfString(), false},
      {"string in array member", MemberType::OfStringArray(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectGraph g;
    const Value v = c.string ? Value::Ref(g.AddString("s")) : Value::Int32(3);
    g.set_root(g.AddClass(Class("C", "L", {{"m", c.type}}), {v}));
    std::vector<std::uint8_t> out;
    EXPECT_NE(Writer::Write(g, out), "");
  }
}

}  // namespace
}  // namespace nk::nrbf
