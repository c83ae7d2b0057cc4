// Construction rules of the save record, walked over its member list.
#include "persistence/player_save_data.h"

namespace nk {
namespace {

// A copy sharing nothing: lists are new lists, quests new quest objects.
template <class T>
T Duplicate(const T& value) {
  return value;
}
template <class T>
SaveList<T> Duplicate(const SaveList<T>& list) {
  return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
}
QuestList Duplicate(const QuestList& list) {
  if (!list) return nullptr;
  auto copy = std::make_shared<std::vector<std::shared_ptr<QuestData>>>();
  copy->reserve(list->size());
  for (const auto& q : *list) copy->push_back(q ? std::make_shared<QuestData>(*q) : nullptr);
  return copy;
}

}  // namespace

PlayerSaveData::PlayerSaveData() {
  ForEachSavedMember<PlayerSaveData>([this](const auto& row) {
    using T = typename std::decay_t<decltype(row)>::Type;
    if constexpr (IsSaveList<T>::value) this->*row.member = std::make_shared<typename T::element_type>();
  });
}

PlayerSaveData::PlayerSaveData(const PlayerSaveData& other) : PlayerSaveData() {
  ForEachSavedMember<PlayerSaveData>([&](const auto& row) {
    if (row.onCopy == OnCopy::Taken) this->*row.member = other.*row.member;
  });
}

std::shared_ptr<PlayerSaveData> PlayerSaveData::DeepCopy() const {
  auto copy = std::make_shared<PlayerSaveData>();
  ForEachSavedMember<PlayerSaveData>([&](const auto& row) { copy.get()->*row.member = Duplicate(this->*row.member); });
  return copy;
}

}  // namespace nk
