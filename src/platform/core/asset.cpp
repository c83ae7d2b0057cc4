// The asset table of a world.
#include "platform/core/asset.h"

#include <algorithm>

namespace nk {

Asset* AssetDatabase::Add(std::unique_ptr<Asset> a) {
  Asset* raw = a.get();
  auto it = assets_.find(raw->id());
  if (it != assets_.end()) {
    std::replace(order_.begin(), order_.end(), it->second.get(), raw);
    it->second = std::move(a);
  } else {
    order_.push_back(raw);
    assets_.emplace(raw->id(), std::move(a));
  }
  return raw;
}

Asset* AssetDatabase::Find(std::string_view id) const {
  auto it = assets_.find(id);
  return it == assets_.end() ? nullptr : it->second.get();
}

}  // namespace nk
