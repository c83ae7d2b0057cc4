// Pins the writer's bytes for one small object, walked through record by record so that anyone
// can check them by hand against the published MS-NRBF structure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nrbf_test_util.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "platform/serialization/nrbf/writer.h"

namespace nk::nrbf {
namespace {

using ExactBytesTest = test::NrbfTest;

constexpr std::string_view kListOfString =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";  // 127 bytes: its length prefix is the single byte 0x7F

// class Item (library "Lib") { string name = "ab"; float speed = 1.5; bool on = true;
//                              List<string> tags = ["x"]; }
ObjectGraph SmallItem() {
  ObjectGraph g;
  auto info = std::make_shared<ClassInfo>();
  info->name = "Item";
  info->library = "Lib";
  info->memberNames = {"name", "speed", "on", "tags"};
  info->memberTypes = {MemberType::OfString(), MemberType::OfPrimitive(PrimitiveType::Single),
                       MemberType::OfPrimitive(PrimitiveType::Boolean),
                       GenericList::MemberTypeFor(GenericList::STRING_ITEM)};
  const Value name = Value::Ref(g.AddString("ab"));
  const Value tags = Value::Ref(
      GenericList::Add(g, GenericList::STRING_ITEM, MemberType::OfString(), {Value::Ref(g.AddString("x"))}));
  g.set_root(g.AddClass(info, {name, Value::Single(1.5f), Value::Bool(true), tags}));
  return g;
}

std::vector<std::uint8_t> Expected() {
  test::Bytes b;
  // SerializationHeaderRecord: type 0, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0.
  b.U8s({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // BinaryLibrary: type 12, LibraryId 2, LibraryName "Lib" (length 3).
  b.U8s({0x0C, 0x02, 0x00, 0x00, 0x00, 0x03, 'L', 'i', 'b'});
  // ClassWithMembersAndTypes: type 5, then ClassInfo: ObjectId 1, Name "Item", MemberCount 4,
  b.U8s({0x05, 0x01, 0x00, 0x00, 0x00, 0x04, 'I', 't', 'e', 'm', 0x04, 0x00, 0x00, 0x00});
  // MemberNames "name", "speed", "on", "tags",
  b.U8s({0x04, 'n', 'a', 'm', 'e', 0x05, 's', 'p', 'e', 'e', 'd', 0x02, 'o', 'n', 0x04, 't', 'a', 'g', 's'});
  // MemberTypeInfo: BinaryTypeEnums String 1, Primitive 0, Primitive 0, SystemClass 3;
  b.U8s({0x01, 0x00, 0x00, 0x03});
  // AdditionalInfos: Single 11, Boolean 1, and the list's class name (length 0x7F);
  b.U8s({0x0B, 0x01, 0x7F});
  b.data.insert(b.data.end(), kListOfString.begin(), kListOfString.end());
  // then LibraryId 2.
  b.U8s({0x02, 0x00, 0x00, 0x00});
  // Member values in order. name: BinaryObjectString (type 6), ObjectId 3, Value "ab".
  b.U8s({0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'a', 'b'});
  // speed: 1.5f untyped (0x3FC00000 little-endian); on: true untyped.
  b.U8s({0x00, 0x00, 0xC0, 0x3F, 0x01});
  // tags: MemberReference (type 9) to object 4, which follows the object that refers to it.
  b.U8s({0x09, 0x04, 0x00, 0x00, 0x00});
  // SystemClassWithMembersAndTypes (type 4): ObjectId 4, Name = the list type, MemberCount 3,
  b.U8s({0x04, 0x04, 0x00, 0x00, 0x00, 0x7F});
  b.data.insert(b.data.end(), kListOfString.begin(), kListOfString.end());
  b.U8s({0x03, 0x00, 0x00, 0x00});
  // MemberNames "_items", "_size", "_version",
  b.U8s({0x06, '_', 'i', 't', 'e', 'm', 's', 0x05, '_', 's', 'i', 'z', 'e', 0x08, '_', 'v', 'e', 'r', 's', 'i', 'o',
         'n'});
  // BinaryTypeEnums StringArray 6, Primitive 0, Primitive 0; AdditionalInfos Int32 8, Int32 8.
  b.U8s({0x06, 0x00, 0x00, 0x08, 0x08});
  // _items: MemberReference to object 5; _size 1; _version 0.
  b.U8s({0x09, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // ArraySingleString (type 17): ArrayInfo ObjectId 5, Length 1; item: BinaryObjectString 6 "x".
  b.U8s({0x11, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x06, 0x00, 0x00, 0x00, 0x01, 'x'});
  // MessageEnd (type 11).
  b.U8(0x0B);
  return b.data;
}

TEST_F(ExactBytesTest, SmallObjectHasTheHandCheckedBytes) {
  std::vector<std::uint8_t> out;
  ASSERT_EQ(Writer::Write(SmallItem(), out), "");
  EXPECT_EQ(out, Expected());
}

TEST_F(ExactBytesTest, HandCheckedBytesReadBack) {
  ObjectGraph g;
  ASSERT_EQ(Reader::Read(Expected(), g), "");
  const Node& root = g.node(g.root());
  ASSERT_EQ(root.kind, NodeKind::Class);
  EXPECT_EQ(root.info->name, "Item");
  EXPECT_EQ(root.info->library, "Lib");
  EXPECT_EQ(g.Get(*g.Member(g.root(), "name"), NodeKind::String)->text, "ab");
  EXPECT_EQ(g.Member(g.root(), "speed")->AsSingle(), 1.5f);
  EXPECT_TRUE(g.Member(g.root(), "on")->AsBool());
  std::span<const Value> tags;
  ASSERT_EQ(GenericList::Items(g, *g.Member(g.root(), "tags"), "System.String", tags), "");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(g.Get(tags[0], NodeKind::String)->text, "x");
}

}  // namespace
}  // namespace nk::nrbf
