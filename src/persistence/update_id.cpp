// Names of the one-time events, exactly as the save file stores them.
#include "persistence/update_id.h"

#include <array>

namespace nk {
namespace {

constexpr std::array<std::string_view, 6> kNames = {
    "WarnetRival", "HadiahBoskin", "KelvaroPoster", "FirstTimePenjara", "ZumbriGelas", "ZumbriGelas2",
};

}  // namespace

std::string_view UpdateIDName(UpdateID id) {
  const auto i = static_cast<std::size_t>(id);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<UpdateID> UpdateIDFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<UpdateID>(i);
  return std::nullopt;
}

}  // namespace nk
