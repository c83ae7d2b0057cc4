// One row of a save record's member list: the member's name in the file and the member itself.
#pragma once
#include <cstdint>
#include <string_view>
#include <tuple>

namespace nk {

// What a record made from another (PlayerSaveData's copy constructor) does with the member.
enum class OnCopy : std::uint8_t {
  Taken,    // takes the other's value; a list is the other's very list object, shared
  Default,  // keeps the default of a new record
};

// A record's members are listed once, in file order, by a static SavedMembers() returning a
// tuple of these; that list drives the class layout in the stream, the encoder, the decoder, the
// copies and the test records. The member's type is the member pointer's.
template <class Record, class T>
struct SavedMember {
  using Type = T;
  std::string_view name;
  T Record::*member;
  OnCopy onCopy = OnCopy::Taken;
};
// Spelled out for compilers without deduction for aggregates (the fuzz build's clang 14).
template <class Record, class T>
SavedMember(std::string_view, T Record::*) -> SavedMember<Record, T>;
template <class Record, class T>
SavedMember(std::string_view, T Record::*, OnCopy) -> SavedMember<Record, T>;

// A type whose members are saved by name (the save record and the records inside its lists).
template <class T>
concept HasSavedMembers = requires { T::SavedMembers(); };

// Calls f on each row of the record type's member list, in file order.
template <HasSavedMembers Record, class F>
constexpr void ForEachSavedMember(F&& f) {
  std::apply([&](const auto&... row) { (f(row), ...); }, Record::SavedMembers());
}

template <HasSavedMembers Record>
inline constexpr std::size_t kSavedMemberCount = std::tuple_size_v<decltype(Record::SavedMembers())>;

}  // namespace nk
