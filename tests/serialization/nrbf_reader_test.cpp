// The reader on hostile input: each kind of damage gives one error naming it, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nrbf_test_util.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "platform/serialization/nrbf/writer.h"

namespace nk::nrbf {
namespace {

using ReaderTest = test::NrbfTest;
using test::Bytes;

// Header, library 2, and the start of a class record "C" (object 1) with one member m of the
// given binary type and additional info; the caller adds the library id and the value.
Bytes OneMemberClass(std::uint8_t binaryType, std::initializer_list<std::uint8_t> additional = {}) {
  Bytes b;
  b.Header().Library(2, "L").U8(5).I32(1).Str("C").I32(1).Str("m").U8(binaryType).U8s(additional);
  return b;
}

// An Object member whose value comes next.
Bytes ObjectMember() { return std::move(OneMemberClass(2).I32(2)); }

struct HostileCase {
  const char* name;
  std::function<Bytes()> build;
  const char* error;  // part of the expected message
};

const HostileCase kCases[] = {
    {"empty stream", [] { return Bytes(); }, "empty"},
    {"no header", [] { return std::move(Bytes().U8(5).I32(1)); }, "does not start with a serialization header"},
    {"format version 2.0", [] { return std::move(Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End()); },
     "unsupported format version"},
    {"no message end", [] { return std::move(Bytes().Header().U8(6).I32(1).Str("a")); }, "ends before its MessageEnd"},
    {"bytes after the end", [] { return std::move(Bytes().Header().U8(6).I32(1).Str("a").End().U8(0)); },
     "follow the MessageEnd"},
    {"root never defined", [] { return std::move(Bytes().Header(7).U8(6).I32(1).Str("a").End()); }, "root object 7"},
    {"object id used twice", [] { return std::move(Bytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End()); },
     "used twice"},
    {"object id 0", [] { return std::move(Bytes().Header().U8(6).I32(0).Str("a").End()); }, "object id 0"},
    {"string longer than the stream", [] { return std::move(Bytes().Header().U8(6).I32(1).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})); },
     "needs 2147483647 bytes"},
    {"string length of six bytes", [] { return std::move(Bytes().Header().U8(6).I32(1).U8s({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})); },
     "31 bits"},
    {"string not UTF-8", [] { return std::move(Bytes().Header().U8(6).I32(1).U8s({2, 0xC3, 0x28}).End()); }, "UTF-8"},
    {"overlong UTF-8", [] { return std::move(Bytes().Header().U8(6).I32(1).U8s({2, 0xC0, 0xAF}).End()); }, "UTF-8"},
    {"huge member count", [] { return std::move(Bytes().Header().Library(2, "L").U8(5).I32(1).Str("C").I32(0x7FFFFFFF)); },
     "member count of 2147483647"},
    {"negative member count", [] { return std::move(Bytes().Header().Library(2, "L").U8(5).I32(1).Str("C").I32(-1)); },
     "negative"},
    {"library not declared", [] { return std::move(Bytes().Header().U8(5).I32(1).Str("C").I32(0).I32(9).End()); },
     "library 9 is not declared"},
    {"library declared twice", [] { return std::move(Bytes().Header().Library(2, "L").Library(2, "M").End()); },
     "declared twice"},
    {"class layout not defined", [] { return std::move(Bytes().Header().U8(1).I32(1).I32(5).End()); }, "class layout 5"},
    {"class without member types", [] { return std::move(Bytes().Header().U8(3).I32(1).Str("C").I32(0).I32(2).End()); },
     "without member types"},
    {"binary type 9", [] { return OneMemberClass(9); }, "binary type 9"},
    {"primitive type 4", [] { return OneMemberClass(0, {4}); }, "primitive type 4"},
    {"primitive type String", [] { return OneMemberClass(0, {18}); }, "primitive type 18"},
    {"Boolean holding 2", [] { return std::move(OneMemberClass(0, {1}).I32(2).U8(2).End()); }, "Boolean holds 2"},
    {"Decimal value", [] { return std::move(OneMemberClass(0, {5}).I32(2).Str("1.5").End()); }, "Decimal"},
    {"primitive array longer than the stream",
     [] { return std::move(Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).I32(0)); }, "exceeds the bytes"},
    {"object array of two billion nulls",
     [] { return std::move(Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End()); }, "memory"},
    {"negative array length", [] { return std::move(Bytes().Header().U8(17).I32(1).I32(-5).End()); }, "negative"},
    {"null run past its array", [] { return std::move(Bytes().Header().U8(16).I32(1).I32(2).U8s({13, 3}).End()); },
     "overruns"},
    {"run of zero nulls", [] { return std::move(Bytes().Header().U8(16).I32(1).I32(2).U8s({13, 0}).End()); }, "zero nulls"},
    {"null run as a member", [] { return std::move(ObjectMember().U8s({13, 2}).End()); }, "outside an array"},
    {"reference never defined", [] { return std::move(ObjectMember().U8(9).I32(99).End()); }, "never defines"},
    {"reference of the wrong kind",
     [] { return std::move(OneMemberClass(1).I32(2).U8(9).I32(3).U8(16).I32(3).I32(0).End()); }, "wrong kind"},
    {"string in an array member", [] { return std::move(OneMemberClass(5).I32(2).U8(6).I32(3).Str("s").End()); },
     "string stands where none may"},
    {"typed primitive in a string member", [] { return std::move(OneMemberClass(1).I32(2).U8(8).U8(8).I32(1).End()); },
     "primitive value stands where none may"},
    {"reference at the top level", [] { return std::move(Bytes().Header().U8(9).I32(1).End()); }, "top level"},
    {"array of rank 2", [] { return std::move(Bytes().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(1).End()); },
     "rank"},
    {"jagged array", [] { return std::move(Bytes().Header().U8(7).I32(1).U8(1).I32(1).I32(1).U8(1).End()); },
     "single-dimension"},
    {"Char not UTF-8", [] { return std::move(OneMemberClass(0, {3}).I32(2).U8(0xFF).End()); }, "Char"},
    {"method call record", [] { return std::move(Bytes().Header().U8(21).End()); }, "top level"},
};

