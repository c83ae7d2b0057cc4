// The paint applied to one wall.
#pragma once
#include <string>
#include <utility>

namespace nk {

struct SavedWallPaintData {
  std::string wallID;
  std::string appliedPaintID;

  SavedWallPaintData(std::string wall, std::string paint)
      : wallID(std::move(wall)), appliedPaintID(std::move(paint)) {}

  bool operator==(const SavedWallPaintData&) const = default;
};

}  // namespace nk
