// One-time events of the game; the save keeps the names of those already done.
#pragma once
#include <optional>
#include <string_view>

namespace nk {

enum class UpdateID : int {
  WarnetRival = 0,
  HadiahBoskin = 1,
  KelvaroPoster = 2,
  FirstTimePenjara = 3,
  ZumbriGelas = 4,
  ZumbriGelas2 = 5,
};

// The value's name as it is stored in ListUpdates ("WarnetRival"); empty for a value out of range.
std::string_view UpdateIDName(UpdateID id);
// The value with this exact name, if any.
std::optional<UpdateID> UpdateIDFromName(std::string_view name);

}  // namespace nk