TEST_F(ReaderTest, EachKindOfDamageGivesOneErrorNamingIt) {
  for (const HostileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ObjectGraph g;
    g.AddString("left over");
    const std::string error = Reader::Read(c.build().data, g);
    EXPECT_NE(error.find(c.error), std::string::npos) << "error: " << error;
    EXPECT_EQ(error.rfind("at byte ", 0), 0u) << "error: " << error;
    EXPECT_EQ(g.size(), 0u) << "a failed read leaves an empty graph";
  }
}

// class C { object m; } with m holding another C in place, depth times over.
Bytes Nested(int depth) {
  Bytes b = ObjectMember();
  for (int i = 0; i < depth; ++i) b.U8(1).I32(10 + i).I32(1);  // ClassWithId, layout of object 1
  b.U8(10);                                                      // the innermost m is null
  return std::move(b.End());
}

TEST_F(ReaderTest, NestingIsBoundedByTheDepthLimit) {
  ObjectGraph g;
  ReadOptions options;
  EXPECT_EQ(Reader::Read(Nested(options.limits.maxDepth).data, g, options), "");
  EXPECT_EQ(g.size(), static_cast<std::size_t>(options.limits.maxDepth) + 1);
  EXPECT_NE(Reader::Read(Nested(options.limits.maxDepth + 1).data, g, options).find("nested more than"),
            std::string::npos);
  // Far deeper than any stack could take by recursion.
  EXPECT_NE(Reader::Read(Nested(200000).data, g, options), "");
}

