// The paint applied to one wall.
#pragma once
#include <string>
#include <utility>

#include "persistence/saved_member.h"

namespace nk {

struct SavedWallPaintData {
  std::string wallID;
  std::string appliedPaintID;

  SavedWallPaintData(std::string wall, std::string paint)
      : wallID(std::move(wall)), appliedPaintID(std::move(paint)) {}

  bool operator==(const SavedWallPaintData&) const = default;

  // The members the file holds, in file order.
  static constexpr auto SavedMembers() {
    using R = SavedWallPaintData;
    return std::tuple{SavedMember{"wallID", &R::wallID}, SavedMember{"appliedPaintID", &R::appliedPaintID}};
  }
};

}  // namespace nk
