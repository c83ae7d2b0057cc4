// Save records for tests and benchmarks: a record with every member set, and a member-wise diff.
// Both walk the records' member lists, so a member added to a list is set and compared here too.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "persistence/player_save_data.h"

namespace nk::test {

template <class T>
struct IsSharedRecord : std::false_type {};
template <HasSavedMembers T>
struct IsSharedRecord<std::shared_ptr<T>> : std::true_type {};

// A record to fill, for the records that are built with all their values at once.
template <class T>
T BlankItem() {
  if constexpr (std::is_same_v<T, WarnetObjectData>) {
    return {{}, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  } else if constexpr (std::is_same_v<T, SavedWallPaintData>) {
    return {{}, {}};
  } else {
    return T{};
  }
}

// Sets v, a member of type T that holds its default, to a value of its own. At the top of the
// record (inItem false) `seed` is the member's place and the value is always away from the
// default; inside a list it is the item's index and the values vary from item to item (texts
// repeat every seven items, as the ids of placed objects do). Floats have awkward bits (thirds);
// positions and rotations are those of a walk along a curve.
template <class T>
void FillMember(T& v, std::string_view name, int seed, bool inItem, int objects, int quests) {
  const float a = 0.37f * static_cast<float>(seed);
  if constexpr (std::is_same_v<T, bool>) {
    v = inItem ? seed % 2 == 0 : !v;
  } else if constexpr (std::is_same_v<T, float>) {
    v = static_cast<float>(seed) + 1.0f / 3.0f;  // within a day's hours, and no member's default
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    v = seed * 3 - 1;
  } else if constexpr (std::is_same_v<T, Language>) {
    v = v == Language::English ? Language::Indonesia : Language::English;
  } else if constexpr (std::is_same_v<T, std::string>) {
    v = std::string(name) + "_" + std::to_string(seed % 7);
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    v = glm::vec3(a - 40.0f, 0.01f * static_cast<float>(seed % 3), 1.0f / (1.0f + a));
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    v = glm::quat(std::cos(a * 0.5f), 0.0f, std::sin(a * 0.5f), 0.0f);  // w, x, y, z: about the vertical
  } else if constexpr (IsSaveList<T>::value) {
    using Item = typename T::element_type::value_type;
    if constexpr (std::is_same_v<Item, std::string>) {
      // Eight texts, the last two repeating earlier ones.
      for (int i = 0; i < 8; ++i) v->push_back(std::string(name) + "_" + std::to_string(i % 6));
    } else if constexpr (IsSharedRecord<Item>::value) {
      for (int i = 0; i < quests; ++i) {
        auto item = std::make_shared<typename Item::element_type>();
        FillMember(*item, name, i, true, objects, quests);
        v->push_back(item);
      }
    } else {
      const int n = std::is_same_v<Item, WarnetObjectData> ? objects : 10;
      for (int i = 0; i < n; ++i) {
        Item item = BlankItem<Item>();
        FillMember(item, name, i, true, objects, quests);
        v->push_back(std::move(item));
      }
    }
  } else if constexpr (HasSavedMembers<T>) {
    ForEachSavedMember<T>(
        [&](const auto& row) { FillMember(v.*row.member, row.name, seed, inItem, objects, quests); });
  } else {
    static_assert(!sizeof(T), "a saved member of a type the test records do not fill");
  }
}

// Every member away from its default; every list filled (`objects` placed objects, `quests`
// quests, ten of every other record, eight texts).
inline std::shared_ptr<PlayerSaveData> MakeFullRecord(int objects = 500, int quests = 10) {
  auto r = std::make_shared<PlayerSaveData>();
  int place = 0;
  ForEachSavedMember<PlayerSaveData>(
      [&](const auto& row) { FillMember(r.get()->*row.member, row.name, ++place, false, objects, quests); });
  return r;
}

inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Empty when a and b are equal (floats to the bit), else the path of the first difference.
template <class T>
std::string DiffMember(const std::string& name, const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return SameBits(a, b) ? "" : name;
  } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat>) {
    for (int c = 0; c < T::length(); ++c)
      if (!SameBits(a[c], b[c])) return name;
    return {};
  } else if constexpr (IsSaveList<T>::value || IsSharedRecord<T>::value) {
    if (!a || !b) return (!a && !b) ? "" : name + ": one is absent";
    if constexpr (IsSharedRecord<T>::value) {
      return DiffMember(name, *a, *b);
    } else {
      if (a->size() != b->size()) return name + ": " + std::to_string(a->size()) + " vs " + std::to_string(b->size()) + " items";
      for (std::size_t i = 0; i < a->size(); ++i)
        if (std::string d = DiffMember(name + "[" + std::to_string(i) + "]", (*a)[i], (*b)[i]); !d.empty()) return d;
      return {};
    }
  } else if constexpr (HasSavedMembers<T>) {
    std::string d;
    ForEachSavedMember<T>([&](const auto& row) {
      if (d.empty()) d = DiffMember(name.empty() ? std::string(row.name) : name + "." + std::string(row.name), a.*row.member, b.*row.member);
    });
    return d;
  } else {
    return a == b ? "" : name;
  }
}

inline std::string DiffRecords(const PlayerSaveData& a, const PlayerSaveData& b) { return DiffMember({}, a, b); }

}  // namespace nk::test