TEST_F(ReaderTest, LimitsOnBytesObjectsAndMemoryHold) {
  Bytes manyStrings;
  manyStrings.Header();
  for (int i = 1; i <= 100; ++i) manyStrings.U8(6).I32(i).Str("some text");
  manyStrings.End();
  struct Case {
    const char* name;
    Limits limits;
    const char* error;
  };
  Limits bytes, nodes, memory;
  bytes.maxBytes = 100;
  nodes.maxNodes = 50;
  memory.maxAllocBytes = 2000;
  const Case cases[] = {{"bytes", bytes, "more than the limit"},
                        {"objects", nodes, "more than 50 objects"},
                        {"memory", memory, "memory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectGraph g;
    ReadOptions options;
    options.limits = c.limits;
    const std::string error = Reader::Read(manyStrings.data, g, options);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  ObjectGraph g;
  EXPECT_EQ(Reader::Read(manyStrings.data, g), "") << "the defaults allow it";
}

TEST_F(ReaderTest, OnlyAcceptedClassesAreBuilt) {
  ObjectGraph g;
  ReadOptions options;
  options.acceptClass = [](const ClassInfo& info) { return info.name != "C"; };
  const Bytes stream = std::move(ObjectMember().U8(10).End());
  EXPECT_NE(Reader::Read(stream.data, g, options).find("class C is not a type this reader accepts"), std::string::npos);
  options.acceptClass = [](const ClassInfo& info) { return info.name == "C"; };
  EXPECT_EQ(Reader::Read(stream.data, g, options), "");
}

TEST_F(ReaderTest, LibrariesMayPrecedeAnyRecordAndReferencesMayPointForward) {
  // m refers to object 3 (defined later at the top level, after another library record).
  Bytes b = ObjectMember();
  b.U8(9).I32(3).Library(4, "Other").U8(5).I32(3).Str("D").I32(0).I32(4).End();
  ObjectGraph g;
  ASSERT_EQ(Reader::Read(b.data, g), "");
  const Node* d = g.Get(*g.Member(g.root(), "m"), NodeKind::Class);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->info->name, "D");
  EXPECT_EQ(d->info->library, "Other");
}

TEST_F(ReaderTest, AReferenceLoopIsAGraphNotAHang) {
  // C.m refers to C itself.
  ObjectGraph g;
  ASSERT_EQ(Reader::Read(ObjectMember().U8(9).I32(1).End().data, g), "");
  EXPECT_EQ(g.Member(g.root(), "m")->node(), g.root());
}

TEST_F(ReaderTest, EveryCutOfAValidStreamIsAnError) {
  ObjectGraph src;
  auto info = std::make_shared<ClassInfo>();
  info->name = "C";
  info->library = "L";
  info->memberNames = {"s", "f", "list", "chars"};
  info->memberTypes = {MemberType::OfString(), MemberType::OfPrimitive(PrimitiveType::Single),
                       GenericList::MemberTypeFor(GenericList::STRING_ITEM),
                       MemberType::OfPrimitiveArray(PrimitiveType::Char)};
  const NodeId list = GenericList::Add(src, GenericList::STRING_ITEM, MemberType::OfString(),
                                       {Value::Ref(src.AddString("a")), Value::Null(), Value::Null(), Value::Ref(src.AddString("\xC3\xA9"))});
  const NodeId chars = src.AddArray(MemberType::OfPrimitive(PrimitiveType::Char),
                                    {Value::Primitive(PrimitiveType::Char, 0x20AC)});
  src.set_root(src.AddClass(info, {Value::Ref(src.AddString("text")), Value::Single(2.5f), Value::Ref(list),
                                   Value::Ref(chars)}));
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(Writer::Write(src, bytes), "");
  ObjectGraph g;
  ASSERT_EQ(Reader::Read(bytes, g), "");
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(Reader::Read(cut, g), "") << "cut at " << n;
  }
}

}  // namespace
}  // namespace nk::nrbf
