// Enumerations of the MS-NRBF binary object format, and the reader's limits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nk::nrbf {

// First byte of every record (RecordTypeEnumeration).
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// Remoting type of a member or of an array's items (BinaryTypeEnumeration).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration. None (0) is ours: "no primitive type".
enum class PrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// BinaryArrayTypeEnumeration; only Single is read or written.
enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Bounds the reader enforces on outside input. Any excess is an error, never a big allocation.
struct Limits {
  std::size_t maxBytes = std::size_t{64} << 20;       // whole stream
  int maxDepth = 32;                                   // records nested inside member values
  std::size_t maxNodes = std::size_t{1} << 20;         // strings, class objects and arrays
  std::size_t maxAllocBytes = std::size_t{64} << 20;   // everything the reader builds
};

// Library that the platform's own serialized types (vectors, rotations) name.
inline constexpr std::string_view kPlatformLibrary =
    "netkafe.platform, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Size in bytes of a fixed-size primitive on the wire; 0 for variable or invalid ones.
std::size_t PrimitiveSize(PrimitiveType type);
// Whether the value can be a member's or an array's primitive type (not Null, String, None).
bool IsValuePrimitive(PrimitiveType type);
std::string_view PrimitiveName(PrimitiveType type);
std::string_view BinaryTypeName(BinaryType type);

}  // namespace nk::nrbf
